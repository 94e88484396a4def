#pragma once

#include <functional>
#include <optional>

#include "app/utility/ViewCamera.h"
#include "platform/engine/math/Ray.h"

namespace Engine::Render {
class Camera;
}

namespace Kestrune {

// The scene's main camera (the enabled camera tagged "MainCamera", looked up on every call, so the battle
// camera counts once its scene is loaded) as the aiming helpers see it. Without a camera it is a screen-sized
// view that sees nothing.
class SceneViewCamera final : public IViewCamera {
public:
    // Casts a ray of at most `length` against the layers of `mask`; the hit point, or none.
    using Raycaster = std::function<std::optional<Engine::Vector3>(const Engine::Ray& ray, float length, int mask)>;

    explicit SceneViewCamera(Raycaster raycaster = PhysicsRay);

    int pixelWidth() const override;
    int pixelHeight() const override;
    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const override;
    std::optional<Engine::Vector3> CastGroundRay(Engine::Vector2 screenPoint) const override;

    Engine::Render::Camera* camera() const;
    // The physics ray: the nearest collider of the mask's layers, counted only when its object is on one of
    // them.
    static std::optional<Engine::Vector3> PhysicsRay(const Engine::Ray& ray, float length, int mask);

    // Makes Tools::mainCamera() this view of the scene's main camera.
    static void Install();

private:
    Raycaster raycaster_;
};

} // namespace Kestrune
