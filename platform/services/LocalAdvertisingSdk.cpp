/*
 * Plays rewarded advertisements locally, turning each load, opening and ending into a delayed
 * call. An Ad takes its timings and queued failures from the LocalAdvertisingSdk that created it,
 * and registers itself there in showing_ while it plays. The watch timer and CloseEarly both end
 * in Finish, which acts only for the registered advertisement. An Ad keeps a plain reference to
 * the SDK, so the SDK must outlive it.
 */
#include "platform/services/LocalAdvertisingSdk.h"

#include <algorithm>

#include "platform/engine/DelayedCalls.h"
#include "platform/engine/Time.h"

namespace Platform {

class LocalAdvertisingSdk::Ad final : public RewardedAd {
public:
    explicit Ad(LocalAdvertisingSdk& sdk) : sdk_(sdk) {}
    ~Ad() override {
        // The delayed actions capture `this`, so none may be left to run after the object is gone.
        for (uint64_t id : pending_) Engine::DelayedCalls::Cancel(id);
        if (sdk_.showing_ == this) sdk_.showing_ = nullptr;
    }

    void Load() override {
        After(sdk_.settings_.loadSeconds, [this] {
            if (!sdk_.loadFailures_.empty()) {
                AdError error = sdk_.loadFailures_.front();
                sdk_.loadFailures_.pop_front();
                if (onFailedToLoad) onFailedToLoad(error);
                return;
            }
            loaded_ = true;
            if (onLoaded) onLoaded();
        });
    }

    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        // A queued failure wins even over a loaded advertisement, which then stays loaded for the
        // next Show. With nothing queued, only an unloaded one fails, with code 4.
        if (!loaded_ || !sdk_.showFailures_.empty()) {
            AdError error = sdk_.showFailures_.empty() ? AdError{"Ad is not ready.", 4} : sdk_.showFailures_.front();
            if (!sdk_.showFailures_.empty()) sdk_.showFailures_.pop_front();
            After(0.0f, [this, error] {
                if (onFailedToShow) onFailedToShow(error);
            });
            return;
        }
        // One load pays for one show; the next Show needs another Load.
        loaded_ = false;
        sdk_.showing_ = this;
        sdk_.showEndsAt_ = Engine::Time::realtimeSinceStartup() + sdk_.settings_.watchSeconds;
        After(0.0f, [this] {
            if (onOpening) onOpening();
        });
        watchCall_ = After(sdk_.settings_.watchSeconds, [this] { Finish(true); });
    }

    void Finish(bool watched) {
        // A second call for the same showing does nothing, so the reward cannot be given twice.
        if (sdk_.showing_ != this) return;
        // Cleared before the callbacks, so they already see no advertisement showing.
        sdk_.showing_ = nullptr;
        if (!watched) Engine::DelayedCalls::Cancel(watchCall_);
        if (watched && onUserEarnedReward) onUserEarnedReward({"reward", 1.0});
        if (onClosed) onClosed(); // may destroy this advertisement
    }

private:
    uint64_t After(float seconds, std::function<void()> action) {
        uint64_t id = Engine::DelayedCalls::Invoke(seconds, std::move(action), true);
        pending_.push_back(id);
        return id;
    }

    LocalAdvertisingSdk& sdk_;
    bool loaded_ = false;
    uint64_t watchCall_ = 0;
    std::vector<uint64_t> pending_;
};

void LocalAdvertisingSdk::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) {
    Engine::DelayedCalls::Invoke(settings_.initSeconds, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete({{"LocalRewarded", true}});
    }, true);
}

std::unique_ptr<RewardedAd> LocalAdvertisingSdk::CreateRewardedAd(const std::string&) {
    return std::make_unique<Ad>(*this);
}

float LocalAdvertisingSdk::secondsLeft() const {
    if (!showing_) return 0.0f;
    return std::max(0.0f, static_cast<float>(showEndsAt_ - Engine::Time::realtimeSinceStartup()));
}

void LocalAdvertisingSdk::CloseEarly() {
    if (showing_) showing_->Finish(false);
}

} // namespace Platform
