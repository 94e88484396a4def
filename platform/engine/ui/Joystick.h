#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UIEvent.h"

namespace Engine::UI {

// An on-screen stick: pressing its rectangle grabs the stick, dragging moves it. The stick vector is the
// pointer's offset from the press point in units of half the rectangle's width, at most 1 long (x right, y up).
class Joystick final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    UIEvent<> onMoveStart;
    UIEvent<Vector2> onMove;
    UIEvent<> onMoveEnd;

    bool held() const { return held_; }
    Vector2 stick() const { return stick_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    // The stick vector of a pointer offset (in the rectangle's local units) for a rectangle of that half width.
    static Vector2 StickVector(Vector2 offset, float halfWidth);

private:
    Vector2 LocalPoint(Vector2 screen) const;

    bool held_ = false;
    Vector2 press_;
    Vector2 stick_;
};

} // namespace Engine::UI
