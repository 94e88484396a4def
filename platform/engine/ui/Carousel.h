#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UIEvent.h"

namespace Engine::UI {

// Base of a carousel cell's logic: made once from the template, then shown for one data index after another.
class CarouselItem : public Component {
public:
    int dataIndex() const { return dataIndex_; }
    // Called once when the cell has been made.
    virtual void OnCreate() {}
    // Called when the cell starts showing another data index.
    virtual void SetDataIndex(int index) { dataIndex_ = index; }

private:
    int dataIndex_ = -1;
};

// A horizontal row of cells around a centre: dragging turns it, a release snaps to the nearest index, and
// the centred cell is enlarged. Only `visibleCount` cells exist; they are reused as the row turns.
class Carousel final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int visibleCount = 5;
    float cellWidth = 200.0f;
    float centerScale = 1.2f;
    float snapSpeed = 10.0f; // easing rate per second (real time)
    UIEvent<int> onCenterChanged;

    void SetDataCount(int count);
    int dataCount() const { return dataCount_; }
    // Turns to `index` (at once or eased).
    void CenterOn(int index, bool immediate = false);
    int centerIndex() const { return centre_; }
    float position() const { return position_; }
    const std::vector<CarouselItem*>& cells() const { return cells_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void LateUpdate() override;

private:
    void EnsureCells();
    void Arrange();
    void SetCentre(int index);

    nlohmann::json template_;
    std::vector<CarouselItem*> cells_;
    int dataCount_ = 0;
    float position_ = 0.0f;
    float target_ = 0.0f;
    bool dragging_ = false;
    int centre_ = -1;
};

} // namespace Engine::UI
