/*
 * Queues initialisation and load requests stamped with their frame, then serves them in Update
 * once that frame has passed. The reading itself happens inside Update, and callbacks run there
 * too, initialisations before loads. Each due batch is taken off its queue before any callback
 * runs, so a callback can queue further requests.
 */
#include "platform/framework/resource/ResourceComponent.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Framework {

void ResourceComponent::InitResources(std::function<void()> complete) {
    inits_.push_back({std::move(complete), Engine::Time::frameCount()});
}

void ResourceComponent::LoadAsset(std::string assetName, int priority, LoadAssetCallbacks callbacks,
                                  const void* userData) {
    loading_.push_back({std::move(assetName), priority, std::move(callbacks), userData, Engine::Time::frameCount(),
                        Engine::Time::realtimeSinceStartup()});
}

void ResourceComponent::Update(float, float) {
    int64_t frame = Engine::Time::frameCount();

    // Requests are appended in frame order, so the due ones form a prefix: with stamps 7, 7, 8 in
    // frame 8, the first two are taken and the third waits.
    auto initsDue = std::find_if(inits_.begin(), inits_.end(), [&](const PendingInit& i) { return i.frame >= frame; });
    std::vector<PendingInit> inits(std::make_move_iterator(inits_.begin()), std::make_move_iterator(initsDue));
    // Removed before the callbacks, which may append to the queue and so invalidate its iterators.
    inits_.erase(inits_.begin(), initsDue);
    for (const PendingInit& init : inits) {
        std::error_code ec;
        const std::filesystem::path& root = Engine::Resources::Root();
        // The error_code overload reports a failed check as false instead of throwing.
        if (root.empty() || !std::filesystem::is_directory(root, ec)) {
            Engine::Log::ErrorF("Resource root '{}' does not exist.", root.string());
            continue;
        }
        if (init.complete) init.complete();
    }

    auto due = std::find_if(loading_.begin(), loading_.end(), [&](const PendingLoad& l) { return l.frame >= frame; });
    if (due == loading_.begin()) return;
    std::vector<PendingLoad> batch(std::make_move_iterator(loading_.begin()), std::make_move_iterator(due));
    loading_.erase(loading_.begin(), due);
    // The stable sort keeps request order among equals: priorities 0, 5, 0 run as 5, then the
    // first 0, then the second.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const PendingLoad& a, const PendingLoad& b) { return a.priority > b.priority; });
    for (const PendingLoad& load : batch) {
        Engine::LoadResult result = Engine::Resources::LoadNow(load.assetName);
        if (result.ok()) {
            // Measured from the request, so it includes the wait for a later frame and the loads
            // served earlier in the batch.
            auto duration = static_cast<float>(Engine::Time::realtimeSinceStartup() - load.startTime);
            if (load.callbacks.success) load.callbacks.success(load.assetName, result.bytes, duration, load.userData);
            continue;
        }
        Engine::Log::WarningF("Load asset '{}' failure: {}", load.assetName, result.message);
        // A failure ends only this load; the rest of the batch goes on, and the warning is logged
        // even without a callback.
        if (load.callbacks.failure)
            load.callbacks.failure(load.assetName, result.status, result.message, load.userData);
    }
}

void ResourceComponent::Shutdown() {
    inits_.clear();
    loading_.clear();
}

} // namespace Framework
