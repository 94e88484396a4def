#pragma once

#include <vector>

#include "app/ui/UGuiForm.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
}

namespace Kestrune {

class DataTable_ThirdTalent;
class TatiTanCellItem;
struct TaiTanTalentData;

// The main chain of the titan talent tree, one cell per talent with its attached extension talent, and the
// overview of what the fully levelled talents add up to.
class TalentLineForm final : public UGuiForm {
public:
    void RefreshButton();
    // Hides the purchase pop-up.
    void OnValueChange();
    void ShowTotalTailentShow();
    // The pop-up's buy control: one level of the talent last clicked.
    void BuyInPopup();
    void SetPopupCell(TatiTanCellItem* cell) { popupCell_ = cell; }

    Engine::GameObject* popRoot() const { return talent_Pop_Root; }
    int listCount() const { return listCount_; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    Engine::UI::LoopListViewItem* OnGetItemByIndex(Engine::UI::LoopListView& list, int index);

    Engine::UI::LoopListView* mLoopListView = nullptr;
    std::vector<const DataTable_ThirdTalent*> rows_;
    int listCount_ = 30;
    Engine::GameObject* talent_Pop_Root = nullptr;
    TatiTanCellItem* popupCell_ = nullptr;
};

// One main-chain talent and, when one is attached at its order, the extension talent; a tap opens the
// pop-up through which a level is bought.
class TatiTanCellItem final : public Engine::Component {
public:
    static constexpr int kMain = 1, kExtension = 2;

    void SetItemData(const DataTable_ThirdTalent& row, int itemIndex);
    void ClickSelf();
    void ClickBigerSelf();
    void ClickButton();
    void RefreshStatues();

    TalentLineForm* talentLineForm = nullptr;
    int clickType() const { return clickType_; }

protected:
    void Update() override;

private:
    void ShowPopup(const DataTable_ThirdTalent& row, int type, bool open);
    void SetText_Cobtanct(const DataTable_ThirdTalent& row);
    void ShowLook(const char* icon, bool bought);

    const DataTable_ThirdTalent* row_ = nullptr;
    const DataTable_ThirdTalent* extension_ = nullptr;
    int mItemDataIndex = -1;
    int clickType_ = 0;
};

// The summed effects of the main-chain talents at their top level, one line per effect.
class TotalTalentsShowForm final : public UGuiForm {
protected:
    void OnOpen(const std::any& userData) override;
};

} // namespace Kestrune
