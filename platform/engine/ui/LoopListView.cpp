/*
 * Shows a long list with few row objects: a callback supplies the rows that overlap the scroll
 * view, and rows that leave it are pooled. Count changes, refreshes, jumps and the per-frame call
 * lead to UpdateListView, which recycles, asks for missing rows, corrects their sizes and places
 * them. Row sizes begin as estimates in sizes_, and Layout turns them into starts_ and the content
 * length while startsDirty_ is set. Code that changes sizes_ must therefore set that flag before
 * starts_ is read again. Nothing is shown until InitListView has stored a provider.
 */
#include "platform/engine/ui/LoopListView.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace Engine::UI {

ScrollRect* LoopListView::scrollRect() const { return gameObject()->GetComponent<ScrollRect>(); }

RectTransform* LoopListView::content() const {
    ScrollRect* s = scrollRect();
    return s ? s->content() : nullptr;
}

void LoopListView::AddTemplate(std::string name, nlohmann::json description) {
    templates_.insert_or_assign(std::move(name), std::move(description));
}

void LoopListView::InitListView(int itemCount, ItemProvider provider) {
    provider_ = std::move(provider);
    if (RectTransform* c = content()) {
        // Anchors and pivot sit on the edge where row 0 begins, so a change of length moves only
        // the far edge. scrollOffset and Place measure from that edge.
        if (arrangement == Arrangement::TopToBottom) {
            c->setAnchors({0, 1}, {1, 1});
            c->setPivot({0.5f, 1});
        } else {
            c->setAnchors({0, 0}, {0, 1});
            c->setPivot({0, 0.5f});
        }
    }
    SetListItemCount(itemCount, true);
}

void LoopListView::SetListItemCount(int itemCount, bool resetPosition) {
    itemCount = std::max(0, itemCount);
    // Rows that survive the change keep their measured size; added ones count as default-sized
    // until they are shown and measured.
    sizes_.resize(static_cast<size_t>(itemCount), defaultSize_);
    startsDirty_ = true;
    // The position is reset before the refresh, so the provider is asked for the rows at the new
    // position and not at the old one.
    if (resetPosition)
        if (RectTransform* c = content()) c->setAnchoredPosition({0, 0});
    RefreshAllShownItem();
}

LoopListViewItem* LoopListView::NewListViewItem(std::string_view templateName) {
    // The row recycled last is reused first. It still carries the contents of its previous use, so
    // the provider has to fill it again.
    auto& pooled = pool_[std::string(templateName)];
    if (!pooled.empty()) {
        LoopListViewItem* item = pooled.back();
        pooled.pop_back();
        item->gameObject()->SetActive(true);
        return item;
    }
    auto t = templates_.find(templateName);
    RectTransform* c = content();
    if (t == templates_.end() || !c) {
        Log::ErrorF("LoopListView '{}' has no item template '{}'", gameObject()->name(), templateName);
        return nullptr;
    }
    std::string error;
    GameObject* go = ObjectTemplate::Instantiate(t->second, &c->gameObject()->transform(), &error);
    if (!go) {
        Log::ErrorF("LoopListView '{}' item template '{}': {}", gameObject()->name(), templateName, error);
        return nullptr;
    }
    if (!RectTransform::Of(go)) go->AddComponent<RectTransform>();
    auto* item = go->GetComponent<LoopListViewItem>();
    if (!item) item = go->AddComponent<LoopListViewItem>();
    // Recycle files the row under this name, which brings it back to the pool this method takes it
    // from.
    item->templateName_ = std::string(templateName);
    item->parent_ = this;
    ++created_;
    return item;
}

// Hides the row but keeps the object for reuse. The entry in shown_ stays, so callers must remove
// it themselves.
void LoopListView::Recycle(LoopListViewItem* item) {
    item->itemIndex_ = -1;
    item->gameObject()->SetActive(false);
    pool_[item->templateName_].push_back(item);
}

void LoopListView::RefreshAllShownItem() {
    for (auto& [index, item] : shown_) Recycle(item);
    shown_.clear();
    UpdateListView();
}

// A row out of view needs no work, since the provider is asked afresh when it scrolls in. For a
// shown row, removing the entry makes UpdateListView treat the index as missing.
void LoopListView::RefreshItemByItemIndex(int index) {
    auto it = shown_.find(index);
    if (it == shown_.end()) return;
    Recycle(it->second);
    shown_.erase(it);
    UpdateListView();
}

LoopListViewItem* LoopListView::GetShownItemByItemIndex(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second;
}

float LoopListView::viewLength() const {
    ScrollRect* s = scrollRect();
    Rect view = s ? s->viewBounds() : Rect{};
    return arrangement == Arrangement::TopToBottom ? view.height : view.width;
}

// Distance scrolled from the list start. Content moves up (y grows) or left (x falls) to reveal
// later rows, hence the flipped sign for x. It is negative while the content is pulled past its
// start.
float LoopListView::scrollOffset() const {
    RectTransform* c = content();
    if (!c) return 0.0f;
    Vector2 p = c->anchoredPosition();
    return arrangement == Arrangement::TopToBottom ? p.y : -p.x;
}

