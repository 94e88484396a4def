/*
 * Shows the talents gained during a fight: a panel that draws new ones, a popup for the talent
 * just drawn and a scrolling list of those owned. The manager from Screens::FightTalents() holds
 * the real state, and the views take copies of its list and fetch them again on refresh. Drawing a
 * talent opens the popup with the talent's id as user data. In the list, a form fills rows of
 * slots on demand, and a tapped slot finds that form to show its effect text and clear its new
 * mark.
 */
#include "meta/screens/talents/FightTalentScreens.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_FightTalent.h"
#include "meta/controllers/talents/GamePlayTalentMgr.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/talents/TalentTexts.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

namespace {

using Engine::UI::Text;

// Null when the table has no such id; callers test for it before painting.
const DataTable_FightTalent* FightTalentRow(int id) {
    return Tools::GetDataTableRow<DataTable_FightTalent>(Game::DataTable, id);
}

void ShowName(Engine::GameObject* root, const char* node, const DataTable_FightTalent& row) {
    const std::string name = LocalizationExtension::GetInfoById(row.Name());
    Screens::SetText(Screens::NodeComponent<Text>(root, node), name);
    // An empty name gives an empty letter, as substr accepts a start equal to the length.
    Screens::SetText(Screens::NodeComponent<Text>(root, "Letter"), name.substr(0, 1));
}

} // namespace

void FightTalentView::StartRandom() {
    GamePlayTalentMgr* talents = Screens::FightTalents();
    Framework::UIComponent* ui = Screens::UI();
    if (!talents) return;
    // The draw takes place even without a UI component; only the popup is left out. An id of 0
    // means nothing was drawn, so no popup opens.
    if (const int id = talents->DrawNextTalent(); id != 0 && ui) UIExtension::OpenUIForm(*ui, UIFormId::TalentGetForm, id);
    RefreshData();
}

void FightTalentView::OpenBag() {
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::TalentRandomDetailForm);
}

void FightTalentView::RefreshData() {
    GamePlayTalentMgr* talents = Screens::FightTalents();
    auto* carousel = Screens::NodeComponent<Engine::UI::Carousel>(gameObject(), "Content");
    if (!carousel || !talents) return;
    carousel->SetDataCount(static_cast<int>(talents->GetTalentList().size()));
    // Each cell gets its own index again to force a repaint. This covers a draw that raises the
    // level of an owned talent and leaves the count unchanged.
    for (Engine::UI::CarouselItem* cell : carousel->cells()) cell->SetDataIndex(cell->dataIndex());
}

void FightTalentItem::SetDataIndex(int index) {
    CarouselItem::SetDataIndex(index);
    // Written first as a fallback. It stays when the index is outside the list or the talent has
    // no row: with two talents, index 2 reads "index-2".
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_TalentName"), fmt::format("index-{0}", index));
    GamePlayTalentMgr* talents = Screens::FightTalents();
    // Without a manager the list is empty, so the range check below ends the call.
    const auto owned = talents ? talents->GetTalentList() : std::vector<GamePlayTalent>{};
    if (index < 0 || index >= static_cast<int>(owned.size())) return;
    const GamePlayTalent& talent = owned[static_cast<size_t>(index)];
    if (const auto* row = FightTalentRow(talent.TalentID)) ShowName(gameObject(), "Text_TalentName", *row);
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_Level"), fmt::format("Lv{0}", talent.Level));
}

void TalentGetForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null for another type instead of throwing, and the
    // earlier id is then kept.
    if (const int* id = std::any_cast<int>(&userData)) talentId_ = *id;
    ShowTalentItem();
}

