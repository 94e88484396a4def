#pragma once

#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "data/save/records/MetaRecords.h"
#include "platform/engine/ui/Carousel.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
}

namespace Kestrune {

// The in-fight talent panel: Start draws the next talent for free, Bag lists the owned talents, Skip does
// nothing; its carousel shows the owned talents.
class FightTalentView final : public Engine::Component {
public:
    void StartRandom();
    void OpenBag();
    void SkipRandom() {}
    // The carousel gets one cell per owned talent.
    void RefreshData();

protected:
    void Start() override { RefreshData(); }
};

// A carousel cell: the name of the owned talent at its data index, "index-N" past the list.
class FightTalentItem final : public Engine::UI::CarouselItem {
public:
    void SetDataIndex(int index) override;
};

// Shows the talent just drawn with its value before and after the new level. The user data is its id.
class TalentGetForm final : public UGuiForm {
public:
    void ShowTalentItem();
    int talentId() const { return talentId_; }

protected:
    void OnOpen(const std::any& userData) override;

private:
    int talentId_ = 0;
};

class TalentItemNew;

// The owned in-fight talents, three to a row, with a bubble that tells a tapped talent's effect.
class TalentRandomDetailForm final : public UGuiForm {
public:
    static constexpr int kItemCountPerRow = 3;

    void RefreshList();
    void ShowItemProp(TalentItemNew& item, const std::string& content);
    void OnDrag();
    int rowCount() const;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    Engine::UI::LoopListViewItem* OnGetItemByIndex(Engine::UI::LoopListView& list, int index);
    static int RowsFor(size_t talents);

    Engine::UI::LoopListView* loopList_ = nullptr;
    Engine::GameObject* itemPropContent_ = nullptr;
    std::vector<GamePlayTalent> talentData_;
    int listItemTotalCount_ = 0;
};

// One owned talent in a row: frame, icon, name, level, new badge; a tap shows its effect.
class TalentItemNew final : public Engine::Component {
public:
    void ShowItemData(const GamePlayTalent& talent);
    void ShowProp();
    const std::string& detailContent() const { return detailContent_; }

private:
    std::string detailContent_;
    GamePlayTalent talent_;
};

// A row of the detail list: its three talent slots are the TalentItemNew children, in order.
class TalentRowItem final : public Engine::Component {
public:
    std::vector<TalentItemNew*> items();
};

} // namespace Kestrune
