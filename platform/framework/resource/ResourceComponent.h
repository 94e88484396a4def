#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/resources/Resources.h"
#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

// Callbacks of one asset load. `bytes` is the asset file's content.
struct LoadAssetCallbacks {
    std::function<void(const std::string& assetName, const std::string& bytes, float duration, const void* userData)>
        success;
    std::function<void(const std::string& assetName, Engine::LoadStatus status, const std::string& errorMessage,
                       const void* userData)>
        failure;
};

// Assets by path under the engine's resource root ("Assets/Res/..."), loaded asynchronously: a load
// requested in one frame completes in the component's update of a later frame, higher priority first.
class ResourceComponent final : public FrameworkModule {
public:
    static constexpr int kPriority = 80;
    int Priority() const override { return kPriority; }

    // Checks the resource root on a later frame and then calls `complete`; a missing root is logged as an
    // error and `complete` is not called.
    void InitResources(std::function<void()> complete);
    bool HasAsset(std::string_view assetName) const { return Engine::Resources::Exists(assetName); }
    void LoadAsset(std::string assetName, int priority, LoadAssetCallbacks callbacks, const void* userData = nullptr);
    int LoadingAssetCount() const { return static_cast<int>(loading_.size()); }

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Drops the pending loads and initialisation without calling back.
    void Shutdown() override;

private:
    struct PendingLoad {
        std::string assetName;
        int priority;
        LoadAssetCallbacks callbacks;
        const void* userData;
        int64_t frame;
        double startTime;
    };
    struct PendingInit {
        std::function<void()> complete;
        int64_t frame;
    };

    std::vector<PendingInit> inits_;
    std::vector<PendingLoad> loading_; // in order of request
};

} // namespace Framework
