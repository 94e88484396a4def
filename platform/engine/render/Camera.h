#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {

class RenderTexture;

// Where a camera looks from and how it projects, without the scene object: what projections and the
// renderers need. The camera looks along its local +Z, +Y up.
struct CameraView {
    Vector3 position;
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
    Vector3 forward = Vector3::forward();
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Rect pixelRect;                // where the view lands, pixels, origin bottom left
    float tanHalfFov = 0.0f;       // tan(fieldOfView / 2), filled by Camera::view(); 0: computed on use

    float aspect() const { return pixelRect.height > 0 ? pixelRect.width / pixelRect.height : 1.0f; }
    // Camera space: x right, y up, z along the view.
    Vector3 ToView(Vector3 world) const {
        const Vector3 d = world - position;
        return {Vector3::Dot(d, right), Vector3::Dot(d, up), Vector3::Dot(d, forward)};
    }
    Vector3 FromView(Vector3 view) const;
    // Viewport: 0..1 over the pixel rect, z the distance along the view.
    Vector3 WorldToViewport(Vector3 world) const;
    Vector3 ViewportToWorld(Vector3 viewport) const;
    Vector3 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    // Whether a sphere can show in the view (near, far and the four sides).
    bool SphereVisible(Vector3 centre, float radius) const;
};

// CameraView::SphereVisible with the view's sides worked out once, for a walk over many spheres. The view must
// outlive the culler.
class SphereCuller {
public:
    explicit SphereCuller(const CameraView& view);
    bool Visible(Vector3 centre, float radius) const {
        const Vector3 v = view_.ToView(centre);
        if (v.z + radius < view_.nearClip || v.z - radius > view_.farClip) return false;
        if (view_.orthographic) return std::fabs(v.x) <= halfWidth_ + radius && std::fabs(v.y) <= halfHeight_ + radius;
        // Side planes through the eye: the distance of the centre beyond each plane must stay within the radius.
        auto beyond = [&](float lateral, float half, float length) {
            return (std::fabs(lateral) - half * v.z) / length > radius;
        };
        return !beyond(v.x, halfWidth_, widthLength_) && !beyond(v.y, halfHeight_, heightLength_);
    }

private:
    const CameraView& view_;
    float halfHeight_, halfWidth_;     // at distance 1 (perspective) or in world units (orthographic)
    float widthLength_, heightLength_; // of the side planes' normals before they are made unit
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A camera of the scene. Without a target texture it draws to the screen (in order of `depth`, under the UI);
// with one it draws into that texture, which a RawImage can show.
class Camera : public Component {
public:
    static constexpr int kEverything = -1;

    bool orthographic = false;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    Rect rect{0, 0, 1, 1}; // normalized viewport
    int cullingMask = kEverything;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Overlay cameras drawn after this one into the same target (the UI camera of a battle view).
    std::vector<Camera*> cameraStack;

    // The enabled camera tagged "MainCamera" (the first created), else null.
    static Camera* main();
    // Enabled cameras in order of depth (stable).
    static std::vector<Camera*> allCameras();

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

    // The size of the target: the texture's, else the screen's.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const { return view().aspect(); }
    CameraView view() const;

    Vector3 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreen(world); }
    // `screen.z` is the distance along the view.
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return view().ScreenToWorld(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return view().WorldToViewport(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return view().ViewportToWorld(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const { return view().ScreenPointToRay(screen); }
    Ray ViewportPointToRay(Vector2 viewport) const;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<RenderTexture> targetTexture_;
};

} // namespace Engine::Render
