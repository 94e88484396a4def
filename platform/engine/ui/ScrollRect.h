/*
 * Declares a component that lets the pointer drag a content rect under a viewport. A press first
 * clears the velocity, and the begin, drag and end handlers then receive the gesture, with
 * LateUpdate as a further hook beside them. Handlers and outside callers share one velocity_, so
 * either can stop or replace the movement. The scroll position is also offered as a 0..1 value for
 * each axis. The public settings are plain fields, so writing one runs no code by itself.
 */
#pragma once

#include <string>

#include "platform/engine/math/Rect.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UIEvent.h"

namespace Engine::UI {

// Pointers are all this header needs of these two types, so their full headers stay out of every
// file that includes it.
class RectTransform;
class Scrollbar;

// A viewport over a larger content that the pointer drags, with elastic or clamped edges and inertia.
// The content is a direct child of the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    UIEvent<Vector2> onValueChanged;

    RectTransform* content() const;
    void setContent(RectTransform* content);
    RectTransform* viewport() const;
    Scrollbar* horizontalScrollbar() const;
    Scrollbar* verticalScrollbar() const;

    Vector2 velocity() const { return velocity_; }
    // Stores the vector as given; neither the inertia flag nor the movement type is consulted
    // here.
    void setVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    // Both setters share SetNormalized; the axis number is 0 for horizontal and 1 for vertical.
    void setHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    void setVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    // Not const because the two getters it calls are not const either.
    Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    // Content and view bounds in the viewport's space.
    Rect viewBounds() const;
    Rect contentBounds() const;

    // Runs at the press, before it is known whether a drag follows, so a plain press is enough to
    // clear the velocity.
    void OnInitializePotentialDrag(PointerEventData&) override { velocity_ = {}; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    Vector2 LocalCursor(Vector2 screen) const;

    std::string contentPath_;
    std::string viewportPath_;
    std::string horizontalBarPath_;
    std::string verticalBarPath_;
    ObjectRef content_;
    bool contentResolved_ = false;
    Vector2 velocity_;
    // Outside code can read this through dragging() but has no setter for it.
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 previousPosition_;
    Rect previousContent_;
    Rect previousView_;
    bool scrollbarsHooked_ = false;
};

} // namespace Engine::UI
