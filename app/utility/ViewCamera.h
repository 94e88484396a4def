#pragma once

#include <functional>
#include <optional>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// What the aiming helpers need of a camera: its pixel size, the screen point of a world point and the
// ground ray. Screen points are pixels from the bottom-left corner, x right, y up, z the depth.
class IViewCamera {
public:
    static constexpr int kGroundLayer = 6;
    static constexpr int kGroundLayerMask = 1 << kGroundLayer;
    static constexpr float kGroundRayLength = 1000.0f;

    virtual ~IViewCamera() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const = 0;
    // The ray from the camera through `screenPoint`, at most kGroundRayLength long, cast against
    // kGroundLayerMask: the hit point when the collider struck belongs to a scene object on kGroundLayer.
    virtual std::optional<Engine::Vector3> CastGroundRay(Engine::Vector2 screenPoint) const = 0;
};

namespace Tools {

using MainCameraLookup = std::function<IViewCamera*()>;

// The scene's main camera, looked up on first use and kept for the rest of the run; none without a lookup.
IViewCamera* mainCamera();
// Installs how the main camera is found (the camera service does); the next mainCamera() looks again.
void SetMainCameraLookup(MainCameraLookup lookup);

} // namespace Tools

} // namespace Kestrune
