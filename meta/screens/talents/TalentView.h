#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
}

namespace Kestrune {

class DataTable_TalentPage;

// Fired when the player starts dragging the page list.
struct OnTalentDragEventArgs : Framework::GameEventArgsOf<OnTalentDragEventArgs> {
    static OnTalentDragEventArgs* Create() { return Acquire(); }
};

// The talent pages, one list item each after a blank first item: passed pages show activated, later ones
// locked; on the current page the page talents are bought with coins and, once all are at the page's cap,
// the main talent with talent stones. Every purchase goes through a confirm dialog and the talent
// controller, which pays before it raises a level.
class TalentView final : public Engine::Component {
public:
    static TalentView* Instance() { return instance_; }

    void BackToCurrent();
    void SetToggleOff();
    void OnClose();
    // Redraws the shown pages.
    void RefreshShown();

    bool isUnlocked() const { return mIsUnlock; }
    int itemCount() const;
    Engine::UI::LoopListView* list() const { return loopList_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::UI::LoopListViewItem* OnGetItemByIndex(Engine::UI::LoopListView& list, int index);
    void RefreshUnlock();
    void OnTalentChanged(const void* sender, Framework::GameEventArgs& e);
    void OnModuleUnlocked(const void* sender, Framework::GameEventArgs& e);
    void OnItemChanged(const void* sender, Framework::GameEventArgs& e);
    void Listen(bool on);

    static TalentView* instance_;
    Engine::UI::LoopListView* loopList_ = nullptr;
    std::vector<const DataTable_TalentPage*> dataList_;
    bool mIsUnlock = false;
    bool subscribed_ = false;
};

class TalentItem;

// One page: its number, main talent and up to four page talents in two rows.
class TalentPageItem final : public Engine::Component {
public:
    static constexpr float height1 = 410.0f, height2 = 865.0f, height3 = 1101.0f;

    void ShowItemView(const DataTable_TalentPage& row);
    void ShowMainBubble(bool isOn);
    void ToggleMainBubble();
    void UpdateMain();
    void UpGradeChildTalent();
    bool GetCanUpgrade(bool checkCost) const;
    const DataTable_TalentPage* data() const { return mData_; }

private:
    void ShowState();
    std::vector<TalentItem*> Slots() const;

    const DataTable_TalentPage* mData_ = nullptr;
    int upCost_ = 0;
    bool isCurrent_ = false;
    int shownTalents_ = 0;
};

// One page talent: level over cap, effect, coin price and its upgrade control.
class TalentItem final : public Engine::Component {
public:
    void SetItemData(int itemIndex, int pageId);
    void ShowBubble(bool isOn);
    void ToggleBubble();
    void UpgradeTalentOnClick();

    bool isMaxLevel() const { return isMaxLevel_; }
    int costNum() const { return costNum_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnUpdateTalentItem(const void* sender, Framework::GameEventArgs& e);

    int costNum_ = 0;
    bool isMaxLevel_ = false;
    int index_ = 0;
    bool isCurrent_ = false;
    int mPageIndex_ = 0;
    int talentId_ = 0;
    bool subscribed_ = false;
};

} // namespace Kestrune
