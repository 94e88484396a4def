/*
 * Checks the battle camera from its plain calculations up to the full rig. The first tests feed
 * player positions to the camera rail and single steps to the follow offset, with no scene at all.
 * The later ones go through the one shared CameraController, which runs tweens on the follow
 * camera, ties it to a target that trails the hero, and swaps the main camera between the screen
 * and a render texture. That controller, the world, the tweens and the screen size outlive a test,
 * so the fixtures put them back when they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/Game.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/camera/CameraFollowTarget.h"
#include "battle/flow/camera/CameraRail.h"
#include "app/utility/UIUtils.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/render/FollowCamera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UIComponents.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/support/TestTables.h"

namespace Kestrune {
namespace {

using Engine::Vector3;

// Three points along z; the camera stands 5 to the side of each and is farther away at both ends.
CameraRail Rail() {
    // The four lists run in parallel: index i of each describes the same rail point, so they must
    // keep equal lengths.
    CameraRail rail;
    rail.TargetPosList = {{0, 0, -40}, {0, 0, 0}, {0, 0, 40}};
    rail.CameraPosList = {{5, 0, -40}, {5, 0, 0}, {5, 0, 40}};
    rail.CameraDistanceList = {96, 84, 96};
    rail.StageList = {0, 0, 0};
    return rail;
}

// Distance and camera position are interpolated with the same fraction. A player at z -20 is
// halfway from -40 to 0, which gives 96 + (84 - 96) x 0.5 = 90 and camera z -20. Standing 3 to the
// side changes nothing, since only the projection on the segment counts, and z 70 is held at the
// last point, 40.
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
    // Now the third point counts as well, and z 20 lies halfway between 84 and 96.
    rail.CurrentStage = 2;
    EXPECT_NEAR(rail.Evaluate({0, 0, 20})->distance, 90.0f, 1e-3f);

    // With no point open at the current stage, or no points at all, there is no pose, so a caller
    // must test the result before reading it.
    rail.StageList = {1, 1, 1};
    rail.CurrentStage = 0;
    EXPECT_FALSE(rail.Evaluate({0, 0, 0}));
    EXPECT_FALSE(CameraRail().Evaluate({0, 0, 0}));
}

TEST(FollowOffsetTest, BandsMoveTheOffsetTowardsItsWantedValueOrBackToTheCentre) {
    float velocity = 0.0f;
    // With the flag false there is no easing: a single call returns the wanted offset.
    EXPECT_FLOAT_EQ(StepFollowOffset(CameraFollowArea::Max, false, 0.0f, -3.0f, velocity, 0.2f, 0.02f), -3.0f);

    // Near an edge the offset eases towards the wanted one without passing it.
    float reached = 0.0f;
    // 200 steps of 0.02 s make 4 s, twenty times the smooth time of 0.2 s, which is ample for the
    // offset to settle. Each step is checked for moving back or overshooting, which the end value
    // alone would not show.
    for (int i = 0; i < 200; ++i) {
        const float next = StepFollowOffset(CameraFollowArea::Max, true, reached, -3.0f, velocity, 0.2f, 0.02f);
        ASSERT_LE(next, reached);
        ASSERT_GE(next, -3.0f);
        reached = next;
    }
    EXPECT_NEAR(reached, -3.0f, 1e-3f);

    // Back in the centre it eases to exactly 0; from 0 it takes the wanted offset at once.
    velocity = 0.0f;
    // The loop stops as soon as the offset is exactly 0, and the limit of 400 steps keeps it
    // finite if that never happens. A merely tiny offset would not do, because being at 0 is what
    // lets the next call take its wanted offset at once.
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
        // Row 7100 holds the 0.25 that the follow target later reports as its smoothTime.
        EXPECT_EQ(Testing::AddTestTable(tables, "GameParam", "5001\t\t2\n7100\t\t0.25\n"), "");
        Game::DataTable = &tables;
        camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Render::FollowCamera>();
        follow = Engine::GameObject::Create("CameraFollowTarget")->AddComponent<CameraFollowTarget>();
        hero = Engine::GameObject::Create("Hero");
    }
    ~CameraControllerTest() override {
        // Controller and tweens let go of the camera before the world that owns it is reset.
        // Likewise the global table pointer is cleared before the tables it points to shut down.
        CameraController::Instance().Reset();
        Engine::Tweening::TweenManager::KillAll();
        Engine::World::Reset();
        Game::DataTable = nullptr;
        tables.Shutdown();
    }
    // Advances the clock and the tweens in frames of 0.1 s. The world is not updated, so a test
    // that wants the follow target to move calls its OnUpdate itself. The small margin in the loop
    // keeps rounding in the summed time from adding an extra frame.
    static void Play(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            Engine::Time::BeginFrame(0.1f);
            Engine::Tweening::TweenManager::Update(0.1f, 0.1f);
        }
    }

    // Must stay declared before tables, which takes a reference to it on construction; members are
    // built in order of declaration and destroyed in reverse.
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
    // A negative duration asks for the default of 2 s, so this tween is still under way after the
    // first second while the other two have finished.
    controller.ChangeToCameraDistance(60.0f, -1.0f);
    controller.ChangeToCameraObjectOffset(4.0f, 1.0f);
    controller.ChangeToCameraRatateX(60.0f, 1.0f);
    Play(1.0f);
    EXPECT_FLOAT_EQ(camera->trackedObjectOffset.z, 4.0f);
    EXPECT_FLOAT_EQ(camera->tilt, 60.0f);
    EXPECT_GT(camera->cameraDistance, 60.0f);  // the default duration is 2 s
    controller.ChangeToCameraDistance(70.0f, 0.5f);  // replaces the running one
    controller.ChangeToCameraObjectOffset(0.0f, 0.5f);
    // Three seconds outlast both the new tweens and the second that was left of the first distance
    // tween. Had that one kept running, it would have pulled the distance to 60 instead of 70.
    Play(3.0f);
    EXPECT_FLOAT_EQ(camera->cameraDistance, 70.0f);
    EXPECT_FLOAT_EQ(camera->trackedObjectOffset.z, 0.0f);
    EXPECT_FLOAT_EQ(camera->tilt, 60.0f);
}

TEST_F(CameraControllerTest, TheCameraFollowsTheTargetWhichTrailsTheHeroWithItsOffsets) {
    CameraController& controller = CameraController::Instance();
    hero->transform().setPosition({10, 0, 5});
    controller.InitFollow();
    // Setting a hero puts the target right on it, with no update needed, so the camera does not
    // have to travel there from the origin.
    controller.SetFollowTarget(hero);
    EXPECT_EQ(camera->follow(), follow->gameObject());
    EXPECT_EQ(follow->player(), hero);
    EXPECT_EQ(follow->transform()->position(), (Vector3{10, 0, 5}));
    EXPECT_FLOAT_EQ(follow->smoothTime, 0.25f);

    // On x the target goes to the hero's 12 plus the offset of -2, which is 10. On z the Outer
    // band holds it at 5 although the hero has walked on to 9.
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

// The controller keeps this texture, so its size comes from the screen as it was on the first
// request.
TEST(MainMenuTextureTest, MadeOnceAtTheScreensShapeAndTheSameAfter) {
    Engine::Screen::SetSize(1280, 1024);
    const auto texture = CameraController::Instance().GetMainMenuTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 720);
    EXPECT_EQ(texture->height(), 576);  // 720 x 1024 / 1280
    EXPECT_EQ(texture->depthBits(), 24);
    EXPECT_FALSE(texture->useMipMap);
    // A texture made for this screen would be 720 x 1280, so getting the same pointer back shows
    // that a change of screen size does not remake it.
    Engine::Screen::SetSize(1080, 1920);
    EXPECT_EQ(CameraController::Instance().GetMainMenuTexture(), texture);
    EXPECT_EQ(CameraController::Instance().GetMergeTexture(), texture); // the merge show draws into the same one
}

// The shipped camera rig over a scene camera, on a 700 x 1000 screen.
class BattleViewTest : public ::testing::Test {
protected:
    // Component types are registered and the resource root is set before any test calls
    // InitCamera, which brings in the rig. The root is searched for from the running executable,
    // found through /proc, so the working directory does not matter.
    BattleViewTest() {
        Engine::Screen::SetSize(700, 1000);
        Engine::Render::RegisterRenderComponents();
        Engine::UI::RegisterUIComponents();
        Engine::Resources::SetRoot(Engine::Resources::FindDefaultRoot(std::filesystem::read_symlink("/proc/self/exe")));
        main = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Render::Camera>();
        main->transform()->setPosition({0, 40, -40});
        main->transform()->setLocalEulerAngles({50, 0, 0});
    }
    ~BattleViewTest() override {
        // The render texture is a static member and survives the fixture, so it is dropped by
        // hand. Screen size and resource root are global too and go back to their usual values.
        CameraController::Instance().Reset();
        CameraController::renderTexture.reset();
        Engine::World::Reset();
        Engine::Resources::SetRoot({});
        Engine::Screen::SetSize(1080, 1920);
    }
    // The image is looked up under the UI camera's parent. The result is null before the rig
    // exists, so a test asserts on it once before using it freely.
    static Engine::GameObject* RawImage() {
        Engine::Render::Camera* ui = CameraController::Instance().UICamera();
        Engine::Transform* image = ui ? ui->transform()->parent()->Find("RawImage") : nullptr;
        return image ? image->gameObject() : nullptr;
    }

    Engine::Render::Camera* main = nullptr;
};

TEST_F(BattleViewTest, TheViewKeepsTheScreensAspectAndShowsWhileABattleDrawsIntoIt) {
    CameraController& controller = CameraController::Instance();
    controller.InitCamera();
    EXPECT_EQ(CameraController::renderWidth, 1080);
    EXPECT_EQ(CameraController::renderHeight, 1542);  // 1080 x 1000 / 700, truncated
    ASSERT_TRUE(CameraController::renderTexture);
    EXPECT_EQ(CameraController::renderTexture->width(), 1080);
    EXPECT_EQ(CameraController::renderTexture->height(), 1542);
    EXPECT_EQ(CameraController::renderTexture->depthBits(), 24);
    Engine::Render::Camera* ui = controller.UICamera();
    ASSERT_NE(ui, nullptr);
    // The UI camera is stacked on the main camera exactly once; the size check after
    // ShowBattleView makes sure that showing the view does not add it again.
    EXPECT_EQ(main->cameraStack, std::vector<Engine::Render::Camera*>{ui});
    ASSERT_NE(RawImage(), nullptr);
    EXPECT_FALSE(RawImage()->activeSelf());
    EXPECT_EQ(main->targetTexture(), nullptr);

    // The point has to be projected before the view is shown: WorldToScreenPoint answers in pixels
    // of the current target, 700 x 1000 here and 1080 x 1542 once the texture is bound.
    const Vector3 world{3, 0, 4};
    const Vector3 onScreen = main->WorldToScreenPoint(world);
    controller.ShowBattleView();
    EXPECT_EQ(main->targetTexture(), CameraController::renderTexture);
    EXPECT_EQ(main->pixelWidth(), 1080);
    EXPECT_EQ(main->cameraStack.size(), 1u);
    EXPECT_TRUE(RawImage()->activeSelf());
    // A point drawn into the view lands where it lay on the screen once scaled back to the screen.
    const Vector3 scaled = UIUtils::RenderToScreenPoint(main->WorldToScreenPoint(world), main->pixelWidth(), main->pixelHeight());
    // Half a pixel of tolerance is needed because the truncated height makes the texture's aspect
    // about 0.7004 instead of 0.7.
    EXPECT_NEAR(scaled.x, onScreen.x, 0.5f);
    EXPECT_NEAR(scaled.y, onScreen.y, 0.5f);

    controller.HideBattleView();
    EXPECT_EQ(main->targetTexture(), nullptr);
    EXPECT_FALSE(RawImage()->activeSelf());
}

} // namespace
} // namespace Kestrune
