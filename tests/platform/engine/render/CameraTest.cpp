/*
 * Checks camera projection, visibility, selection and following against a live world. The fixture
 * fixes the screen size before a test and resets the world after it, so cameras and objects do not
 * leak between cases. A helper builds the cameras, and tests then change fields on the returned
 * component and read results back through its conversion methods. The follow test also drives the
 * global clock and world by hand, starting a frame before each late update, and resets the clock
 * itself at its end.
 */
#include <gtest/gtest.h>

#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FollowCamera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

struct CameraTest : ::testing::Test {
    // The 540 by 960 size gives an aspect of 0.5625, and the pixel positions and side-plane
    // distances expected below depend on it.
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { World::Reset(); }

    // Sets both lens values whichever projection is chosen, so a caller only picks the flag. The
    // camera belongs to its game object, so callers do not delete the pointer.
    Camera* Make(bool orthographic, Vector3 position, Vector3 euler, std::string tag = "Untagged") {
        GameObject* go = GameObject::Create("cam");
        go->setTag(std::move(tag));
        go->transform().setPosition(position);
        go->transform().setEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = orthographic;
        cam->fieldOfView = 15.0f;
        cam->orthographicSize = 8.0f;
        return cam;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

} // namespace

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    // A fixed seed gives the same points on each run, so a failure can be repeated.
    Random random(42);
    for (bool ortho : {false, true}) {
        Camera* cam = Make(ortho, {3, 40, -45}, {50, 10, 0});
        cam->rect = {0.1f, 0.2f, 0.8f, 0.5f}; // a viewport that is not the whole target
        for (int i = 0; i < 200; ++i) {
            Vector3 world{random.Range(-20.0f, 20.0f), random.Range(0.0f, 3.0f), random.Range(-10.0f, 30.0f)};
            Vector3 screen = cam->WorldToScreenPoint(world);
            ExpectNear(cam->ScreenToWorldPoint(screen), world, 1e-3f, ortho ? "ortho screen" : "perspective screen");
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 1e-3f, "viewport");
            // The ray through the screen point passes through the world point.
            Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
            // Projects the point onto the ray and compares the nearest spot with the point itself.
            // The dot product is a distance along the ray only if the direction has unit length.
            Vector3 along = ray.GetPoint(Vector3::Dot(world - ray.origin, ray.direction));
            ExpectNear(along, world, 2e-3f, "ray");
        }
        // Removes this camera before the loop builds the one for the other projection.
        GameObject::Destroy(cam->gameObject());
        World::Current().LateUpdateAndCleanup();
    }
}

TEST_F(CameraTest, ScreenPointsAreViewportPixelsFromTheBottomLeft) {
    Camera* cam = Make(false, {0, 0, -10}, {0, 0, 0});
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 960);
    // Screen z is the distance ahead of the camera: the eye is at z -10, so the origin has depth
    // 10, at half of 540 and half of 960.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {270, 480, 10}, 1e-3f, "centre");
    EXPECT_GT(cam->WorldToScreenPoint({1, 1, 0}).x, 270.0f); // +X is right, +Y is up
    EXPECT_GT(cam->WorldToScreenPoint({1, 1, 0}).y, 480.0f);
    ExpectNear(cam->ScreenToViewportPoint({135, 240, 3}), {0.25f, 0.25f, 3}, 1e-6f, "to viewport");
    ExpectNear(cam->ViewportToScreenPoint({0.25f, 0.25f, 3}), {135, 240, 3}, 1e-4f, "to screen");

    // A target texture sets the pixel size (the battle view is rendered at its own resolution).
    cam->setTargetTexture(RenderTexture::Create(1080, 1920));
    // Half of 1080 is again 540, the same as the screen width, so the height of 1920 is what shows
    // that the texture is being measured.
    cam->rect = {0, 0, 0.5f, 1};
    EXPECT_EQ(cam->pixelWidth(), 540);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    EXPECT_NE(cam->targetTexture()->textureId(), 0);
}