// Handles three kinds of talent: without buffs (description only), with one buff per level, and
// with a single buff that grows with each level.
void TalentGetForm::ShowTalentItem() {
    Engine::GameObject* root = gameObject();
    const DataTable_FightTalent* row = FightTalentRow(talentId_);
    GamePlayTalentMgr* talents = Screens::FightTalents();
    if (!row || !talents) return;
    ShowName(root, "Text_Talent_Name", *row);
    const GamePlayTalent* owned = talents->Find(talentId_);
    // This is the level after the draw, so the "before" value belongs to level - 1.
    const int level = owned ? owned->Level : 0;
    auto* before = Screens::NodeComponent<Text>(root, "Text_LastNum");
    auto* after = Screens::NodeComponent<Text>(root, "Text_NextNum");
    auto* info = Screens::NodeComponent<Text>(root, "Text_Info");
    const auto& buffs = row->BuffId();
    const bool hasBuff = !buffs.empty();
    // The two numbers and the arrow between them make sense only for a talent with a buff, so they
    // are switched together.
    Screens::SetActive(before ? before->gameObject() : nullptr, hasBuff);
    Screens::SetActive(after ? after->gameObject() : nullptr, hasBuff);
    Screens::SetActive(Screens::Node(root, "Image_Arrow"), hasBuff);
    if (!hasBuff) {
        Screens::SetText(info, LocalizationExtension::GetInfoById(row->Describe()));
        return;
    }
    // Writes the value of one buff entry. An index outside the list, or an entry without a value,
    // leaves the text as it was.
    const auto entryText = [&](int index, Text* text) {
        if (index < 0 || index >= static_cast<int>(buffs.size())) return;
        if (auto value = Screens::ValueBuffOfAttr(buffs[static_cast<size_t>(index)]))
            Screens::SetText(text, Screens::SignedValueText(value->value, value->percent));
    };
    // A total level other than -1 means the list holds one buff per level, with level n at index n
    // - 1. Level 3 compares entry 1 with entry 2; level 1 has no earlier entry and starts from
    // "0".
    if (row->TotalLevel() != -1) {
        if (level == 1) Screens::SetText(before, "0");
        else entryText(level - 2, before);
        entryText(level - 1, after);
        return;
    }
    // With -1 the first buff is multiplied by the level: a value of 5 at level 3 goes from 10 to
    // 15, at level 1 from 0 to 5.
    Screens::SetText(info, Screens::AttrDesc(buffs[0]));
    if (auto value = Screens::ValueBuffOfAttr(buffs[0])) {
        Screens::SetText(before, Screens::SignedValueText(value->value * static_cast<float>(level - 1), value->percent));
        Screens::SetText(after, Screens::SignedValueText(value->value * static_cast<float>(level), value->percent));
    }
}

int TalentRandomDetailForm::RowsFor(size_t talents) {
    // Rounds up, so a partly filled row counts: 7 talents give 9 / 3 = 3 rows, 6 give 8 / 3 = 2,
    // and none give 0.
    return static_cast<int>((talents + kItemCountPerRow - 1) / kItemCountPerRow);
}

int TalentRandomDetailForm::rowCount() const { return loopList_ ? loopList_->itemTotalCount() : 0; }

void TalentRandomDetailForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    loopList_ = Screens::NodeComponent<Engine::UI::LoopListView>(root, "TalentList");
    itemPropContent_ = Screens::Node(root, "ItemPropContent");
    // The data and its count must be in place before InitListView, because the row callback reads
    // both.
    if (GamePlayTalentMgr* talents = Screens::FightTalents()) talentData_ = talents->GetTalentList();
    listItemTotalCount_ = static_cast<int>(talentData_.size());
    if (loopList_)
        loopList_->InitListView(RowsFor(talentData_.size()),
                                [this](Engine::UI::LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
}

// Takes the talents gained since the form was created. The count and the number of rows are
// updated before the refresh, so rows are filled against the new total.
void TalentRandomDetailForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (GamePlayTalentMgr* talents = Screens::FightTalents()) talentData_ = talents->GetTalentList();
    listItemTotalCount_ = static_cast<int>(talentData_.size());
    if (loopList_) loopList_->SetListItemCount(RowsFor(talentData_.size()), false);
    RefreshList();
    Screens::SetActive(itemPropContent_, false);
}

// Refreshes the contents of the rows but neither the count nor the number of rows; that suits a
// changed flag or level, while OnOpen takes care of new talents.
void TalentRandomDetailForm::RefreshList() {
    if (GamePlayTalentMgr* talents = Screens::FightTalents()) talentData_ = talents->GetTalentList();
    if (loopList_) loopList_->RefreshAllShownItem();
}

