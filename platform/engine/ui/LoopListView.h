#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/Component.h"

namespace Engine::UI {

class LoopListView;
class RectTransform;
class ScrollRect;

// The component on the root of every item a recycling list makes.
class LoopListViewItem final : public Component {
public:
    int itemIndex() const { return itemIndex_; }
    const std::string& templateName() const { return templateName_; }
    LoopListView* parentListView() const { return parent_; }

private:
    friend class LoopListView;
    int itemIndex_ = -1;
    std::string templateName_;
    LoopListView* parent_ = nullptr;
};

// A scroll list over many rows that keeps only the rows in view: a row is asked from the item provider when
// it comes into view and goes back to the pool of its template when it leaves. Rows may come from several
// named templates and may differ in size. Lives on the object of a ScrollRect whose content holds the rows.
class LoopListView final : public Component {
public:
    enum class Arrangement { TopToBottom, LeftToRight };
    // Returns the row for an index (usually from NewListViewItem), or nullptr for none.
    using ItemProvider = std::function<LoopListViewItem*(LoopListView& list, int index)>;

    Arrangement arrangement = Arrangement::TopToBottom;
    float itemPadding = 0.0f;

    void AddTemplate(std::string name, nlohmann::json description);
    void InitListView(int itemCount, ItemProvider provider);
    void SetListItemCount(int itemCount, bool resetPosition = true);
    // A free row of the template (reused when one is pooled); nullptr for an unknown template.
    LoopListViewItem* NewListViewItem(std::string_view templateName);
    void RefreshAllShownItem();
    void RefreshItemByItemIndex(int index);
    // Scrolls so that the row starts `offset` units below the top (right of the left) edge of the view.
    void MovePanelToItemIndex(int index, float offset = 0.0f);
    LoopListViewItem* GetShownItemByItemIndex(int index) const;
    int itemTotalCount() const { return static_cast<int>(sizes_.size()); }
    int shownItemCount() const { return static_cast<int>(shown_.size()); }
    // Rows made so far (shown and pooled): stays small however long the list is.
    int createdItemCount() const { return created_; }
    ScrollRect* scrollRect() const;

    // Shows and hides rows for the current scroll position (runs every frame).
    void UpdateListView();
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void LateUpdate() override { UpdateListView(); }

private:
    RectTransform* content() const;
    float viewLength() const;
    float scrollOffset() const;
    void Recycle(LoopListViewItem* item);
    void Place(LoopListViewItem& item, int index);
    void Layout();

    std::map<std::string, nlohmann::json, std::less<>> templates_;
    std::map<std::string, std::vector<LoopListViewItem*>, std::less<>> pool_;
    std::map<int, LoopListViewItem*> shown_;
    ItemProvider provider_;
    std::vector<float> sizes_;
    std::vector<float> starts_;
    float defaultSize_ = 100.0f;
    bool startsDirty_ = true;
    int created_ = 0;
};

} // namespace Engine::UI