TEST_F(CameraTest, SphereVisibilityFollowsTheFrustum) {
    Camera* cam = Make(false, {0, 0, -10}, {0, 0, 0});
    cam->nearClipPlane = 1.0f;
    cam->farClipPlane = 50.0f;
    // Taken after both clip planes are set: with the eye at z -10 they lie at z -9 and z 40.
    CameraView v = cam->view();
    // Half of the 15 degree vertical field gives about 1.32. A centre 0.5 above that edge is
    // hidden with radius 0.1 but reaches into view with radius 1. The left edge is this times
    // 0.5625, about 0.74.
    float halfHeight = 10.0f * std::tan(7.5f * Mathf::Deg2Rad); // at the origin plane
    struct Case {
        Vector3 centre;
        float radius;
        bool visible;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, 0.1f, true, "straight ahead"},
        {{0, 0, -9.5f}, 0.1f, false, "between the eye and the near plane"},
        {{0, 0, -9.5f}, 1.0f, true, "reaching past the near plane"},
        {{0, 0, 45}, 0.1f, false, "beyond the far plane"},
        {{0, halfHeight + 0.5f, 0}, 0.1f, false, "just above the view"},
        {{0, halfHeight + 0.5f, 0}, 1.0f, true, "just above but large enough to show"},
        {{-halfHeight * 0.5625f - 0.5f, 0, 0}, 0.1f, false, "just left of the view"},
    };
    for (const Case& c : cases) EXPECT_EQ(v.SphereVisible(c.centre, c.radius), c.visible) << c.what;
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    // An untagged camera made first must be passed over, even though it is enabled.
    Make(false, {}, {});
    Camera* first = Make(false, {}, {}, "MainCamera");
    Camera* second = Make(false, {}, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The list runs from lowest depth up, so -1 moves this camera ahead of the untagged one made
    // earlier.
    second->depth = -1;
    EXPECT_EQ(Camera::allCameras().front(), second);
}

TEST_F(CameraTest, FollowCameraFramesItsTargetAndEasesAfterIt) {
    GameObject* hero = GameObject::Create("hero");
    hero->transform().setPosition({5, 0, 3});
    Camera* cam = Make(false, {}, {});
    auto* follow = cam->gameObject()->AddComponent<FollowCamera>();
    follow->followName = "hero";
    follow->cameraDistance = 10.0f;
    follow->tilt = 90.0f; // straight down
    follow->trackedObjectOffset = {0, 0, 1};
    follow->damping = 0.3f;
    World::Current().Update(); // Start: a cut to the framing
    // The look point is the hero plus the offset, (5, 0, 4), and looking straight down puts the
    // camera 10 above it.
    ExpectNear(cam->transform()->position(), {5, 10, 4}, 1e-4f, "framed");
    EXPECT_FLOAT_EQ(cam->fieldOfView, follow->fieldOfView);
    ExpectNear(cam->WorldToViewportPoint({5, 0, 4}), {0.5f, 0.5f, 10}, 1e-4f, "the look point is in the middle");

    hero->transform().setPosition({15, 0, 3});
    // Sets the frame's time step; the late update that follows moves the camera, so no Update call
    // is needed.
    Time::BeginFrame(0.1f);
    World::Current().LateUpdateAndCleanup();
    float x = cam->transform()->position().x;
    EXPECT_GT(x, 5.0f);
    EXPECT_LT(x, 15.0f); // eased, not jumped
    // Sixty frames of 0.1 make 6 seconds, twenty times the damping of 0.3, enough to settle within
    // the tolerance.
    for (int i = 0; i < 60; ++i) {
        Time::BeginFrame(0.1f);
        World::Current().LateUpdateAndCleanup();
    }
    ExpectNear(cam->transform()->position(), {15, 10, 4}, 1e-3f, "settled");

    // Switched off and on: a cut to the new framing.
    hero->transform().setPosition({-20, 0, 0});
    follow->setEnabled(false);
    follow->setEnabled(true);
    Time::BeginFrame(0.1f);
    World::Current().LateUpdateAndCleanup();
    ExpectNear(cam->transform()->position(), {-20, 10, 1}, 1e-4f, "cut");
    // The fixture resets only the world, so the clock advanced here has to be put back separately.
    Time::Reset();
}
