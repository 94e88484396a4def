/*
 * Turns pointer positions into values and values into anchors for a scrollbar and a slider. A
 * press or drag goes through UpdateDrag, which measures the pointer inside the parent of the
 * handle and passes the result to Set. Set limits the value, stops if nothing changed, redraws
 * through UpdateVisuals and then fires the event. Child rects are looked up by path at each use,
 * so no pointer to them is kept between calls. ApplyProperties only stores values, and the first
 * drawing is left to Start.
 */
#include "platform/engine/ui/Scrollbar.h"

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

namespace {

// Spellings accepted for the "direction" property, shared by both widgets.
const std::pair<const char*, SliderDirection> kDirections[] = {{"LeftToRight", SliderDirection::LeftToRight},
                                                              {"RightToLeft", SliderDirection::RightToLeft},
                                                              {"BottomToTop", SliderDirection::BottomToTop},
                                                              {"TopToBottom", SliderDirection::TopToBottom}};

// An empty path gives null, which callers take to mean that the part is not used.
RectTransform* RectAt(GameObject* from, const std::string& path) {
    if (path.empty()) return nullptr;
    return RectTransform::Of(ResolvePath(from, path));
}

float Component2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Sets a child's anchors along one axis and stretches it across the other.
void SetAnchorsAlong(RectTransform& rt, int axis, float min, float max) {
    Vector2 amin = rt.anchorMin(), amax = rt.anchorMax();
    if (axis == 0) {
        amin = {min, 0};
        amax = {max, 1};
    } else {
        amin = {0, min};
        amax = {1, max};
    }
    rt.setAnchors(amin, amax);
}

} // namespace

RectTransform* Scrollbar::handleRect() const { return RectAt(gameObject(), handlePath_); }

// Changing the size fires no event, but it redraws because both handle edges depend on it.
void Scrollbar::setSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

// Clamping comes before rounding, so a stepped value stays within 0..1. With 5 steps there are 4
// gaps: 0.6 * 4 = 2.4 rounds to 2, giving 0.5. With 0 or 1 steps the value is continuous, and the
// test also avoids dividing by zero.
void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    // Stopping on an equal value also ends the loop when a listener writes the same value back.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// The handle covers size_ of its parent and travels over the rest. With size 0.2 and value 0.5,
// min is 0.5 * 0.8 = 0.4 and the handle spans 0.4 to 0.6; at value 1 it spans 0.8 to 1 and never
// leaves the parent. Reversed directions mirror the value first, so 0.25 is placed as 0.75.
void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect();
    if (!handle) return;
    float v = reversed() ? 1.0f - value_ : value_;
    float min = v * (1.0f - size_);
    SetAnchorsAlong(*handle, axis(), min, min + size_);
}

void Scrollbar::UpdateDrag(Vector2 screen) {
    RectTransform* handle = handleRect();
    // Anchors are fractions of the parent, so the pointer must be measured in the parent's rect.
    // Without a handle or a parent, the widget's own rect serves.
    GameObject* area = handle && handle->gameObject()->transform().parent() ? handle->gameObject()->transform().parent()->gameObject()
                                                                             : gameObject();
    RectTransform* container = RectTransform::Of(area);
    if (!container) return;
    Rect r = container->rect();
    Vector2 local = container->ScreenToLocal(screen) - offset_;
    // This is how far the handle centre can travel. A handle of size 1 leaves no travel, so the
    // drag is ignored instead of dividing by zero.
    float length = Component2(r.size(), axis()) * (1.0f - size_);
    if (length <= 0.0f) return;
    // The centre of the handle at value 0 lies half a handle from the near edge. In a parent 200
    // wide starting at 0, with size 0.2, start is 20 and length 160, so a pointer at 100 gives
    // (100 - 20) / 160 = 0.5. Results outside 0..1 are clamped by Set.
    float start = Component2(r.min(), axis()) + Component2(r.size(), axis()) * size_ / 2;
    float v = (Component2(local, axis()) - start) / length;
    setValue(reversed() ? 1.0f - v : v);
}