// Called by the list to supply the row at an index. A negative index has no row.
Engine::UI::LoopListViewItem* TalentRandomDetailForm::OnGetItemByIndex(Engine::UI::LoopListView& list, int index) {
    if (index < 0) return nullptr;
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("TalentRow");
    auto* row = item ? item->gameObject()->GetComponent<TalentRowItem>() : nullptr;
    // Without the row component the item goes back unfilled, or null if the list gave none.
    if (!row) return item;
    item->gameObject()->setName("Row" + std::to_string(index));
    const std::vector<TalentItemNew*> slots = row->items();
    for (size_t j = 0; j < slots.size(); ++j) {
        // Position in the flat list: row 2, slot 1 is 2 * 3 + 1 = 7. With seven talents, that row
        // shows only slot 0.
        const size_t at = static_cast<size_t>(index) * kItemCountPerRow + j;
        // Both limits are tested because RefreshList can replace talentData_ without touching the
        // count.
        const bool shown = at < static_cast<size_t>(listItemTotalCount_) && at < talentData_.size();
        slots[j]->gameObject()->SetActive(shown);
        if (shown) slots[j]->ShowItemData(talentData_[at]);
    }
    return item;
}

// Places the bubble slightly above the tapped slot, then shows it with the given text.
void TalentRandomDetailForm::ShowItemProp(TalentItemNew& item, const std::string& content) {
    if (!itemPropContent_) return;
    Engine::Transform& bubble = itemPropContent_->transform();
    Engine::Vector3 at = item.gameObject()->transform().position();
    at.y += 13.0f;
    bubble.setPosition(at);
    itemPropContent_->SetActive(true);
    Screens::SetText(Screens::NodeComponent<Text>(itemPropContent_, "Talent_Detail"), content);
}

// The bubble is placed once, at the tap, and does not follow the slot, so scrolling hides it.
void TalentRandomDetailForm::OnDrag() { Screens::SetActive(itemPropContent_, false); }

// Keeps a copy of the talent and prepares the effect text now, so that ShowProp only has to pass
// it on.
void TalentItemNew::ShowItemData(const GamePlayTalent& talent) {
    talent_ = talent;
    // Cleared first so that a talent without a row does not keep the effect text of the slot's
    // previous one.
    detailContent_.clear();
    Engine::GameObject* root = gameObject();
    const DataTable_FightTalent* row = FightTalentRow(talent.TalentID);
    if (!row) return;
    ShowName(root, "Talent_Name", *row);
    Screens::SetActive(Screens::Node(root, "Notify_New_s"), talent.isNew);
    Screens::SetText(Screens::NodeComponent<Text>(root, "Talent_Level"), fmt::format("Lv{0}", talent.Level));
    // A description in the table wins; only without one is the text built from the buff.
    if (row->Describe() != 0) {
        detailContent_ = LocalizationExtension::GetInfoById(row->Describe());
        return;
    }
    GamePlayTalentMgr* talents = Screens::FightTalents();
    const int attr = talents ? talents->GetBuffId(talent) : 0;
    detailContent_ = Screens::AttrDesc(attr);
    // A percentage gets the signed form, a plain value is appended as the bare number.
    if (auto value = Screens::ValueBuffOfAttr(attr))
        detailContent_ += value->percent ? Screens::SignedValueText(value->value, true) : fmt::format("{}", value->value);
}

// Finds the open list form by its id each time, so the slot holds no link to it, and does nothing
// when that form is not there.
void TalentItemNew::ShowProp() {
    Framework::UIComponent* ui = Screens::UI();
    auto* form = ui ? dynamic_cast<TalentRandomDetailForm*>(UIExtension::GetUIForm(*ui, UIFormId::TalentRandomDetailForm)) : nullptr;
    if (!form) return;
    // Comes before the refresh below, which fills the rows again and with them rewrites
    // detailContent_.
    form->ShowItemProp(*this, detailContent_);
    GamePlayTalentMgr* talents = Screens::FightTalents();
    // talent_ is only a copy, so the new mark has to be cleared on the manager's own entry.
    GamePlayTalent* owned = talents ? talents->Find(talent_.TalentID) : nullptr;
    // Only the first tap on a new talent clears the mark and refreshes the list; later taps just
    // show the bubble.
    if (owned && owned->isNew) {
        talents->SetIsNew(*owned, false);
        form->RefreshList();
    }
}

// The result's order is the slot order used by OnGetItemByIndex. Slots hidden there must still be
// found here, or a row could not show them again.
std::vector<TalentItemNew*> TalentRowItem::items() {
    std::vector<TalentItemNew*> found;
    gameObject()->GetComponentsInChildren(found, true);
    return found;
}

} // namespace Kestrune
