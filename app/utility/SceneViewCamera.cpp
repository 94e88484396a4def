#include "app/utility/SceneViewCamera.h"

#include <cmath>
#include <memory>

#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

using Engine::Vector3;

SceneViewCamera::SceneViewCamera(Raycaster raycaster) : raycaster_(std::move(raycaster)) {}

Engine::Render::Camera* SceneViewCamera::camera() const { return Engine::Render::Camera::main(); }

int SceneViewCamera::pixelWidth() const {
    const auto* cam = camera();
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
    if (!cam || !raycaster_) return std::nullopt;
    return raycaster_(cam->ScreenPointToRay(screenPoint), kGroundRayLength, kGroundLayerMask);
}

std::optional<Vector3> SceneViewCamera::GroundRenderers(const Engine::Ray& ray, float length, int mask) {
    std::optional<Vector3> best;
    float bestDistance = length;
    for (const Engine::Render::Renderer* r : Engine::Render::RenderSystem::renderers()) {
        int layer = r->gameObject()->layer();
        if (layer < 0 || layer >= 32 || (mask & (1 << layer)) == 0) continue;
        Engine::Render::BoundingSphere b = r->bounds();
        float level = r->gameObject()->transform().position().y;
        if (std::fabs(ray.direction.y) < 1e-6f) continue;
        float distance = (level - ray.origin.y) / ray.direction.y;
        if (distance < 0.0f || distance > bestDistance) continue;
        Vector3 hit = ray.GetPoint(distance);
        Vector3 offset = hit - b.centre;
        if (offset.x * offset.x + offset.z * offset.z > b.radius * b.radius) continue;
        best = hit;
        bestDistance = distance;
    }
    return best;
}

void SceneViewCamera::Install() {
    static SceneViewCamera view;
    Tools::SetMainCameraLookup([]() -> IViewCamera* { return &view; });
}

} // namespace Kestrune
