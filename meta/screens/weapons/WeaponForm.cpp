/*
 * Drives the weapon screen's talent list and the steps that put a picked weapon into a slot.
 * OnInit finds the nodes and ties the list to the save record's own weapon vector, which SortList
 * reorders in place and OnGetItemByIndex turns into rows. While the form is open, OnWeaponReady
 * stores the pick in selectData and opens the ready area, and OnWeaponUp equips it in the tapped
 * slot and closes the area. RefreshView shows or hides the top cards and shifts the layout from
 * positions saved in OnInit.
 */
#include "meta/screens/weapons/WeaponForm.h"

#include <algorithm>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "common/utility/DataTableRow.h"
#include "data/save/SaveDataComponent.h"
#include "data/tables/DataTable_Equip.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/ScreenEvents.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "meta/screens/weapons/WeaponTalentItem.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

// The list grows upwards by the top row's height less this when the top row is hidden.
constexpr float kTopRowOverlap = 150.0f;

// OnOpen calls this with true and OnClose with false, so the same handlers go on and off together;
// a handler added here is covered both ways.
void ListenAll(WeaponForm* form, bool on) {
    Screens::Listen<&WeaponForm::OnRefreshedWeaponTalent>(form, OnWeaponTalentChanged::EventId(), on);
    Screens::Listen<&WeaponForm::OnWeaponReady>(form, OnWeaponTalentReady::EventId(), on);
    Screens::Listen<&WeaponForm::OnWeaponUp>(form, OnWeaponTalentUp::EventId(), on);
    Screens::Listen<&WeaponForm::OnShowWeaponTips>(form, OnWeaponShowTipsArgs::EventId(), on);
}

// A missing node, or one without a RectTransform, counts as height 0, so RefreshView can add up
// heights without checks.
float HeightOf(Engine::GameObject* node) {
    auto* rect = node ? Engine::UI::RectTransform::Of(node) : nullptr;
    return rect ? rect->rect().height : 0.0f;
}

// The weapon as analytics name it: its skill group and level.
Plovy::Analytics::WeaponItemData Traced(const WeaponItemData& weapon) {
    const auto* row = Tools::GetDataTableRow<DataTable_Equip>(Game::DataTable, weapon.Id);
    return {row ? row->SkillGroup() : 0, weapon.level};
}

// The top cards' animator states while a picked weapon waits for a slot and once the pick stops.
constexpr const char* kPickWaiting = "Skill_Default";
constexpr const char* kPickStopped = "Skill_Shake";

} // namespace

void WeaponForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    mUpArea = Screens::Node(root, "UpArea");
    mAbility = Screens::Node(root, "Ability");
    mScrollList = Screens::NodeComponent<Engine::UI::LoopListView>(root, "ScrollList");
    mReadyUpArea = Screens::Node(root, "ReadyUpArea");
    mScrollArea = Screens::Node(root, "ScrollArea");
    mReadyUpWeaponItem = Screens::NodeComponent<WeaponTalentItem>(root, "ReadyUpWeaponItem");
    weaponTips = Screens::NodeComponent<WeaponTips>(root, "RewardTips");
    mDownRewardTips = Screens::NodeComponent<WeaponTips>(root, "DownRewardTips");
    mHelmet = Screens::Node(root, "Helmet");
    if (mAbility) mAbility->GetComponentsInChildren(weaponCardItems, true);
    // The starting offset and helmet position are saved once, before RefreshView moves anything;
    // later shifts are counted from them.
    if (auto* area = mScrollArea ? Engine::UI::RectTransform::Of(mScrollArea) : nullptr) mScrollAreaRect = area->offsetMax();
    if (auto* helmet = mHelmet ? Engine::UI::RectTransform::Of(mHelmet) : nullptr) mHelmetPos = helmet->anchoredPosition();
    InitLoopList();
}

// The pointer leads into the save record itself, so rows read the current data and sorting
// reorders the saved weapons. Without save data it stays null, SortList returns and the list gets
// zero rows.
void WeaponForm::InitLoopList() {
    weaponTalentDataList = Game::SaveData ? &Game::SaveData->GetData<WeaponData>()->weaponTalentList : nullptr;
    SortList();
    if (mScrollList)
        mScrollList->InitListView(ItemCount(), [this](Engine::UI::LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
}

// The stable sort keeps weapons that Less does not tell apart in their old order, so their rows
// don't swap places between openings. An index into the record may name another weapon after a
// sort.
void WeaponForm::SortList() {
    WeaponCtrl* weapons = Screens::Weapons();
    if (!weaponTalentDataList || !weapons) return;
    std::stable_sort(weaponTalentDataList->begin(), weaponTalentDataList->end(),
                     [weapons](const WeaponItemData& a, const WeaponItemData& b) { return weapons->Less(a, b); });
}

// Counts one more than the weapons, for the empty row that ends the list: 12 weapons give 13 rows,
// and index 12 is the empty one. Without save data there are no rows at all.
int WeaponForm::ItemCount() const { return weaponTalentDataList ? static_cast<int>(weaponTalentDataList->size()) + 1 : 0; }

void WeaponForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ListenAll(this, true);
    // A pick left waiting when the form closed is dropped with its highlights.
    if (mReadyUpArea && mReadyUpArea->activeSelf()) Screens::PlayState(mAbility, kPickStopped);
    // Has to follow the activeSelf check above, which would otherwise find the area already
    // hidden.
    ShowReadyArea(false);
    RefreshView();
    SortList();
    if (mScrollList) {
        mScrollList->SetListItemCount(ItemCount(), true);
        mScrollList->RefreshAllShownItem();
    }
}

void WeaponForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    if (WeaponCtrl* weapons = Screens::Weapons()) weapons->SyncWeaponTalent();
    ListenAll(this, false);
}

