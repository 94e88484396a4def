#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "app/ads/AdsManager.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIFormId.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/TrackingConsent.h"
#include "tests/app/ui/FormTestScene.h"

namespace Kestrune {
namespace {

// The entry component created on its own, with the consent and social stand-ins and no framework.
struct GameTest : ::testing::Test {
    Platform::TrackingConsent consent;
    Platform::SocialSdk social;
    std::vector<std::string> errors;
    Engine::Log::Sink previousSink;

    void SetUp() override {
        Engine::World::Reset();
        Engine::Time::Reset();
        Game::ResetForNewRun();
        Game::PlatformServices services;
        services.consent = &consent;
        services.social = &social;
        Game::SetPlatformServices(services);
        previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Engine::Log::SetSink(previousSink);
        Game::SetPlatformServices({});
        Game::ResetForNewRun();
        Engine::World::Reset();
        Engine::Time::Reset();
    }
    static void CreateGame() { Engine::GameObject::Create("Game")->AddComponent<Game>(); }
};

TEST_F(GameTest, ConsentIsAskedFirstThenTheSocialSdkStartsWithItsAnswerAndOnlyOnce) {
    CreateGame();
    EXPECT_TRUE(Game::initedSDK());
    EXPECT_EQ(Game::status(), Platform::TrackingConsent::kAuthorized);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_TRUE(social.advertiserTrackingEnabled()) << "set from the consent answer";
    EXPECT_EQ(social.activations(), 1);
    EXPECT_TRUE(errors.empty());

    CreateGame();
    EXPECT_EQ(social.activations(), 1) << "a second creation sets nothing up again";
    EXPECT_EQ(errors, (std::vector<std::string>{"SDK has been initialized，dot not init again!"}));
}

TEST_F(GameTest, ASocialSdkThatFailsToStartIsNotActivated) {
    social.FailNextInit();
    CreateGame();
    EXPECT_EQ(social.activations(), 0);
    EXPECT_FALSE(social.advertiserTrackingEnabled());
    EXPECT_EQ(errors, (std::vector<std::string>{"Failed to initialize the social network SDK"}));
}

TEST_F(GameTest, TheGameStopsWhileTheSocialSdkHidesItAndRunsWhenShownAgain) {
    CreateGame();
    social.ReportGameShown(false);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    social.ReportGameShown(true);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(GameTest, AnAdvertisementThatLoadsOnAClickLocksTheScreenUntilItHasLoaded) {
    Testing::FormTestScene scene({{static_cast<int>(UIFormId::LoadingLockForm), "LoadingLock", "Popup", false}});
    scene.WriteForm("LoadingLock", R"({"name": "LoadingLock", "components": [{"type": "CommonTips"}]})");
    CreateGame();
    Game::UI = scene.ui;
    ASSERT_TRUE(AdsManager::onClickStartLoading && AdsManager::onClickEndLoading);
    AdsManager::onClickStartLoading();
    scene.Frames(2);
    EXPECT_TRUE(UIExtension::HasUIForm(*scene.ui, UIFormId::LoadingLockForm));
    AdsManager::onClickEndLoading();
    scene.Frames(2);
    EXPECT_FALSE(UIExtension::HasUIForm(*scene.ui, UIFormId::LoadingLockForm));
    AdsManager::onClickEndLoading(); // nothing left to close
    Game::ResetForNewRun();          // before the framework of the scene goes
}

} // namespace
} // namespace Kestrune
