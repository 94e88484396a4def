/*
 * Runs the camera and UI conversions on a real scene with a tagged camera and a box as ground,
 * where the other camera tests use plain arithmetic. SceneViewCamera::Install makes the scene's
 * camera available through Tools::mainCamera, and ground rays go through the physics world. Most
 * checks project a ground point and convert it back, so both directions have to agree. The last
 * test needs no camera and looks up clip lengths.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/utility/AnimatorExtensions.h"
#include "app/utility/SceneViewCamera.h"
#include "app/utility/UIUtils.h"
#include "platform/engine/Screen.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/utility/AnimatorUtility.h"

using namespace Kestrune;
using Engine::Vector3;

namespace {

struct SceneViewCameraTest : ::testing::Test {
    Engine::Render::Camera* camera = nullptr;
    void SetUp() override {
        Engine::Screen::SetSize(1080, 1920);
        SceneViewCamera::Install();
        Engine::GameObject* cam = Engine::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        // At a pitch of 50 degrees the view centre meets the ground 46 / tan 50 = 38.6 units
        // ahead, which is about the world origin.
        cam->transform().setPosition({0, 46, -38.6f});
        cam->transform().setEulerAngles({50, 0, 0});
        camera = cam->AddComponent<Engine::Render::Camera>();
        camera->fieldOfView = 15.0f;
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        ground->setLayer(IViewCamera::kGroundLayer);
        // The scale of 10 times the box size of 10 makes a ground 100 units wide, reaching 50 each
        // way from the origin.
        ground->transform().setLocalScale({10, 1, 10});
        auto* box = ground->AddComponent<Engine::BoxCollider>();
        box->setSize({10, 0.1f, 10});
        box->setCenter({0, -0.05f, 0}); // the top face is the ground level
    }
    void TearDown() override {
        // Scene, physics world and lookup are shared by the whole process, so each is reset for
        // the next test.
        Engine::World::Reset();
        Engine::PhysicsWorld::Reset();
        Tools::SetMainCameraLookup({});
    }
};

} // namespace

TEST_F(SceneViewCameraTest, GroundRayHitsOnlyTheGroundLayer) {
    IViewCamera* view = Tools::mainCamera();
    ASSERT_NE(view, nullptr);
    Vector3 s = view->WorldToScreenPoint({3, 0, 5});
    auto hit = view->CastGroundRay({s.x, s.y});
    ASSERT_TRUE(hit);
    // The hit comes from a projection and a ray cast in floats, so it is compared with a
    // tolerance.
    EXPECT_NEAR(hit->x, 3, 1e-2);
    EXPECT_NEAR(hit->z, 5, 1e-2);
    EXPECT_FALSE(view->CastGroundRay({s.x, 5000})); // above the horizon

    // A collider on another layer does not count as ground.
    Engine::GameObject::Find("Ground")->setLayer(0);
    EXPECT_FALSE(view->CastGroundRay({s.x, s.y}));
}

TEST_F(SceneViewCameraTest, UiPositionsAndGroundPointsConvertBothWays) {
    // The battle view renders into a texture of its own size; screen points are scaled between the two.
    camera->setTargetTexture(Engine::Render::RenderTexture::Create(540, 960));
    Engine::GameObject* panel = Engine::GameObject::Create("Panel");
    panel->transform().setPosition({100, 200, 0});
    for (Vector3 ground : {Vector3{0, 0, 0}, Vector3{-4, 0, 7}, Vector3{6, 0, -3}}) {
        // The result is relative to the panel: screen point minus the panel's origin at (100,
        // 200), with 10 added to y.
        Vector3 ui = UIUtils::GetUIPosBy3DPos(&panel->transform(), ground);
        EXPECT_EQ(ui.z, 0.0f);
        // Back to the screen: the panel's origin plus the local point, without the 10 of lift.
        Vector3 back = UIUtils::Get3DPosByUI({ui.x + 100, ui.y - 10 + 200, 0});
        EXPECT_NEAR(back.x, ground.x, 1e-2);
        EXPECT_NEAR(back.z, ground.z, 1e-2);
        EXPECT_EQ(back.y, 0.0f);
    }
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    Vector3 ui = UIUtils::GetUIPosBy3DPos(&panel->transform(), {0, 0, 0});
    // The texture is half the screen's 1080 by 1920, so camera pixels count double. The origin is
    // seen near (270, 480), which becomes (540, 960) on screen and about (440, 770) in the panel.
    EXPECT_NEAR(ui.x, centre.x * 2 - 100, 1e-2);
    EXPECT_NEAR(ui.y, centre.y * 2 - 200 + 10, 1e-2);
    EXPECT_EQ(UIUtils::Get3DPosByUI({540, 5000, 0}), Vector3{}); // no ground there
}

TEST(ClipLengthTest, FirstClipOfTheNameOrZero) {
    std::string error;
    // "Attack" occurs twice to show that the first clip, 0.8, wins. "Idle" is only a state, yet
    // its length is found too.
    auto controller = Engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "clips": [{"name": "Attack", "length": 0.8}, {"name": "Die", "length": 1.5}, {"name": "Attack", "length": 2.0}],
        "layers": [{"states": [{"name": "Idle", "length": 1.0}]}]})"),
                                                           &error);
    ASSERT_TRUE(controller) << error;
    auto* animator = Engine::GameObject::Create("role")->AddComponent<Engine::Animator>();
    animator->setRuntimeAnimatorController(controller);
    // Names match by case, so "attack" gives 0 just as an unknown name does.
    const std::pair<const char*, float> cases[] = {{"Attack", 0.8f}, {"Die", 1.5f}, {"Idle", 1.0f}, {"attack", 0.0f}, {"Run", 0.0f}};
    for (const auto& [name, length] : cases) {
        EXPECT_FLOAT_EQ(GetClipLength(animator, name), length) << name;
        EXPECT_FLOAT_EQ(Framework::Utility::GetAnimatorLength(animator, name), length) << name;
    }
    EXPECT_FLOAT_EQ(GetClipLength(nullptr, "Attack"), 0.0f);
    // There is no fixture here, so the test removes its own object from the world.
    Engine::World::Reset();
}
