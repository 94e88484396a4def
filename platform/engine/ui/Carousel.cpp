/*
 * Shows a long row of data with a few reused cells. `position_` is the fractional index at the
 * centre and `target_` the index it eases towards: dragging moves the first, release and CenterOn
 * set the second, and LateUpdate closes the gap. Each of these changes ends in Arrange or leads to
 * it in a later frame, and Arrange places the cells and reports a new centre.
 */
#include "platform/engine/ui/Carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine::UI {

void Carousel::EnsureCells() {
    // Cells are built once, so a later change of visibleCount or template has no effect on
    // existing ones. If none could be made, the next call tries again.
    if (!cells_.empty() || template_.is_null()) return;
    for (int k = 0; k < std::max(1, visibleCount); ++k) {
        std::string error;
        GameObject* go = ObjectTemplate::Instantiate(template_, &gameObject()->transform(), &error);
        CarouselItem* item = go ? go->GetComponent<CarouselItem>() : nullptr;
        if (!item) {
            Log::ErrorF("Carousel '{}': its cell template {}", gameObject()->name(),
                        go ? "has no carousel item component" : "failed: " + error);
            if (go) GameObject::Destroy(go);
            return;
        }
        cells_.push_back(item);
        item->OnCreate();
    }
}

void Carousel::SetDataCount(int count) {
    dataCount_ = std::max(0, count);
    EnsureCells();
    target_ = std::clamp(target_, 0.0f, std::max(0.0f, static_cast<float>(dataCount_ - 1)));
    position_ = std::clamp(position_, 0.0f, std::max(0.0f, static_cast<float>(dataCount_ - 1)));
    // Resetting to -1 makes Arrange call SetDataIndex for each shown cell even if its index is
    // unchanged, since the data behind it may differ. Overrides must accept -1 and pass the index
    // to the base.
    for (CarouselItem* c : cells_) c->SetDataIndex(-1);
    Arrange();
}

void Carousel::CenterOn(int index, bool immediate) {
    if (dataCount_ <= 0) return;
    target_ = static_cast<float>(std::clamp(index, 0, dataCount_ - 1));
    if (immediate) position_ = target_;
    Arrange();
}

void Carousel::SetCentre(int index) {
    if (index == centre_) return;
    // Stored before the event, so handlers already read the new centre.
    centre_ = index;
    onCenterChanged.Invoke(index);
}

void Carousel::Arrange() {
    EnsureCells();
    int nearest = dataCount_ > 0 ? std::clamp(Mathf::RoundToInt(position_), 0, dataCount_ - 1) : -1;
    int half = static_cast<int>(cells_.size()) / 2;
    for (size_t k = 0; k < cells_.size(); ++k) {
        CarouselItem* cell = cells_[k];
        // Each cell keeps a slot of data indices (index mod cell count) so cells move with the row.
        int slot = static_cast<int>(k);
        int base = nearest - half;
        // With 5 cells and nearest 3, base is 1: slots 1 to 4 show indices 1 to 4 and slot 0 shows
        // 5. At nearest 4 only slot 1 changes, from 1 to 6. The second modulo is needed because %
        // keeps a negative sign.
        int index = base + ((slot - base) % static_cast<int>(cells_.size()) + static_cast<int>(cells_.size())) %
                               static_cast<int>(cells_.size());
        bool show = nearest >= 0 && index >= 0 && index < dataCount_;
        cell->gameObject()->SetActive(show);
        if (!show) continue;
        if (cell->dataIndex() != index) cell->SetDataIndex(index);
        float distance = static_cast<float>(index) - position_;
        RectTransform* rt = RectTransform::Of(cell->gameObject());
        if (rt) rt->setAnchoredPosition({distance * cellWidth, 0});
        float s = Mathf::Lerp(centerScale, 1.0f, std::fabs(distance));
        cell->transform()->setLocalScale({s, s, 1});
    }
    if (nearest >= 0) SetCentre(nearest);
}

void Carousel::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void Carousel::OnDrag(PointerEventData& e) {
    if (!dragging_ || cellWidth <= 0.0f || dataCount_ <= 0) return;
    float scale = gameObject()->transform().lossyScale().x;
    // With cellWidth 200 and scale 2, a delta of 100 moves the row by 0.25. The limits allow half
    // a cell beyond either end, and the release brings it back.
    position_ = std::clamp(position_ - e.delta.x / (cellWidth * (scale > 0 ? scale : 1.0f)), -0.5f,
                           static_cast<float>(dataCount_) - 0.5f);
    Arrange();
}

void Carousel::OnEndDrag(PointerEventData&) {
    dragging_ = false;
    if (dataCount_ > 0) target_ = static_cast<float>(std::clamp(Mathf::RoundToInt(position_), 0, dataCount_ - 1));
}

void Carousel::LateUpdate() {
    if (dragging_ || position_ == target_) return;
    // Easing covers only part of the gap each frame, so the last 0.001 is jumped to make the
    // equality test above stop the work.
    position_ = std::fabs(position_ - target_) < 0.001f ? target_ : Mathf::Lerp(position_, target_, snapSpeed * Time::unscaledDeltaTime());
    Arrange();
}

void Carousel::ApplyProperties(const nlohmann::json& p) {
    if (auto it = p.find("visibleCount"); it != p.end()) visibleCount = it->get<int>();
    if (auto it = p.find("cellWidth"); it != p.end()) cellWidth = it->get<float>();
    if (auto it = p.find("centerScale"); it != p.end()) centerScale = it->get<float>();
    if (auto it = p.find("cell"); it != p.end()) template_ = *it;
}

} // namespace Engine::UI
