/*
 * Keeps a list of loaded scenes and two queues of requests. LoadScene and UnloadScene check the
 * name and append a request stamped with the current frame; Update later takes the due ones out,
 * works through the engine's scene loader and adjusts the loaded list. Each outcome goes through
 * Fire as an event. Engine calls use the short name from GetSceneName, whereas the lists and the
 * events carry the full asset name.
 */
#include "platform/framework/scene/SceneComponent.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/SceneLoader.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/scene/LoadSceneEventArgs.h"

namespace Framework {

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

template <typename T>
bool HasPending(const std::vector<T>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const T& p) { return p.sceneAssetName == name; });
}

// Takes the requests made before this frame out of `list`.
template <typename T>
std::vector<T> TakeDue(std::vector<T>& list) {
    int64_t frame = Engine::Time::frameCount();
    // Requests are appended with the frame they were made in, so the list is ordered by frame and
    // the due ones form its front. In frame 11, the stamps 10, 10, 11 yield the first two and
    // leave the third for a later update.
    auto due = std::find_if(list.begin(), list.end(), [&](const T& p) { return p.frame >= frame; });
    std::vector<T> out(std::make_move_iterator(list.begin()), std::make_move_iterator(due));
    list.erase(list.begin(), due);
    return out;
}

} // namespace

std::string SceneComponent::GetSceneName(std::string_view sceneAssetName) {
    // Only the last extension is cut: "Level.01.scene" gives "Level.01". A path ending in a slash
    // gives an empty name, which CheckName refuses.
    return std::filesystem::path(sceneAssetName).stem().string();
}

bool SceneComponent::SceneIsLoaded(std::string_view sceneAssetName) const { return Contains(loaded_, sceneAssetName); }

bool SceneComponent::SceneIsLoading(std::string_view sceneAssetName) const {
    return HasPending(loading_, sceneAssetName);
}

bool SceneComponent::SceneIsUnloading(std::string_view sceneAssetName) const {
    return HasPending(unloading_, sceneAssetName);
}

std::vector<std::string> SceneComponent::GetLoadingSceneAssetNames() const {
    std::vector<std::string> out;
    for (const Pending& p : loading_) out.push_back(p.sceneAssetName);
    return out;
}

std::vector<std::string> SceneComponent::GetUnloadingSceneAssetNames() const {
    std::vector<std::string> out;
    for (const Pending& p : unloading_) out.push_back(p.sceneAssetName);
    return out;
}

// Holds the checks that both kinds of request share. Whether the scene has to be loaded differs
// between them, so each caller tests that itself.
void SceneComponent::CheckName(std::string_view sceneAssetName) const {
    if (sceneAssetName.empty() || GetSceneName(sceneAssetName).empty())
        throw GameFrameworkException("Scene asset name is invalid.");
    std::string quoted = "Scene asset '" + std::string(sceneAssetName) + "'";
    if (SceneIsUnloading(sceneAssetName)) throw GameFrameworkException(quoted + " is being unloaded.");
    if (SceneIsLoading(sceneAssetName)) throw GameFrameworkException(quoted + " is being loaded.");
}

void SceneComponent::LoadScene(std::string sceneAssetName, int priority, const void* userData) {
    CheckName(sceneAssetName);
    if (SceneIsLoaded(sceneAssetName))
        throw GameFrameworkException("Scene asset '" + sceneAssetName + "' is already loaded.");
    loading_.push_back({std::move(sceneAssetName), priority, userData, Engine::Time::frameCount(),
                        Engine::Time::realtimeSinceStartup()});
}

void SceneComponent::UnloadScene(std::string sceneAssetName, const void* userData) {
    CheckName(sceneAssetName);
    if (!SceneIsLoaded(sceneAssetName))
        throw GameFrameworkException("Scene asset '" + sceneAssetName + "' is not loaded yet.");
    // Unloads run in request order and report no duration, so priority and start time are just
    // zero.
    unloading_.push_back({std::move(sceneAssetName), 0, userData, Engine::Time::frameCount(), 0.0});
}

// Takes over the event, which ends up with the event component or back in the pool; callers must
// not use it afterwards.
void SceneComponent::Fire(GameEventArgs* e) {
    if (events_)
        events_->Fire(this, e);
    else
        ReferencePool::Release(e);
}

void SceneComponent::Update(float, float) {
    // The due requests are moved to a list of their own, so a request added while they are
    // processed cannot disturb the loop.
    for (const Pending& unload : TakeDue(unloading_)) {
        // The name is dropped before the scene is looked up, so even a failed unload leaves the
        // scene free to be loaded again.
        std::erase(loaded_, unload.sceneAssetName);
        std::string name = GetSceneName(unload.sceneAssetName);
        if (!Engine::World::Current().FindScene(name)) {
            Engine::Log::WarningF("Unload scene '{}' failure: the scene is gone.", unload.sceneAssetName);
            Fire(UnloadSceneFailureEventArgs::Create(unload.sceneAssetName, unload.userData));
            continue;
        }
        Engine::SceneLoader::Unload(name);
        Fire(UnloadSceneSuccessEventArgs::Create(unload.sceneAssetName, unload.userData));
    }

    std::vector<Pending> loads = TakeDue(loading_);
    // The stable sort keeps request order among equals: priorities 0, 5, 5 run as the two fives in
    // the order they came, then the 0.
    std::stable_sort(loads.begin(), loads.end(),
                     [](const Pending& a, const Pending& b) { return a.priority > b.priority; });
    for (const Pending& load : loads) {
        auto result = Engine::SceneLoader::LoadNow(load.sceneAssetName, GetSceneName(load.sceneAssetName));
        if (!result.ok) {
            Engine::Log::WarningF("Load scene '{}' failure: {}", load.sceneAssetName, result.message);
            Fire(LoadSceneFailureEventArgs::Create(load.sceneAssetName, result.message, load.userData));
            continue;
        }
        loaded_.push_back(load.sceneAssetName);
        // The time runs from the LoadScene call, so it includes the wait for this update:
        // requested at 12.0 and done at 12.5 gives 0.5.
        auto duration = static_cast<float>(Engine::Time::realtimeSinceStartup() - load.startTime);
        Fire(LoadSceneUpdateEventArgs::Create(load.sceneAssetName, 1.0f, load.userData));
        Fire(LoadSceneSuccessEventArgs::Create(load.sceneAssetName, duration, load.userData));
    }
}

void SceneComponent::Shutdown() {
    loading_.clear();
    unloading_.clear();
}

} // namespace Framework
