/*
 * Drives AdsManager against a local advertising SDK and checks what the waiting caller, the
 * interface hooks and the toast event each receive. Time moves only when a test calls Advance,
 * which ticks the shared DelayedCalls queue, so loads, shows and retries happen at chosen moments.
 * A request goes in through UserChoseToWatchAd and its answer comes back through a callback into
 * an optional, while hooks and toasts collect side effects in order. The hooks and the queue are
 * static, so each test sets them up and clears them again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ads/AdsManager.h"
#include "common/events/ToastEventArgs.h"
#include "platform/engine/DelayedCalls.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/services/LocalAdvertisingSdk.h"

using namespace Kestrune;

namespace {

struct AdsManagerTest : ::testing::Test {
    Platform::LocalAdvertisingSdk sdk{{0.0f, 0.5f, 2.0f}};
    Framework::EventComponent events;
    AdsManager ads{sdk, events, "unit"};
    std::vector<std::string> hooks;
    std::vector<std::string> toasts;

    // The hooks are static members whose lambdas capture this fixture. TearDown has to clear them,
    // or a later call would reach a destroyed object.
    void SetUp() override {
        Engine::DelayedCalls::Reset();
        AdsManager::onClickStartLoading = [this] { hooks.push_back("start-loading"); };
        AdsManager::onClickEndLoading = [this] { hooks.push_back("end-loading"); };
        AdsManager::onStartShow = [this] { hooks.push_back("start-show"); };
        AdsManager::onEndShow = [this] { hooks.push_back("end-show"); };
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&AdsManagerTest::OnToast>(this));
    }
    void TearDown() override {
        AdsManager::onClickStartLoading = AdsManager::onClickEndLoading = nullptr;
        AdsManager::onStartShow = AdsManager::onEndShow = nullptr;
        Engine::DelayedCalls::Reset();
    }
    void OnToast(const void*, Framework::GameEventArgs& e) { toasts.push_back(e.As<ToastEventArgs>()->ToastInfo); }
    // Time passes in whole steps of 0.1 s, so other lengths round up: Advance(0.25f) ticks three
    // times and moves 0.3 s.
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) Engine::DelayedCalls::Tick(0.1f, 0.1f);
    }
    // The callback keeps a reference, so the optional must outlive the request. An empty optional
    // means not answered yet, which a plain bool could not tell from an answer of false.
    AdsManager::ResultCallback Into(std::optional<bool>& out) {
        return [&out](bool rewarded) { out = rewarded; };
    }
};

} // namespace

TEST_F(AdsManagerTest, LoadedAdvertisementShowsAtOnceAndRewardsWhenWatched) {
    ads.Init();
    Advance(0.7f);
    std::optional<bool> result;
    ads.UserChoseToWatchAd(Into(result), 12);
    EXPECT_FALSE(ads.showLoading());
    EXPECT_EQ(ads.adsId(), 12);
    Advance(2.2f);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    EXPECT_EQ(hooks, (std::vector<std::string>{"start-show", "end-show"}));
}

TEST_F(AdsManagerTest, ClosingEarlyAnswersWithoutReward) {
    ads.Init();
    Advance(0.7f);
    std::optional<bool> result;
    ads.UserChoseToWatchAd(Into(result), 1);
    Advance(0.5f);
    sdk.CloseEarly();
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

// The request comes before Init and has to wait. The exact hook list proves that the loading hooks
// stay silent in this case.
TEST_F(AdsManagerTest, RequestBeforeTheSdkIsReadyIsShownAfterTheFirstLoadWithoutTheLoadingForm) {
    std::optional<bool> result;
    ads.UserChoseToWatchAd(Into(result), 1);
    EXPECT_TRUE(ads.showLoading());
    ads.Init();
    Advance(3.0f);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    EXPECT_EQ(hooks, (std::vector<std::string>{"start-show", "end-show"}));
}

// Init is not called, so the first request stays pending and its optional stays empty. The second
// is refused with false inside its own call, without any tick.
TEST_F(AdsManagerTest, SecondRequestWhilePendingIsAnsweredAtOnce) {
    std::optional<bool> first, second;
    ads.UserChoseToWatchAd(Into(first), 1);
    ads.UserChoseToWatchAd(Into(second), 2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(*second);
    EXPECT_FALSE(first);
}

TEST_F(AdsManagerTest, FailedLoadForAWaitingPlayerGetsOneAttemptAnswersAndLaterLoadsRetryAgain) {
    // The first load and its three retries fail, so no advertisement is ready.
    for (int i = 0; i < 5; ++i) sdk.QueueLoadFailure({"no fill", 3});
    ads.Init();
    Advance(3.0f);

    std::optional<bool> result;
    // Four of the five queued failures are used up by now, one first load plus three retries. The
    // fifth meets this request, whose retry count is 0, so a single failure is enough to answer
    // the player.
    ads.UserChoseToWatchAd(Into(result), 2);
    EXPECT_EQ(ads.retryLoadSumCount(), 0);
    Advance(0.7f);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_FALSE(ads.showLoading());
    EXPECT_EQ(hooks, (std::vector<std::string>{"start-loading", "end-loading"}));

    // The next request loads again; its good load turns the background retries back on.
    result.reset();
    ads.UserChoseToWatchAd(Into(result), 3);
    Advance(0.7f);
    EXPECT_EQ(ads.retryLoadSumCount(), AdsManager::kDefaultRetryLoads);
    Advance(2.2f);
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
}

// A failed show still runs both show hooks, so whatever start-show suspended is resumed even
// though nothing was watched.
TEST_F(AdsManagerTest, FailedShowToastsResumesSoundAndAnswers) {
    ads.Init();
    Advance(0.7f);
    sdk.QueueShowFailure({"busy", 7});
    std::optional<bool> result;
    ads.UserChoseToWatchAd(Into(result), 1);
    Advance(0.2f);
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_EQ(toasts, std::vector<std::string>{"ADS is failed to show"});
    EXPECT_EQ(hooks, (std::vector<std::string>{"start-show", "end-show"}));
}
