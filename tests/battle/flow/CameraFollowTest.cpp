#include <gtest/gtest.h>

#include <optional>

#include "app/Game.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/camera/CameraFollowTarget.h"
#include "battle/flow/camera/CameraRail.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/FollowCamera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/support/TestTables.h"

namespace Kestrune {
namespace {

using Engine::Vector3;

// Three points along z; the camera stands 5 to the side of each and is farther away at both ends.
CameraRail Rail() {
    CameraRail rail;
    rail.TargetPosList = {{0, 0, -40}, {0, 0, 0}, {0, 0, 40}};
    rail.CameraPosList = {{5, 0, -40}, {5, 0, 0}, {5, 0, 40}};
    rail.CameraDistanceList = {96, 84, 96};
    rail.StageList = {0, 0, 0};
    return rail;
}

TEST(CameraRailTest, ThePlayerIsProjectedOntoItsSegmentAndHeldAtTheEnds) {
    struct Case {
        Vector3 player;
        float distance, cameraZ;
    };
    for (const Case& c : {Case{{0, 0, -40}, 96, -40}, Case{{0, 0, -20}, 90, -20}, Case{{3, 0, -20}, 90, -20},
                          Case{{0, 0, 20}, 90, 20}, Case{{0, 0, 0}, 84, 0}, Case{{0, 0, 70}, 96, 40},
                          Case{{0, 0, -90}, 96, -40}}) {
        const std::optional<CameraRail::Pose> pose = Rail().Evaluate(c.player);
        ASSERT_TRUE(pose) << c.player.z;
        EXPECT_NEAR(pose->distance, c.distance, 1e-3f) << c.player.z;
        EXPECT_NEAR(pose->position.z, c.cameraZ, 1e-3f) << c.player.z;
        EXPECT_NEAR(pose->position.x, 5.0f, 1e-3f);
    }
}

TEST(CameraRailTest, PointsOfLaterStagesDoNotCountUntilTheirStage) {
    CameraRail rail = Rail();
    rail.StageList = {0, 0, 2};
    // The last point does not count yet: the player past the middle stays at the middle's pose.
    EXPECT_NEAR(rail.Evaluate({0, 0, 20})->distance, 84.0f, 1e-3f);
    rail.CurrentStage = 2;
    EXPECT_NEAR(rail.Evaluate({0, 0, 20})->distance, 90.0f, 1e-3f);

    rail.StageList = {1, 1, 1};
    rail.CurrentStage = 0;
    EXPECT_FALSE(rail.Evaluate({0, 0, 0}));
    EXPECT_FALSE(CameraRail().Evaluate({0, 0, 0}));
}

TEST(FollowOffsetTest, BandsMoveTheOffsetTowardsItsWantedValueOrBackToTheCentre) {
    float velocity = 0.0f;
    EXPECT_FLOAT_EQ(StepFollowOffset(CameraFollowArea::Max, false, 0.0f, -3.0f, velocity, 0.2f, 0.02f), -3.0f);

    // Near an edge the offset eases towards the wanted one without passing it.
    float reached = 0.0f;
    for (int i = 0; i < 200; ++i) {
        const float next = StepFollowOffset(CameraFollowArea::Max, true, reached, -3.0f, velocity, 0.2f, 0.02f);
        ASSERT_LE(next, reached);
        ASSERT_GE(next, -3.0f);
        reached = next;
    }
    EXPECT_NEAR(reached, -3.0f, 1e-3f);

    // Back in the centre it eases to exactly 0; from 0 it takes the wanted offset at once.
    velocity = 0.0f;
    for (int i = 0; i < 400 && reached != 0.0f; ++i)
        reached = StepFollowOffset(CameraFollowArea::Center, true, reached, 0.0f, velocity, 0.2f, 0.02f);
    EXPECT_EQ(reached, 0.0f);
    EXPECT_FLOAT_EQ(StepFollowOffset(CameraFollowArea::Center, true, 0.0f, 2.0f, velocity, 0.2f, 0.02f), 2.0f);
}

// A scene with the battle camera and its follow target; GameParam 5001 gives tweens 2 s by default.
class CameraControllerTest : public ::testing::Test {
protected:
    CameraControllerTest() {
        Engine::Time::Reset();
        EXPECT_EQ(Testing::AddTestTable(tables, "GameParam", "5001\t\t2\n7100\t\t0.25\n"), "");
        Game::DataTable = &tables;
        camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Render::FollowCamera>();
        follow = Engine::GameObject::Create("CameraFollowTarget")->AddComponent<CameraFollowTarget>();
        hero = Engine::GameObject::Create("Hero");
    }
    ~CameraControllerTest() override {
        CameraController::Instance().Reset();
        Engine::Tweening::TweenManager::KillAll();
        Engine::World::Reset();
        Game::DataTable = nullptr;
        tables.Shutdown();
    }
    static void Play(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            Engine::Time::BeginFrame(0.1f);
            Engine::Tweening::TweenManager::Update(0.1f, 0.1f);
        }
    }

    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    Engine::Render::FollowCamera* camera = nullptr;
    CameraFollowTarget* follow = nullptr;
    Engine::GameObject* hero = nullptr;
};

TEST_F(CameraControllerTest, EachTweenEndsAtItsValueAndOnlyTheLatestOfEachKindRuns) {
    CameraController& controller = CameraController::Instance();
    camera->cameraDistance = 90.0f;
    camera->tilt = 410.0f;  // read as 50
    controller.ChangeToCameraDistance(60.0f, -1.0f);
    controller.ChangeToCameraObjectOffset(4.0f, 1.0f);
    controller.ChangeToCameraRatateX(60.0f, 1.0f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(camera->trackedObjectOffset.z, 4.0f);
    EXPECT_FLOAT_EQ(camera->tilt, 60.0f);
    EXPECT_GT(camera->cameraDistance, 60.0f);  // the default duration is 2 s
    controller.ChangeToCameraDistance(70.0f, 0.5f);  // replaces the running one
    controller.ChangeToCameraObjectOffset(0.0f, 0.5f);
    Play(3.0f);
    EXPECT_FLOAT_EQ(camera->cameraDistance, 70.0f);
    EXPECT_FLOAT_EQ(camera->trackedObjectOffset.z, 0.0f);
    EXPECT_FLOAT_EQ(camera->tilt, 60.0f);
}

TEST_F(CameraControllerTest, TheCameraFollowsTheTargetWhichTrailsTheHeroWithItsOffsets) {
    CameraController& controller = CameraController::Instance();
    hero->transform().setPosition({10, 0, 5});
    controller.InitFollow();
    controller.SetFollowTarget(hero);
    EXPECT_EQ(camera->follow(), follow->gameObject());
    EXPECT_EQ(follow->player(), hero);
    EXPECT_EQ(follow->transform()->position(), (Vector3{10, 0, 5}));
    EXPECT_FLOAT_EQ(follow->smoothTime, 0.25f);

    controller.SetFollowDistance(CameraFollowDir::X, CameraFollowArea::Max, -2.0f);
    controller.SetFollowDistance(CameraFollowDir::Z, CameraFollowArea::Outer, 0.0f);
    hero->transform().setPosition({12, 0, 9});
    follow->OnUpdate(0.02f);
    EXPECT_EQ(follow->transform()->position(), (Vector3{10, 0, 5}));  // x follows with its offset, z stands

    controller.SetFollowTarget(hero);  // the same hero keeps its bands
    EXPECT_EQ(follow->area(CameraFollowDir::Z), CameraFollowArea::Outer);
    controller.SetFollowDistance(CameraFollowDir::X, CameraFollowArea::Outer, 0.0f);
    hero->transform().setPosition({20, 0, 20});
    follow->OnUpdate(0.02f);
    EXPECT_EQ(follow->transform()->position(), (Vector3{10, 0, 5}));  // both Outer: the target stops
}

TEST(MainMenuTextureTest, MadeOnceAtTheScreensShapeAndTheSameAfter) {
    Engine::Screen::SetSize(1280, 1024);
    const auto texture = CameraController::Instance().GetMainMenuTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 720);
    EXPECT_EQ(texture->height(), 576);  // 720 x 1024 / 1280
    EXPECT_EQ(texture->depthBits(), 24);
    EXPECT_FALSE(texture->useMipMap);
    Engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(CameraController::Instance().GetMainMenuTexture(), texture);
}

} // namespace
} // namespace Kestrune