// A press on the handle leaves the value alone and records how far from its centre it was grabbed.
// If the centre is at 100 and the press at 108, the offset is 8, and dragging to 118 puts the
// centre at 110 without a jump. A press elsewhere keeps a zero offset, so the handle centres on
// the pointer at once.
void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    offset_ = {};
    RectTransform* handle = handleRect();
    if (handle && handle->ContainsScreenPoint(e.position)) {
        RectTransform* container = RectTransform::Of(handle->gameObject()->transform().parent()->gameObject());
        if (container) {
            Vector2 centre = handle->WorldRect().center();
            offset_ = container->ScreenToLocal(e.position) - container->ScreenToLocal(centre);
        }
        return;
    }
    if (IsInteractable()) UpdateDrag(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e.position);
}

void Scrollbar::ApplyProperties(const nlohmann::json& p) {
    Selectable::ApplyProperties(p);
    ReadEnum(p, "direction", direction, kDirections);
    Read(p, "numberOfSteps", numberOfSteps);
    Read(p, "handleRect", handlePath_);
    // Current values serve as defaults, so absent keys change nothing. Writing the fields directly
    // keeps loading from firing onValueChanged.
    float v = value_, s = size_;
    Read(p, "value", v);
    Read(p, "size", s);
    value_ = Mathf::Clamp01(v);
    size_ = Mathf::Clamp01(s);
    UIActions::Bind(p, "onValueChanged", *gameObject(), onValueChanged);
}

// An empty range would divide by zero, so it counts as 0.
float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float v) { setValue(Mathf::Lerp(minValue, maxValue, v)); }

void Slider::Set(float v, bool notify) {
    // The limits are sorted first, so a range given as 10 to 0 still clamps to 0..10.
    v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// The fill runs from the starting end to the value. At a normalized 0.25 it spans 0 to 0.25, or
// 0.75 to 1 when reversed. The handle gets equal anchors, so it sits at a point and its length
// plays no part in the mapping.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (reversed()) n = 1.0f - n;
    if (RectTransform* fill = RectAt(gameObject(), fillPath_)) {
        if (reversed())
            SetAnchorsAlong(*fill, axis(), n, 1.0f);
        else
            SetAnchorsAlong(*fill, axis(), 0.0f, n);
    }
    if (RectTransform* handle = RectAt(gameObject(), handlePath_)) SetAnchorsAlong(*handle, axis(), n, n);
}

void Slider::UpdateDrag(Vector2 screen) {
    // Either part can supply the track to measure in; the handle's parent is preferred, then the
    // fill's, then the slider itself.
    RectTransform* ref = RectAt(gameObject(), handlePath_);
    if (!ref) ref = RectAt(gameObject(), fillPath_);
    GameObject* area = ref && ref->gameObject()->transform().parent() ? ref->gameObject()->transform().parent()->gameObject() : gameObject();
    RectTransform* container = RectTransform::Of(area);
    if (!container) return;
    Rect r = container->rect();
    float length = Component2(r.size(), axis());
    if (length <= 0.0f) return;
    // Unlike the scrollbar, the full length counts, with no handle size taken off. On a track 200
    // long, a pointer 50 from the near end gives 0.25. A pointer past either end is limited later
    // by Set.
    float n = (Component2(container->ScreenToLocal(screen), axis()) - Component2(r.min(), axis())) / length;
    setNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e.position);
}

void Slider::ApplyProperties(const nlohmann::json& p) {
    Selectable::ApplyProperties(p);
    ReadEnum(p, "direction", direction, kDirections);
    Read(p, "minValue", minValue);
    Read(p, "maxValue", maxValue);
    Read(p, "wholeNumbers", wholeNumbers);
    Read(p, "fillRect", fillPath_);
    Read(p, "handleRect", handlePath_);
    // Must follow the reading of minValue and maxValue, since the loaded value is clamped to the
    // new range: 12 in a range of 0 to 10 becomes 10.
    float v = value_;
    Read(p, "value", v);
    value_ = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UIActions::Bind(p, "onValueChanged", *gameObject(), onValueChanged);
}

} // namespace Engine::UI
