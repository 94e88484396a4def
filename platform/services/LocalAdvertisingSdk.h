#pragma once

#include <deque>

#include "platform/services/AdvertisingSdk.h"

namespace Platform {

// Advertising stand-in. A load completes after `loadSeconds` of real time; a showing advertisement plays for
// `watchSeconds` and then earns its reward and closes. The player may close it early (no reward).
// Tests queue load or show failures.
class LocalAdvertisingSdk final : public AdvertisingSdk {
public:
    struct Settings {
        float initSeconds = 0.0f;
        float loadSeconds = 0.5f;
        float watchSeconds = 3.0f;
    };

    LocalAdvertisingSdk() = default;
    explicit LocalAdvertisingSdk(Settings settings) : settings_(settings) {}

    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

    // The next loads (or shows) fail with these errors, in order.
    void QueueLoadFailure(AdError error) { loadFailures_.push_back(std::move(error)); }
    void QueueShowFailure(AdError error) { showFailures_.push_back(std::move(error)); }

    // The advertisement being shown, if any: seconds left, and closing it early.
    bool showing() const { return showing_ != nullptr; }
    float secondsLeft() const;
    float watchSeconds() const { return settings_.watchSeconds; }
    void CloseEarly();

private:
    class Ad;
    friend class Ad;

    Settings settings_;
    std::deque<AdError> loadFailures_;
    std::deque<AdError> showFailures_;
    Ad* showing_ = nullptr;
    double showEndsAt_ = 0.0;
};

} // namespace Platform