void WeaponForm::RefreshView() {
    WeaponCtrl* weapons = Screens::Weapons();
    isShowTopArea = weapons && weapons->CheckIsCanLockTailent();
    Screens::SetActive(mAbility, isShowTopArea);
    Screens::SetActive(mScrollArea, true);
    auto* area = mScrollArea ? Engine::UI::RectTransform::Of(mScrollArea) : nullptr;
    if (!area) return;
    if (isShowTopArea) {
        // A different offset means the area was last laid out without the top row, so mHelmet has
        // to go back as well and the shown rows are redrawn. If nothing had moved, only the cards
        // are refreshed.
        if (area->offsetMax() != mScrollAreaRect) {
            area->setOffsetMax(mScrollAreaRect);
            if (auto* helmet = mHelmet ? Engine::UI::RectTransform::Of(mHelmet) : nullptr) helmet->setAnchoredPosition(mHelmetPos);
            if (mScrollList) mScrollList->RefreshAllShownItem();
        }
        RefreshUpData();
        return;
    }
    // The shift starts from the saved offset, so repeated calls don't add up. With heights 200 and
    // 300, h is 350: a saved top offset of -600 becomes -250, and mHelmet rises by the same 350.
    const float h = HeightOf(mUpArea) + HeightOf(mAbility) - kTopRowOverlap;
    area->setOffsetMax({mScrollAreaRect.x, mScrollAreaRect.y + h});
    if (auto* helmet = mHelmet ? Engine::UI::RectTransform::Of(mHelmet) : nullptr)
        helmet->setAnchoredPosition({mHelmetPos.x, mHelmetPos.y + h});
}

void WeaponForm::RefreshUpData() {
    ShowEquippedWeapons(weaponCardItems, false);
}

Engine::UI::LoopListViewItem* WeaponForm::OnGetItemByIndex(Engine::UI::LoopListView& list, int index) {
    const int length = weaponTalentDataList ? static_cast<int>(weaponTalentDataList->size()) : 0;
    Engine::UI::LoopListViewItem* item = nullptr;
    if (index >= 0 && index < length) {
        item = list.NewListViewItem("WeaponItem");
        if (auto* row = item ? item->gameObject()->GetComponent<WeaponTalentItem>() : nullptr)
            row->ShowItemView((*weaponTalentDataList)[static_cast<size_t>(index)], false, true);
    } else if (index == length) {
        item = list.NewListViewItem("EmptyItem");
    }
    // Rows are named by their place in the list, so that a path names one row whatever the pool reuses.
    if (item) item->gameObject()->setName("Row" + std::to_string(index));
    return item;
}

void WeaponForm::ShowReadyArea(bool ready) {
    Screens::SetActive(mReadyUpArea, ready);
    Screens::SetActive(mScrollArea, !ready);
    for (WeaponCardItem* card : weaponCardItems) card->SetShake(ready);
}

// The order and number of rows stay as they are until the next OnOpen, as RefreshView neither
// sorts nor recounts.
void WeaponForm::OnRefreshedWeaponTalent(const void*, Framework::GameEventArgs&) { RefreshView(); }

void WeaponForm::OnWeaponReady(const void*, Framework::GameEventArgs& e) {
    auto* ready = e.As<OnWeaponTalentReady>();
    if (!ready) return;
    selectData = ready->data;
    ShowReadyArea(true);
    Screens::PlayState(mAbility, kPickWaiting);
    if (mReadyUpWeaponItem) mReadyUpWeaponItem->ShowItemView(selectData, true, true);
}

void WeaponForm::OnWeaponUp(const void*, Framework::GameEventArgs& e) {
    auto* up = e.As<OnWeaponTalentUp>();
    WeaponCtrl* weapons = Screens::Weapons();
    // selectData keeps its weapon after a pick ends, so it is the active ready area that tells
    // whether one is waiting; slot taps outside a pick stop here.
    if (!up || !weapons || !selectData || !mReadyUpArea || !mReadyUpArea->activeSelf()) return;
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kSlotSound);
    const std::vector<int>& equipped = weapons->GetUpWeaponTalentList();
    const WeaponItemData* old = up->pos >= 0 && up->pos < static_cast<int>(equipped.size())
                                    ? weapons->GetWeaponDataById(equipped[static_cast<size_t>(up->pos)])
                                    : nullptr;
    if (!old) return;
    // Copied before EquipInSlot, because afterwards the slot no longer tells which weapon left it.
    const Plovy::Analytics::WeaponItemData removed = Traced(*old);
    // If the weapon can't go there, the ready area stays open and the pick goes on waiting for
    // another slot.
    if (!weapons->EquipInSlot(*selectData, up->pos)) return;
    ShowReadyArea(false);
    Screens::PlayState(mAbility, kPickStopped);
    RefreshUpData();
    if (mScrollList) mScrollList->RefreshAllShownItem();
    Plovy::Analytics::VyxUtils::TraceEquipSelect({removed}, std::vector{Traced(*selectData)});
}

void WeaponForm::OnShowWeaponTips(const void*, Framework::GameEventArgs& e) {
    if (auto* tips = e.As<OnWeaponShowTipsArgs>()) ShowTips(tips->desc, tips->rectTransform);
}

void WeaponForm::ShowTips(const std::string& desc, Engine::UI::RectTransform* anchor) {
    if (weaponTips) weaponTips->SetDesc(desc, anchor);
}

void WeaponForm::ShowDownTips(const std::string& text, Engine::UI::RectTransform* anchor) {
    if (mDownRewardTips) mDownRewardTips->SetDesc(text, anchor);
}

} // namespace Kestrune
