/*
 * Presents the engine's main camera, screen and physics through the view interface. Queries look
 * the camera up again, so no camera pointer outlives a call. A ground ray goes from screen point
 * to camera ray to the stored raycaster, which is PhysicsRay unless the constructor was given
 * another.
 */
#include "app/utility/SceneViewCamera.h"

#include <cstdint>

#include "platform/engine/Screen.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

using Engine::Vector3;

SceneViewCamera::SceneViewCamera(Raycaster raycaster) : raycaster_(std::move(raycaster)) {}

Engine::Render::Camera* SceneViewCamera::camera() const { return Engine::Render::Camera::main(); }

int SceneViewCamera::pixelWidth() const {
    const auto* cam = camera();
    // Falling back to the screen size makes the render-to-screen scale in UIUtils come out as 1.
    return cam ? cam->pixelWidth() : Engine::Screen::width();
}

int SceneViewCamera::pixelHeight() const {
    const auto* cam = camera();
    return cam ? cam->pixelHeight() : Engine::Screen::height();
}

Vector3 SceneViewCamera::WorldToScreenPoint(Vector3 world) const {
    const auto* cam = camera();
    return cam ? cam->WorldToScreenPoint(world) : Vector3{};
}

std::optional<Vector3> SceneViewCamera::CastGroundRay(Engine::Vector2 screenPoint) const {
    const auto* cam = camera();
    // An empty raycaster counts as a miss, since calling an empty std::function would throw.
    if (!cam || !raycaster_) return std::nullopt;
    return raycaster_(cam->ScreenPointToRay(screenPoint), kGroundRayLength, kGroundLayerMask);
}

std::optional<Vector3> SceneViewCamera::PhysicsRay(const Engine::Ray& ray, float length, int mask) {
    Engine::RaycastHit hit;
    if (!Engine::PhysicsWorld::Current().Raycast(ray.origin, ray.direction, length, static_cast<uint32_t>(mask), &hit)) return std::nullopt;
    int layer = hit.collider->gameObject()->layer();
    // The range test must come before the shift, because shifting by a negative amount or by 32
    // and more is undefined. A mask of 256 accepts layer 8 alone.
    if (layer < 0 || layer >= 32 || (mask & (1 << layer)) == 0) return std::nullopt;
    return hit.point;
}

void SceneViewCamera::Install() {
    // The static view is built on the first call and lives until the program exits, so the pointer
    // handed out by the lookup stays valid; a second call registers the same object.
    static SceneViewCamera view;
    Tools::SetMainCameraLookup([]() -> IViewCamera* { return &view; });
}

} // namespace Kestrune