void LoopListView::Layout() {
    if (!startsDirty_) return;
    startsDirty_ = false;
    starts_.resize(sizes_.size());
    float pos = 0.0f;
    for (size_t i = 0; i < sizes_.size(); ++i) {
        starts_[i] = pos;
        pos += sizes_[i] + itemPadding;
    }
    // Padding lies only between rows, so the last one is taken off: three rows of 100 with padding
    // 10 start at 0, 110 and 220 and give a total of 320.
    float total = sizes_.empty() ? 0.0f : pos - itemPadding;
    if (RectTransform* c = content())
        c->SetSizeWithCurrentAnchors(arrangement == Arrangement::TopToBottom ? Axis::Vertical : Axis::Horizontal, total);
}

// Converts the row's start into a pivot position. With start 110, size 100 and pivot 0.5 the row
// lands at y -160 in a vertical list or x 160 in a horizontal one.
void LoopListView::Place(LoopListViewItem& item, int index) {
    RectTransform& rt = *RectTransform::Of(item.gameObject());
    float start = starts_[static_cast<size_t>(index)];
    float size = sizes_[static_cast<size_t>(index)];
    Vector2 pivot = rt.pivot();
    if (arrangement == Arrangement::TopToBottom) {
        rt.setAnchors({0.5f, 1}, {0.5f, 1});
        rt.setAnchoredPosition({0, -(start + size * (1.0f - pivot.y))});
    } else {
        rt.setAnchors({0, 0.5f}, {0, 0.5f});
        rt.setAnchoredPosition({start + size * pivot.x, 0});
    }
}

void LoopListView::UpdateListView() {
    if (!provider_ || !content()) return;
    Layout();
    float from = scrollOffset(), to = from + viewLength();
    int count = itemTotalCount();
    auto visible = [&](int i) {
        float s = starts_[static_cast<size_t>(i)];
        return s + sizes_[static_cast<size_t>(i)] > from && s < to;
    };
    for (auto it = shown_.begin(); it != shown_.end();) {
        // The count test must come first, because visible() indexes the arrays, which may have
        // shrunk. Recycling before the loop below lets freed rows be reused in the same pass.
        if (it->first >= count || !visible(it->first)) {
            Recycle(it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    // Finds the last row starting at or before the view edge. With starts 0, 110, 220, 330 and an
    // offset of 250 this is row 2; before the list start it is -1, which the loop raises to 0.
    int first = static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), from) - starts_.begin()) - 1;
    for (int i = std::max(0, first); i < count && starts_[static_cast<size_t>(i)] < to; ++i) {
        if (!visible(i) || shown_.count(i)) continue;
        LoopListViewItem* item = provider_(*this, i);
        // An index without a row is not recorded, so the provider is asked for it again on the
        // next update.
        if (!item) continue;
        item->itemIndex_ = i;
        shown_[i] = item;
        Vector2 size = RectTransform::Of(item->gameObject())->size();
        float measured = arrangement == Arrangement::TopToBottom ? size.y : size.x;
        // The real size replaces the estimate, and the immediate Layout shifts later starts so
        // that the loop condition tests the next row correctly. A measured size of zero leaves the
        // estimate in place.
        if (measured > 0.0f && measured != sizes_[static_cast<size_t>(i)]) {
            sizes_[static_cast<size_t>(i)] = measured;
            startsDirty_ = true;
            Layout();
        }
    }
    // Placement waits until all sizes are known, as measuring one row can move the rows after it.
    for (auto& [index, item] : shown_) Place(*item, index);
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
    RectTransform* c = content();
    if (!c || sizes_.empty()) return;
    Layout();
    index = std::clamp(index, 0, itemTotalCount() - 1);
    float total = starts_.back() + sizes_.back();
    // Keeps the view within the list. With ten rows of 100, padding 10 and a view of 300, row 5
    // gives 550, while row 9 at 990 is held to 790. The inner max keeps the upper bound valid when
    // the list is shorter than the view.
    float pos = std::clamp(starts_[static_cast<size_t>(index)] - offset, 0.0f, std::max(0.0f, total - viewLength()));
    if (ScrollRect* s = scrollRect()) s->StopMovement();
    c->setAnchoredPosition(arrangement == Arrangement::TopToBottom ? Vector2{0, pos} : Vector2{-pos, 0});
    UpdateListView();
}

void LoopListView::ApplyProperties(const nlohmann::json& p) {
    if (auto it = p.find("arrangement"); it != p.end())
        arrangement = it->get<std::string>() == "LeftToRight" ? Arrangement::LeftToRight : Arrangement::TopToBottom;
    if (auto it = p.find("itemPadding"); it != p.end()) itemPadding = it->get<float>();
    if (auto it = p.find("defaultItemSize"); it != p.end()) defaultSize_ = it->get<float>();
    if (auto it = p.find("templates"); it != p.end()) {
        if (!it->is_object()) throw std::runtime_error("property 'templates' needs an object of item templates");
        for (auto& [name, description] : it->items()) AddTemplate(name, description);
    }
}

} // namespace Engine::UI
