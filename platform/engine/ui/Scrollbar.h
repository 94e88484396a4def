/*
 * Declares two draggable widgets that share their pointer handling but differ in what they show: a
 * scrollbar has a handle with a length, a slider a point within a numeric range. Their setters
 * lead to a private Set that takes a notify flag, so code can change a value with or without
 * telling listeners. Both reduce the four directions to an axis and a reversed flag, and the
 * drawing and drag code work from those two alone.
 */
#pragma once

#include <string>

#include "platform/engine/ui/Selectable.h"

namespace Engine::UI {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar with a handle whose length is `size` and whose place is `value` (0..1).
class Scrollbar final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Plain fields: writing them neither redraws nor rounds the current value again.
    SliderDirection direction = SliderDirection::LeftToRight;
    int numberOfSteps = 0;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    // Still clamps, rounds and redraws; just the event is left out. Useful when the new value
    // comes from the object that listens.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void setSize(float s);
    RectTransform* handleRect() const;

    void OnPointerDown(PointerEventData& e) override;
    // Without the threshold a drag can start with the smallest movement, so the handle does not
    // lag behind the pointer.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    // Loaded properties are stored without drawing, so the handle is first placed here.
    void Start() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    // 0 selects x and 1 selects y wherever a vector component is picked.
    int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
    // True where the value grows against the axis, toward smaller x or y.
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    // Kept within 0..1 by both Set and ApplyProperties.
    float value_ = 0.0f;
    float size_ = 0.2f;
    std::string handlePath_;
    Vector2 offset_; // pointer offset from the handle centre at the drag start
};

// A value between a minimum and a maximum shown by a fill and a handle.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    // Takes a fraction of the range: 0.25 in a range of 0 to 40 sets 10.
    void setNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(Vector2 screen);
    int axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }

    float value_ = 0.0f;
    std::string fillPath_;
    std::string handlePath_;
};

} // namespace Engine::UI
