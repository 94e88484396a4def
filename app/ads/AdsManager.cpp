/*
 * Takes rewarded advertisements from loading through showing to the answer for the feature that
 * asked. Init loads the first one and each close loads the next. A request shows a loaded
 * advertisement at once; otherwise it waits with showLoading_ set until OnLoaded shows it or
 * OnFailedToLoad gives up. The SDK's reports drive all later steps, and Answer hands the result to
 * the stored callback.
 */
#include "app/ads/AdsManager.h"

#include "common/events/ToastEventArgs.h"
#include "platform/engine/Log.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

AdsManager::Hook AdsManager::onClickStartLoading;
AdsManager::Hook AdsManager::onClickEndLoading;
AdsManager::Hook AdsManager::onStartShow;
AdsManager::Hook AdsManager::onEndShow;

AdsManager::AdsManager(Platform::AdvertisingSdk& sdk, Framework::EventComponent& events, std::string unitId)
    : sdk_(sdk), events_(events), unitId_(std::move(unitId)) {}

AdsManager::~AdsManager() = default;

void AdsManager::Init() {
    sdk_.Initialize([this](const std::vector<Platform::AdapterStatus>& adapters) {
        for (const auto& a : adapters)
            Engine::Log::Info("ADS Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
        // Loading starts even when some adapters report that they are not ready.
        CreateAndLoadRewardedAd();
    });
}

void AdsManager::CreateAndLoadRewardedAd() {
    // The replaced advertisement may be the one whose report is running: keep it until the next replacement.
    retiredAd_ = std::move(rewardedAd);
    rewardedAd = sdk_.CreateRewardedAd(unitId_);
    Platform::RewardedAd* ad = rewardedAd.get();
    // Reports of a replaced advertisement are ignored.
    auto current = [this, ad] { return ad == rewardedAd.get(); };
    ad->onLoaded = [this, current] {
        if (current()) OnLoaded();
    };
    ad->onFailedToLoad = [this, current](const Platform::AdError& e) {
        if (current()) OnFailedToLoad(e);
    };
    ad->onOpening = [] { Engine::Log::Info("ADS is opening"); };
    ad->onFailedToShow = [this, current](const Platform::AdError& e) {
        if (current()) OnFailedToShow(e);
    };
    ad->onUserEarnedReward = [this, current](const Platform::AdReward& r) {
        if (!current()) return;
        // Earning only sets the flag; the feature gets its answer when the advertisement closes.
        curretnAdsReword = true;
        Engine::Log::InfoF("ADS user earned rewarded : type = {}, amount = {}", r.type, r.amount);
    };
    ad->onClosed = [this, current] {
        if (current()) OnClosed();
    };
    // Load comes last, so that a report made during the call already finds its handlers.
    rewardedAd->Load();
}

void AdsManager::UserChoseToWatchAd(ResultCallback callback, int adsSysId) {
    if (showLoading_) {
        // One request at a time; the later one is answered at once instead of never.
        if (callback) callback(false);
        return;
    }
    // Cleared for each request, so a reward earned earlier cannot count for this one.
    curretnAdsReword = false;
    curretnAdsCallBack = std::move(callback);
    adsId_ = adsSysId;
    showLoading_ = true;
    if (!rewardedAd) return; // shown once the first advertisement has loaded
    if (rewardedAd->IsLoaded()) {
        DoShow();
        return;
    }
    // The player is waiting: one attempt, no retries, with the loading form up.
    retryLoadSumCount_ = 0;
    // Marks that the loading form is up, so DoShow or OnFailedToLoad takes it down once.
    isClickloadAds = true;
    Call(onClickStartLoading);
    CreateAndLoadRewardedAd();
}

void AdsManager::DoShow() {
    showLoading_ = false;
    if (isClickloadAds) {
        isClickloadAds = false;
        Call(onClickEndLoading);
    }
    Call(onStartShow);
    rewardedAd->Show();
    Plovy::Analytics::VyxUtils::TraceAds(adsId_, Plovy::Analytics::WatchAdsStep::Play, 0, 0, "");
}

void AdsManager::Answer(bool rewarded) {
    // The callback is moved out before it runs, so it may ask for another advertisement without
    // the new callback being wiped afterwards.
    ResultCallback callback = std::move(curretnAdsCallBack);
    curretnAdsCallBack = nullptr;
    if (callback) callback(rewarded);
}

void AdsManager::OnLoaded() {
    Engine::Log::Info("ADS is loaded");
    retryLoadCount = 0;
    retryLoadSumCount_ = kDefaultRetryLoads; // background retries resume after any good load
    if (showLoading_) DoShow();
}

void AdsManager::OnFailedToLoad(const Platform::AdError& error) {
    Engine::Log::Warning("ADS load failed : " + error.message);
    Plovy::Analytics::VyxUtils::TraceAds(adsId_, Plovy::Analytics::WatchAdsStep::Failed, error.code, 0, "");
    if (isClickloadAds) {
        isClickloadAds = false;
        Call(onClickEndLoading);
    }
    // With the default limit of 3, a first failure is followed by three retries, and the fourth
    // failure in a row gives up. With the limit 0 set by a waiting player, the first failure
    // already answers false.
    if (retryLoadCount < retryLoadSumCount_) {
        ++retryLoadCount;
        CreateAndLoadRewardedAd();
        return;
    }
    if (showLoading_) {
        showLoading_ = false;
        Answer(false);
    }
}

void AdsManager::OnFailedToShow(const Platform::AdError& error) {
    Engine::Log::Warning("ADS is failed to show : " + error.message);
    events_.FireNow(this, ToastEventArgs::CreateMessage("ADS is failed to show"));
    Plovy::Analytics::VyxUtils::TraceAds(adsId_, Plovy::Analytics::WatchAdsStep::Failed, error.code, 0, "");
    Call(onEndShow);
    Answer(false);
}

void AdsManager::OnClosed() {
    Engine::Log::Info("ADS is closed");
    // Read before anything else runs, because a new request clears the member.
    bool rewarded = curretnAdsReword;
    CreateAndLoadRewardedAd();
    Call(onEndShow);
    Answer(rewarded);
}

} // namespace Kestrune
