#pragma once

#include <functional>

namespace Platform {

// Social-network SDK stand-in: initialises at once and never hides the game unless told to.
class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool shown)>;

    void Init(InitCallback onInitComplete, HideCallback onHideUnity);
    bool IsInitialized() const { return initialized_; }
    void SetAdvertiserTrackingEnabled(bool enabled) { trackingEnabled_ = enabled; }
    bool advertiserTrackingEnabled() const { return trackingEnabled_; }
    void ActivateApp() { ++activations_; }
    int activations() const { return activations_; }

    // Test side: the next Init reports failure; the game is hidden or shown again.
    void FailNextInit() { failNextInit_ = true; }
    void ReportGameShown(bool shown) {
        if (onHide_) onHide_(shown);
    }

private:
    bool initialized_ = false;
    bool failNextInit_ = false;
    bool trackingEnabled_ = false;
    int activations_ = 0;
    HideCallback onHide_;
};

} // namespace Platform
