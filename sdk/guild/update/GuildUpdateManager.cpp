#include "sdk/guild/update/GuildUpdateManager.h"

#include <algorithm>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/update/PlovyUpdateManager.h"

namespace Plovy::Guild {

namespace {

constexpr size_t kListCapacity = 100;

void EngineError(const std::string& text) { Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error, text); }

bool AddTo(std::map<std::string, std::shared_ptr<GuildUpdateManager::UpdateObject>>& map, const std::string& key,
           GuildUpdateManager::Action action) {
    if (map.count(key) > 0) return false;
    auto entry = std::make_shared<GuildUpdateManager::UpdateObject>();
    entry->Key = key;
    entry->action = std::move(action);
    map.emplace(key, std::move(entry));
    return true;
}

} // namespace

GuildUpdateManager::GuildUpdateManager() {
    updateList_.reserve(kListCapacity);
    fixUpdateList_.reserve(kListCapacity);
}

void GuildUpdateManager::Init() {
    updateEntry_ = PlovyUpdateManager::AddUpdate([this] { Update(); });
}

GuildUpdateManager::~GuildUpdateManager() {
    if (updateEntry_ && PlovyUpdateManager::IsHaveInstance()) PlovyUpdateManager::RemoveUpdate(*updateEntry_);
}

void GuildUpdateManager::UpdateObject::Call() {
    if (isError || !action) return;
    try {
        action();
    } catch (...) {
        EngineError(DescribeCurrentException());
        isError = true;  // never run again; the key stays until removed
    }
}

void GuildUpdateManager::AddUpdate(const std::string& key, Action action) {
    if (!AddTo(Instance().updateMap_, key, std::move(action)))
        EngineError("AddUpdate:the same key in map.key = " + key);
}

void GuildUpdateManager::AddFixedUpdate(const std::string& key, Action action) {
    if (!AddTo(Instance().fixedUpdateMap_, key, std::move(action)))
        EngineError("AddFixedUpdate:the same key in map.key = " + key);
}

void GuildUpdateManager::RemoveFromUpdate(const std::string& key) { Instance().updateMap_.erase(key); }
void GuildUpdateManager::RemoveFromFixedUpdate(const std::string& key) { Instance().fixedUpdateMap_.erase(key); }

GuildUpdateManager::DelayHandle GuildUpdateManager::DelayCall(float seconds, Action action) {
    GuildUpdateManager& manager = Instance();
    const DelayHandle handle = manager.nextHandle_++;
    manager.delayed_.push_back(Delayed{handle, seconds, std::move(action)});
    return handle;
}

void GuildUpdateManager::StopDelayCall(std::optional<DelayHandle> handle) {
    if (!handle || !IsHaveInstance()) return;
    std::erase_if(Instance().delayed_, [&](const Delayed& entry) { return entry.handle == *handle; });
}

void GuildUpdateManager::Run(std::map<std::string, std::shared_ptr<UpdateObject>>& map,
                             std::vector<std::shared_ptr<UpdateObject>>& list) {
    list.clear();
    for (const auto& [key, entry] : map) list.push_back(entry);
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) list[i]->Call();
}

void GuildUpdateManager::FixedUpdate() { Run(fixedUpdateMap_, fixUpdateList_); }

void GuildUpdateManager::Update() {
    Run(updateMap_, updateList_);
    const double elapsed = static_cast<double>(Platform::SdkPlatform::Frames().UnscaledDeltaTime()) * timeScale_;
    // Only the waits that existed before this frame's run count down; new ones start at the next frame.
    std::vector<DelayHandle> due;
    for (Delayed& entry : delayed_) {
        entry.remaining -= elapsed;
        if (entry.remaining <= 0) due.push_back(entry.handle);
    }
    for (DelayHandle handle : due) {
        auto found = std::find_if(delayed_.begin(), delayed_.end(), [&](const Delayed& entry) { return entry.handle == handle; });
        if (found == delayed_.end()) continue;  // stopped by an earlier action of this frame
        Action action = std::move(found->action);
        delayed_.erase(found);
        if (!action) continue;
        try {
            action();
        } catch (...) {
            EngineError("DelayCall error = " + DescribeCurrentException());
        }
    }
}

} // namespace Plovy::Guild
