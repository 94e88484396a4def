/*
 * Shows the equipped cards above a list whose rows the weapon controller prepares, and places a
 * picked weapon into a tapped slot. The form keeps no list data of its own: the row count and each
 * row come from the controller's showWeaponData, and OnGetItemByIndex picks the row template by
 * the entry's showType. OnWeaponReady stores the pick and opens the ready area; the pick ends
 * through OnWeaponUp, which equips it, or through WeaponCancel, which OnClose also calls.
 */
#include "meta/screens/weapons/WeaponFormNew.h"

#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/ScreenEvents.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// Matched against ShowWeaponData's showType, so they must stay equal to the values the controller
// fills in.
constexpr int kHeader = 1, kUnlockedRow = 2, kLabel = 3, kLockedRow = 4, kFooter = 5;

void ListenAll(WeaponFormNew* form, bool on) {
    Screens::Listen<&WeaponFormNew::OnRefreshedWeaponTalent>(form, OnWeaponTalentChanged::EventId(), on);
    Screens::Listen<&WeaponFormNew::OnWeaponReady>(form, OnWeaponTalentReady::EventId(), on);
    Screens::Listen<&WeaponFormNew::OnWeaponUp>(form, OnWeaponTalentUp::EventId(), on);
}

// The top cards' animator states while a picked weapon waits for a slot and once the pick stops.
constexpr const char* kPickWaiting = "Skill_Default";
constexpr const char* kPickStopped = "Skill_Shake";

} // namespace

void WeaponFormNew::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    mAbility = Screens::Node(root, "Ability");
    mScrollList = Screens::NodeComponent<Engine::UI::LoopListView>(root, "ScrollList");
    mReadyUpArea = Screens::Node(root, "ReadyUpArea");
    mScrollArea = Screens::Node(root, "ScrollArea");
    mReadyUpWeaponItem = Screens::NodeComponent<WeaponCardItem>(root, "ReayCardItem");
    if (mAbility) mAbility->GetComponentsInChildren(weaponCardItems, true);
    InitLoopList();
}

void WeaponFormNew::InitLoopList() {
    WeaponCtrl* weapons = Screens::Weapons();
    // Without the list node or the controller the list is never set up, and OnOpen skips it under
    // the same conditions.
    if (!mScrollList || !weapons) return;
    mScrollList->InitListView(static_cast<int>(weapons->showWeaponData().size()),
                              [this](Engine::UI::LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
}

void WeaponFormNew::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ListenAll(this, true);
    ShowReadyArea(false);
    RefreshView();
    if (WeaponCtrl* weapons = Screens::Weapons(); weapons && mScrollList) {
        // The controller's entries may have changed since OnInit, so the count is set again before
        // the shown rows are redrawn.
        mScrollList->SetListItemCount(static_cast<int>(weapons->showWeaponData().size()), true);
        mScrollList->RefreshAllShownItem();
    }
}

void WeaponFormNew::OnClose(bool isShutdown, const std::any& userData) {
    // Ends a pick that is still waiting, so that the ready area and the card highlights don't
    // carry over to the next opening.
    WeaponCancel();
    UGuiForm::OnClose(isShutdown, userData);
    if (WeaponCtrl* weapons = Screens::Weapons()) weapons->SyncWeaponTalent();
    ListenAll(this, false);
}

void WeaponFormNew::RefreshView() {
    if (mScrollList) mScrollList->RefreshAllShownItem();
    RefreshUpData();
}

void WeaponFormNew::RefreshUpData() {
    ShowEquippedWeapons(weaponCardItems, true);
}

Engine::UI::LoopListViewItem* WeaponFormNew::OnGetItemByIndex(Engine::UI::LoopListView& list, int index) {
    WeaponCtrl* weapons = Screens::Weapons();
    // An index counts entries, not weapons: one card row carries a whole weaponTalentList. An
    // index past the current entries gets no row.
    if (!weapons || index < 0 || index >= static_cast<int>(weapons->showWeaponData().size())) return nullptr;
    const ShowWeaponData& entry = weapons->showWeaponData()[static_cast<size_t>(index)];
    Engine::UI::LoopListViewItem* item = nullptr;
    switch (entry.showType) {
    case kHeader:
        item = list.NewListViewItem("WeaponInfos");
        if (auto* info = item ? item->gameObject()->GetComponent<WeaponInfoItem>() : nullptr) info->SetData();
        break;
    // Both kinds share one template and hand their type on to SetItemCard: an entry of type 4
    // gives a WeaonRowItem filled with its weapons and 4.
    case kUnlockedRow:
    case kLockedRow:
        item = list.NewListViewItem("WeaonRowItem");
        if (auto* row = item ? item->gameObject()->GetComponent<WeaponShowRowItem>() : nullptr)
            row->SetItemCard(entry.weaponTalentList, entry.showType);
        break;
    case kLabel: item = list.NewListViewItem("UnLockLabel"); break;
    case kFooter: item = list.NewListViewItem("EmptyItem"); break;
    // An entry of another type, say 9, leaves item null, so it is neither named nor shown.
    default: break;
    }
    // Rows are named by their place in the list, so that a path names one row whatever the pool reuses.
    if (item) item->gameObject()->setName("Row" + std::to_string(index));
    return item;
}

void WeaponFormNew::ShowReadyArea(bool ready) {
    Screens::SetActive(mReadyUpArea, ready);
    Screens::SetActive(mScrollArea, !ready);
    for (WeaponCardItem* card : weaponCardItems) card->SetShake(ready);
}

void WeaponFormNew::OnRefreshedWeaponTalent(const void*, Framework::GameEventArgs&) {
    RefreshView();
    if (selectData && mReadyUpWeaponItem) mReadyUpWeaponItem->SetData(-1, *selectData, false);
}

void WeaponFormNew::OnWeaponReady(const void*, Framework::GameEventArgs& e) {
    auto* ready = e.As<OnWeaponTalentReady>();
    if (!ready) return;
    selectData = ready->data;
    ShowReadyArea(true);
    Screens::PlayState(mAbility, kPickWaiting);
    if (mReadyUpWeaponItem) mReadyUpWeaponItem->SetData(-1, *selectData, false);
}

void WeaponFormNew::OnWeaponUp(const void*, Framework::GameEventArgs& e) {
    auto* up = e.As<OnWeaponTalentUp>();
    WeaponCtrl* weapons = Screens::Weapons();
    // selectData is not cleared when a pick ends, so the active ready area is the sign that a
    // weapon is waiting. Without this check a later slot tap would equip the old pick again.
    if (!up || !weapons || !selectData || !mReadyUpArea || !mReadyUpArea->activeSelf()) return;
    weapons->EquipInSlot(*selectData, up->pos);
    ShowReadyArea(false);
    Screens::PlayState(mAbility, kPickStopped);
    RefreshUpData();
    if (mScrollList) {
        // The count is read after EquipInSlot, so the list's range matches the entries as they now
        // are.
        mScrollList->SetListItemCount(static_cast<int>(weapons->showWeaponData().size()), false);
        mScrollList->RefreshAllShownItem();
    }
    weapons->RefreshRedDot();
}

// Hiding the ready area is what cancels the pick, since OnWeaponUp ignores taps while it is
// hidden; selectData keeps the weapon.
void WeaponFormNew::WeaponCancel() {
    ShowReadyArea(false);
    Screens::PlayState(mAbility, kPickStopped);
}

} // namespace Kestrune
