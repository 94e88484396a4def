/*
 * Turns pointer presses and drags into a stick vector with start, move and end events. A press
 * stores the origin, drags measure from it, and release resets the stick before listeners hear of
 * it.
 */
#include "platform/engine/ui/Joystick.h"

#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine::UI {

Vector2 Joystick::StickVector(Vector2 offset, float halfWidth) {
    if (halfWidth <= 0.0f) return Vector2::zero();
    Vector2 v{offset.x / halfWidth, offset.y / halfWidth};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Caps the length but keeps the direction: offset (60, 80) with half width 50 gives (1.2,
    // 1.6), length 2, and so (0.6, 0.8).
    if (length > 1.0f) v = {v.x / length, v.y / length};
    return v;
}

Vector2 Joystick::LocalPoint(Vector2 screen) const {
    const RectTransform* rect = RectTransform::Of(gameObject());
    return rect ? rect->ScreenToLocal(screen) : screen;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    held_ = true;
    press_ = LocalPoint(e.position);
    stick_ = Vector2::zero();
    onMoveStart.Invoke();
}

void Joystick::OnDrag(PointerEventData& e) {
    if (!held_) return;
    const RectTransform* rect = RectTransform::Of(gameObject());
    const Vector2 at = LocalPoint(e.position);
    stick_ = StickVector({at.x - press_.x, at.y - press_.y}, rect ? rect->size().x * 0.5f : 0.0f);
    onMove.Invoke(stick_);
}

void Joystick::OnPointerUp(PointerEventData&) {
    if (!held_) return;
    held_ = false;
    stick_ = Vector2::zero();
    onMoveEnd.Invoke();
}

} // namespace Engine::UI
