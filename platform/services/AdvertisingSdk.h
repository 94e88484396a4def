/*
 * Declares the interface for loading and showing rewarded ads and leaves the work to
 * implementations. A caller gets an ad from the SDK object, owns it, sets its callbacks and then
 * loads and shows it; results come back through those callbacks, not as return values.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

struct AdapterStatus {
    std::string name;
    bool ready = false;
};

struct AdError {
    std::string message;
    int code = 0;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// One rewarded advertisement of the advertising SDK. Reports arrive on the main thread.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    // The callbacks start empty, and calling an empty std::function throws, so an unset one must
    // be tested for first.
    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
    std::function<void(const AdReward&)> onUserEarnedReward;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdvertisingSdk {
public:
    virtual ~AdvertisingSdk() = default;
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
};

} // namespace Platform
