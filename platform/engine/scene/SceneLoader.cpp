/*
 * Builds a scene from a JSON asset, one object template at a time. The immediate and the
 * asynchronous load share the same build step, which either fills a new active scene or undoes its
 * work and reports a message.
 */
#include "platform/engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"

namespace Engine {

namespace {

SceneLoader::Result Build(const LoadResult& loaded, std::string sceneName) {
    SceneLoader::Result result;
    result.sceneName = sceneName;
    if (!loaded.ok()) {
        result.message = loaded.message;
        return result;
    }
    auto description = nlohmann::json::parse(loaded.bytes, nullptr, false);
    if (description.is_discarded() || !description.is_object()) {
        result.message = "Scene asset '" + loaded.path + "' is not a JSON object.";
        return result;
    }
    World& world = World::Current();
    Scene& scene = world.CreateScene(sceneName);
    Scene* previous = &world.activeScene();
    // Objects instantiated without a parent become roots of the active scene, so the switch has to
    // come before the loop.
    world.SetActiveScene(scene);
    // A missing "objects" key counts as an empty list and gives an empty scene, not an error.
    for (const auto& object : description.value("objects", nlohmann::json::array())) {
        std::string error;
        if (!ObjectTemplate::Instantiate(object, nullptr, &error)) {
            // One bad object discards the whole scene. The previous scene becomes active again
            // first, so the one being unloaded is no longer active.
            world.SetActiveScene(*previous);
            world.UnloadScene(scene);
            result.message = "Scene asset '" + loaded.path + "': " + error;
            return result;
        }
    }
    result.ok = true;
    result.scene = &scene;
    return result;
}

} // namespace

void SceneLoader::LoadAsync(std::string_view assetPath, std::string sceneName, Callback callback) {
    Resources::LoadAsync(assetPath, [name = std::move(sceneName), cb = std::move(callback)](const LoadResult& r) {
        Result result = Build(r, name);
        if (cb) cb(result);
    });
}

SceneLoader::Result SceneLoader::LoadNow(std::string_view assetPath, std::string sceneName) {
    return Build(Resources::LoadNow(assetPath), std::move(sceneName));
}

void SceneLoader::Unload(std::string_view sceneName) {
    World& world = World::Current();
    if (Scene* scene = world.FindScene(sceneName)) world.UnloadScene(*scene);
}

} // namespace Engine
