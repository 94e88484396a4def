#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/AdvertisingSdk.h"

namespace Framework {
class EventComponent;
}

namespace Kestrune {

// The gateway to rewarded advertisements: keeps one loaded ahead of time, shows it when a feature asks and
// answers the asking feature once, with whether the reward was earned.
class AdsManager {
public:
    using Hook = std::function<void()>;
    using ResultCallback = std::function<void(bool rewarded)>;
    static constexpr int kDefaultRetryLoads = 3;

    AdsManager(Platform::AdvertisingSdk& sdk, Framework::EventComponent& events, std::string unitId);
    ~AdsManager();

    // Initialises the advertising SDK and loads the first advertisement.
    void Init();
    // Shows one rewarded advertisement for advertisement id `adsSysId`; `callback` runs once.
    void UserChoseToWatchAd(ResultCallback callback, int adsSysId);

    bool showLoading() const { return showLoading_; }
    int adsId() const { return adsId_; }
    int retryLoadSumCount() const { return retryLoadSumCount_; }

    // Installed by the application shell; each may be empty.
    static Hook onClickStartLoading;
    static Hook onClickEndLoading;
    static Hook onStartShow;
    static Hook onEndShow;

private:
    void CreateAndLoadRewardedAd();
    void DoShow();
    void Answer(bool rewarded);
    void OnLoaded();
    void OnFailedToLoad(const Platform::AdError& error);
    void OnFailedToShow(const Platform::AdError& error);
    void OnClosed();
    static void Call(const Hook& hook) {
        if (hook) hook();
    }

    Platform::AdvertisingSdk& sdk_;
    Framework::EventComponent& events_;
    std::string unitId_;
    std::unique_ptr<Platform::RewardedAd> rewardedAd;
    std::unique_ptr<Platform::RewardedAd> retiredAd_;
    bool curretnAdsReword = false;
    ResultCallback curretnAdsCallBack;
    int adsId_ = 0;
    bool showLoading_ = false;
    bool isClickloadAds = false;
    int retryLoadCount = 0;
    int retryLoadSumCount_ = kDefaultRetryLoads;
};

} // namespace Kestrune
