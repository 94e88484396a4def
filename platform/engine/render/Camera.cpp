/*
 * Maps points between world, viewport (0 to 1 across the camera's rectangle) and screen pixels,
 * and finds the cameras in use. Camera::view() copies the transform and lens into a CameraView,
 * whose conversions work from that copy alone. They size the visible area through HalfHeightAt and
 * carry view depth in z, which the way back to world needs. Cameras are in RenderSystem's list
 * from OnEnable to OnDisable, and main() and allCameras() search that list.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::Render {

namespace {

// An orthographic view is equally tall at every distance. A perspective one grows with it: a field
// of view of 90 degrees gives 10 at distance 10. The tangent is worked out here only for a view
// whose tanHalfFov was left unset.
float HalfHeightAt(const CameraView& v, float distance) {
    if (v.orthographic) return v.orthographicSize;
    return distance * (v.tanHalfFov > 0.0f ? v.tanHalfFov : std::tan(v.fieldOfView * 0.5f * Mathf::Deg2Rad));
}

} // namespace

Vector3 CameraView::FromView(Vector3 v) const { return position + right * v.x + up * v.y + forward * v.z; }

Vector3 CameraView::WorldToViewport(Vector3 world) const {
    Vector3 v = ToView(world);
    float halfH = HalfHeightAt(*this, v.z);
    float halfW = halfH * aspect();
    // A point behind a perspective camera has no meaningful projection; keep it finite.
    if (std::fabs(halfH) < 1e-12f) return {0.5f, 0.5f, v.z};
    // With orthographicSize 5 and aspect 2, halfW is 10, so a point 5 to the right lands at x =
    // 0.75.
    return {0.5f + 0.5f * v.x / halfW, 0.5f + 0.5f * v.y / halfH, v.z};
}

// vp.z is a distance along forward in world units. At 0, a perspective camera maps every viewport
// point to its own position.
Vector3 CameraView::ViewportToWorld(Vector3 vp) const {
    float halfH = HalfHeightAt(*this, vp.z);
    float halfW = halfH * aspect();
    return FromView({(vp.x - 0.5f) * 2.0f * halfW, (vp.y - 0.5f) * 2.0f * halfH, vp.z});
}

Vector3 CameraView::WorldToScreen(Vector3 world) const {
    Vector3 vp = WorldToViewport(world);
    return {pixelRect.x + vp.x * pixelRect.width, pixelRect.y + vp.y * pixelRect.height, vp.z};
}

Vector3 CameraView::ScreenToWorld(Vector3 s) const {
    // An empty rectangle counts as one pixel, so the division stays finite.
    float w = pixelRect.width > 0 ? pixelRect.width : 1.0f, h = pixelRect.height > 0 ? pixelRect.height : 1.0f;
    return ViewportToWorld({(s.x - pixelRect.x) / w, (s.y - pixelRect.y) / h, s.z});
}

Ray CameraView::ScreenPointToRay(Vector2 s) const {
    Vector3 nearPoint = ScreenToWorld({s.x, s.y, nearClip});
    if (orthographic) return {nearPoint, forward};
    // The direction comes from the offset to the near plane, so nearClip must not be 0 here.
    return {nearPoint, (nearPoint - position).normalized()};
}

bool CameraView::SphereVisible(Vector3 centre, float radius) const {
    return SphereCuller(*this).Visible(centre, radius);
}

// Half sizes are taken at distance 1, so a perspective view can scale them by depth. Members
// initialise in the order they are declared, so halfHeight_ must be declared before halfWidth_,
// and both before the lengths.
SphereCuller::SphereCuller(const CameraView& view)
    : view_(view), halfHeight_(HalfHeightAt(view, 1.0f)), halfWidth_(halfHeight_ * view.aspect()),
      widthLength_(std::sqrt(1.0f + halfWidth_ * halfWidth_)),
      heightLength_(std::sqrt(1.0f + halfHeight_ * halfHeight_)) {}

Camera* Camera::main() {
    for (Camera* c : RenderSystem::cameras())
        if (c->isActiveAndEnabled() && c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderSystem::cameras())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep their order in RenderSystem's list.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

int Camera::targetWidth() const { return targetTexture_ ? targetTexture_->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture_ ? targetTexture_->height() : Screen::height(); }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    // rect holds fractions of the target: x 0.5 and width 0.5 on a target 1920 wide give pixels
    // 960 to 1920.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

CameraView Camera::view() const {
    CameraView v;
    const Transform& t = gameObject()->transform();
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.orthographic = orthographic;
    v.orthographicSize = orthographicSize;
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.pixelRect = pixelRect();
    // Worked out once per view, so that converting many points does not repeat the tangent.
    v.tanHalfFov = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return v;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / std::max(r.width, 1.0f), (s.y - r.y) / std::max(r.height, 1.0f), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    // The depth of 0 is dropped again below, as the ray is built from x and y only.
    Vector3 s = ViewportToScreenPoint({vp.x, vp.y, 0.0f});
    return ScreenPointToRay({s.x, s.y});
}

void Camera::ApplyProperties(const nlohmann::json& p) {
    UI::Read(p, "orthographic", orthographic);
    UI::Read(p, "orthographicSize", orthographicSize);
    UI::Read(p, "fieldOfView", fieldOfView);
    UI::Read(p, "nearClipPlane", nearClipPlane);
    UI::Read(p, "farClipPlane", farClipPlane);
    UI::Read(p, "depth", depth);
    UI::Read(p, "cullingMask", cullingMask);
    UI::ReadColor(p, "backgroundColor", backgroundColor);
}

void Camera::OnEnable() { RenderSystem::AddCamera(this); }
// The list holds plain pointers, so a camera must leave it before it is destroyed.
void Camera::OnDisable() { RenderSystem::RemoveCamera(this); }

} // namespace Engine::Render
