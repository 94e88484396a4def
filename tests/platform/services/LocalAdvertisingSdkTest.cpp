/*
 * Plays rewarded ads of the local SDK on simulated time and checks which callbacks arrive and in
 * what order. The fixture turns each callback into a line of a report list, and Advance ticks the
 * delayed calls the SDK works with, so no test waits in real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/DelayedCalls.h"
#include "platform/services/LocalAdvertisingSdk.h"

using namespace Platform;

namespace {

struct LocalAdvertisingSdkTest : ::testing::Test {
    LocalAdvertisingSdk sdk{{0.0f, 0.5f, 3.0f}};
    std::vector<std::string> reports;
    std::unique_ptr<RewardedAd> ad;

    void SetUp() override {
        Engine::DelayedCalls::Reset();
        ad = sdk.CreateRewardedAd("unit");
        ad->onLoaded = [this] { reports.push_back("loaded"); };
        ad->onFailedToLoad = [this](const AdError& e) { reports.push_back("load-failed " + e.message); };
        ad->onOpening = [this] { reports.push_back("opening"); };
        ad->onUserEarnedReward = [this](const AdReward&) { reports.push_back("reward"); };
        ad->onClosed = [this] { reports.push_back("closed"); };
        ad->onFailedToShow = [this](const AdError& e) { reports.push_back("show-failed " + e.message); };
    }
    // The ad's callbacks point into this fixture, so calls still pending must be dropped before it
    // is destroyed.
    void TearDown() override { Engine::DelayedCalls::Reset(); }
    // Time passes in ticks of 0.1 s, so Advance(0.2f) makes two. Small ticks let a call scheduled
    // by an earlier one run within the same Advance.
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) Engine::DelayedCalls::Tick(0.1f, 0.1f);
    }
};

} // namespace

TEST_F(LocalAdvertisingSdkTest, WatchedToTheEndEarnsTheRewardBeforeClosing) {
    ad->Load();
    Advance(0.6f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    Advance(3.2f);
    EXPECT_EQ(reports, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(sdk.showing());
}

TEST_F(LocalAdvertisingSdkTest, ClosedEarlyGivesNoReward) {
    ad->Load();
    Advance(0.6f);
    ad->Show();
    Advance(1.0f);
    EXPECT_TRUE(sdk.showing());
    sdk.CloseEarly();
    // Runs well past the ad's full length, so a reward left pending by the early close would show
    // up.
    Advance(3.0f);
    EXPECT_EQ(reports, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(LocalAdvertisingSdkTest, QueuedFailuresAreReported) {
    sdk.QueueLoadFailure({"no fill", 3});
    ad->Load();
    Advance(0.6f);
    // The failed load left the ad not ready, so showing it reports an error and never opens it.
    ad->Show();
    Advance(0.2f);
    EXPECT_EQ(reports, (std::vector<std::string>{"load-failed no fill", "show-failed Ad is not ready."}));
}
