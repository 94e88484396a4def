/*
 * Runs the skill screen: the equipped slots, the list of owned groups and the locked state.
 * SkillView reads everything from PlayerSkillData and repaints after each change, while the cells
 * keep copies of their group. Owned cells talk to the view through events, and equipped slots find
 * it among their parents. Choosing a replacement stores a pending group and enters replace mode,
 * where a click on a slot equips it. Dragging one slot onto another swaps them, using the drag
 * fields on the view that the slots share.
 */
#include "meta/screens/talents/SkillView.h"

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "common/events/MetaEvents.h"
#include "common/utility/DataTableRow.h"
#include "data/save/SaveDataComponent.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/rewards/RewardCells.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kDropSound = 1034;

using Engine::UI::Text;

// Null while there is no save component or no skill data; each caller tests it.
PlayerSkillData* Skills() { return Game::SaveData ? Game::SaveData->GetData<PlayerSkillData>() : nullptr; }

std::string GroupName(int groupId) {
    const auto* row = Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, groupId);
    // A group without a row shows its id as digits, so the cell is not blank.
    return row ? LocalizationExtension::GetInfoById(row->SkillGroupName()) : std::to_string(groupId);
}

void ShowGroup(Engine::GameObject* root, const char* nameNode, int groupId) {
    const std::string name = GroupName(groupId);
    Screens::SetText(Screens::NodeComponent<Text>(root, nameNode), name);
    Screens::SetText(Screens::NodeComponent<Text>(root, "Letter"), name.substr(0, 1));
}

// SkillDetailsForm casts its user data to SkillGroupData, so the argument must have exactly that
// type.
void OpenDetail(const SkillGroupData& group) {
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::SkillDetailsForm, group);
}

} // namespace

void SkillView::ApplyProperties(const nlohmann::json& p) {
    // Keeps the cell template as JSON. RefreshOwned builds nothing until this is an object.
    if (auto it = p.find("ownedItem"); it != p.end()) ownedTemplate_ = *it;
}

// Subscribes or unsubscribes all handlers together. A call that matches the current state does
// nothing, so a repeated Init does not subscribe twice; without an event component the flag stays
// as it was and a later call can try again.
void SkillView::Listen(bool on) {
    Framework::EventComponent* events = Screens::Events();
    if (!events || on == subscribed_) return;
    using Framework::EventHandler;
    // One list serves both directions, so every handler added below is also removed on close.
    const auto apply = [&](int id, EventHandler handler) {
        if (on) events->Subscribe(id, handler);
        else events->SafeUnsubscribe(id, handler);
    };
    apply(OnSkillItemClickArgs::EventId(), EventHandler::Bind<&SkillView::OnItemClick>(this));
    apply(OnSkillItemChangeClickArgs::EventId(), EventHandler::Bind<&SkillView::OnChangeClick>(this));
    apply(OnModuleUnLockEventArgs::EventId(), EventHandler::Bind<&SkillView::OnModuleUnlocked>(this));
    apply(OnRefreshSkillViewArgs::EventId(), EventHandler::Bind<&SkillView::OnRefresh>(this));
    subscribed_ = on;
}

// Collects the slots and the animator first, because the refreshes and ShowRaplaceView work on
// them. Events are turned on last, once the view is ready to handle them.
void SkillView::Init() {
    onEquipSkillItems_.clear();
    if (Engine::GameObject* content = Screens::Node(gameObject(), "HasEquipContent")) {
        content->GetComponentsInChildren(onEquipSkillItems_, true);
        skillAni = content->GetComponent<Engine::Animator>();
    }
    readyView_ = Screens::NodeComponent<OnEquipSkillItemView>(gameObject(), "ReadyReplaceView");
    RefreshSlots();
    RefreshOwned();
    RefreshUnlock();
    ShowRaplaceView(false);
    Listen(true);
}

// The handlers are bound to this view's pointer, so they must be gone before the view is.
void SkillView::OnClose() { Listen(false); }

// Slot positions count from 1 while the cells count from 0, so cell 0 shows position 1. A position
// without an entry hides its cell.
void SkillView::RefreshSlots() {
    PlayerSkillData* skills = Skills();
    for (size_t k = 0; k < onEquipSkillItems_.size(); ++k) {
        const int pos = static_cast<int>(k) + 1;
        // Without skill data this is an empty iterator that is never compared, as the next line
        // tests skills first.
        const auto slot = skills ? skills->skillOnDic.find(pos) : decltype(skills->skillOnDic.end()){};
        const bool shown = skills && slot != skills->skillOnDic.end();
        onEquipSkillItems_[k]->gameObject()->SetActive(shown);
        if (shown) onEquipSkillItems_[k]->SetItemData(slot->second, pos);
    }
}

void SkillView::RefreshOwned() {
    Engine::GameObject* list = Screens::Node(gameObject(), "OwnedList");
    PlayerSkillData* skills = Skills();
    if (!list || !skills || !ownedTemplate_.is_object()) return;
    Screens::ClearChildren(list);
    // The pointers belong to the cells just cleared, so OnItemClick must not find them any more.
    hasActiveList_.clear();
    for (const auto& [groupId, group] : skills->activedSkill) {
        std::string error;
        Engine::GameObject* cell = Engine::ObjectTemplate::Instantiate(ownedTemplate_, &list->transform(), &error);
        auto* view = cell ? cell->GetComponent<SkillHasActiveView>() : nullptr;
        // All cells share one template, so the first failure is logged and the loop ends.
        if (!view) {
            Engine::Log::ErrorF("The owned skill group template builds no view: {}", error);
            return;
        }
        cell->setName("Group_" + std::to_string(groupId));
        view->SetItemData(group);
        hasActiveList_.push_back(view);
    }
}

// Once seen as unlocked, the module is not asked again and the view stays open.
void SkillView::RefreshUnlock() {
    if (!mIsUnlock && ModuleMgr::Instance().CheckIsUnLock(ModuleName::Skill)) mIsUnlock = true;
    Screens::SetActive(Screens::Node(gameObject(), "Lockgo"), !mIsUnlock);
    Screens::SetActive(Screens::Node(gameObject(), "Scroll View"), mIsUnlock);
}

// Switches replace mode on or off. Leaving it also undoes what the mode did to the slots and
// forgets the pending group.
void SkillView::ShowRaplaceView(bool isShow) {
    replacing_ = isShow;
    Screens::SetActive(Screens::Node(gameObject(), "ChangeSkillGo"), isShow);
    Screens::SetActive(Screens::Node(gameObject(), "AllEquipGo"), !isShow);
    if (skillAni) skillAni->setEnabled(isShow);
    for (OnEquipSkillItemView* slot : onEquipSkillItems_) {
        slot->SetCanChange(isShow);
        if (!isShow) {
            // With the animator off nothing else would turn the slots back, so any rotation or
            // scale it left is reset here.
            slot->gameObject()->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
            slot->gameObject()->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    if (!isShow) readySkillGroup_.reset();
}

void SkillView::OnChangeFinish(int pos) {
    PlayerSkillData* skills = Skills();
    // The pending group must be used before ShowRaplaceView(false), which resets it. Without one,
    // the call only repaints and leaves replace mode.
    if (skills && readySkillGroup_ && pos >= 1) skills->EquipSkill(pos, readySkillGroup_->GroupId());
    RefreshSlots();
    RefreshOwned();
    ShowRaplaceView(false);
}

void SkillView::DragChange() {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kDropSound);
    // Both positions must be set; 0 stands for none. OnEndDrag clears them only after this call.
    if (PlayerSkillData* skills = Skills(); skills && DragFromPos >= 1 && DragToPos >= 1) skills->SwapSkill(DragFromPos, DragToPos);
    RefreshSlots();
    ShowRaplaceView(false);
}

// Deselects every owned cell; the clicked one selects itself again after firing the event.
void SkillView::OnItemClick(const void*, Framework::GameEventArgs&) {
    for (SkillHasActiveView* item : hasActiveList_) item->OnSelect(false);
}

void SkillView::OnChangeClick(const void*, Framework::GameEventArgs& e) {
    auto* change = e.As<OnSkillItemChangeClickArgs>();
    if (!change) return;
    readySkillGroup_ = change->data;
    // Position 0 marks the preview as no real slot, so its clicks and drags are ignored.
    if (readyView_) readyView_->SetItemData(change->data, 0);
    ShowRaplaceView(true);
    if (Engine::GameObject* content = Screens::Node(gameObject(), "Content"))
        content->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
}

void SkillView::OnModuleUnlocked(const void*, Framework::GameEventArgs&) { RefreshUnlock(); }

// Repaints the equipped slots only and drops any replacement in progress.
void SkillView::OnRefresh(const void*, Framework::GameEventArgs&) {
    RefreshSlots();
    ShowRaplaceView(false);
}

void OnEquipSkillItemView::ApplyProperties(const nlohmann::json& p) {
    // A missing or non-boolean value keeps the default.
    if (auto it = p.find("canDrag"); it != p.end() && it->is_boolean()) canDrag = it->get<bool>();
}

// Searches upwards from the parent on each call, so the slot holds no pointer to the view. Null
// when no parent has one.
SkillView* OnEquipSkillItemView::View() const {
    for (Engine::Transform* t = gameObject()->transform().parent(); t; t = t->parent())
        if (auto* view = t->gameObject()->GetComponent<SkillView>()) return view;
    return nullptr;
}

// Also removes the highlight, so a slot repainted after a swap is back at normal size.
void OnEquipSkillItemView::SetItemData(const SkillGroupData& data, int pos) {
    mData_ = data;
    mPos_ = pos;
    ShowGroup(gameObject(), "Text_Name", data.GroupId());
    Highlight(false);
}

void OnEquipSkillItemView::Highlight(bool on) {
    Screens::SetActive(Screens::Node(gameObject(), "choose"), on);
    const float scale = on ? 1.5f : 1.0f;
    gameObject()->transform().setLocalScale({scale, scale, 1.0f});
}

void OnEquipSkillItemView::OnClick() {
    SkillView* view = View();
    if (mPos_ <= 0 || !view) return;
    // Outside replace mode a click shows the details; in it, the click picks this slot for the
    // pending group.
    if (!canChange_) return OpenDetail(mData_);
    view->OnChangeFinish(mPos_);
}

void OnEquipSkillItemView::OnPointerEnter(Engine::UI::PointerEventData&) {
    SkillView* view = View();
    if (!view || !view->IsDrag || mPos_ <= 0) return;
    // Records the slot under the pointer as the target. It may be the dragged slot itself, which
    // OnEndDrag filters out.
    view->DragToPos = mPos_;
    Highlight(true);
}

void OnEquipSkillItemView::OnPointerExit(Engine::UI::PointerEventData&) {
    SkillView* view = View();
    if (!view || !view->IsDrag) return;
    Highlight(false);
    // Without a target, letting go outside the slots swaps nothing.
    view->DragToPos = 0;
}

void OnEquipSkillItemView::OnPointerUp(Engine::UI::PointerEventData&) {
    SkillView* view = View();
    gameObject()->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    if (view) view->DragToPos = 0;
}

void OnEquipSkillItemView::OnDrag(Engine::UI::PointerEventData& e) {
    SkillView* view = View();
    auto* rect = gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (!canDrag || !view || mPos_ <= 0 || !rect) return;
    // Only the first event of a drag records the start, before anything moves. From x = 100, moves
    // of 5 and 3 lead to 108 while home_ stays at 100.
    if (!view->IsDrag) {
        view->DragFromPos = mPos_;
        home_ = rect->anchoredPosition();
    }
    view->IsDrag = true;
    rect->setAnchoredPosition(rect->anchoredPosition() + e.delta);
}

void OnEquipSkillItemView::OnEndDrag(Engine::UI::PointerEventData&) {
    SkillView* view = View();
    if (!canDrag || !view || !view->IsDrag) return;
    view->IsDrag = false;
    // The slot returns to its place in any case: a swap exchanges the data shown, not the objects.
    if (auto* rect = gameObject()->GetComponent<Engine::UI::RectTransform>()) rect->setAnchoredPosition(home_);
    // Accepts a target from 1 to 4 other than the start: from 2 to 3 swaps, from 2 to 2 does
    // nothing.
    if (view->DragToPos >= 1 && view->DragToPos <= 4 && view->DragToPos != view->DragFromPos) view->DragChange();
    // Cleared after DragChange, which still reads both positions.
    view->DragToPos = 0;
    view->DragFromPos = 0;
}

// Keeps a copy of the group, so a later change to the saved one shows only after another call.
void SkillHasActiveView::SetItemData(const SkillGroupData& data) {
    mData_ = data;
    ShowGroup(gameObject(), "Text_Skill_Name", data.GroupId());
    OnSelect(false);
    Screens::SetActive(Screens::Node(gameObject(), "reddot"), data.IsNew());
    Screens::SetActive(Screens::Node(gameObject(), "unlockRed"), data.GetIsUnLockNewSkill());
}

void SkillHasActiveView::OnSelect(bool isOn) { Screens::SetActive(Screens::Node(gameObject(), "Image_BG"), isOn); }

// Hands the group to the view, which enters replace mode with it.
void SkillHasActiveView::OnChangeClick() {
    if (Framework::EventComponent* events = Screens::Events()) events->FireNow(this, OnSkillItemChangeClickArgs::Create(mData_));
}

void SkillHasActiveView::OnIconClick() {
    // Fired before OnSelect(true) below, because the view answers by deselecting every cell, this
    // one included.
    if (Framework::EventComponent* events = Screens::Events()) events->FireNow(this, OnSkillItemClickArgs::Create());
    // Clears the mark on this copy; the saved record is separate and gets the same change below,
    // followed by a save.
    mData_.IsNew(false);
    if (PlayerSkillData* skills = Skills()) {
        if (auto it = skills->activedSkill.find(mData_.GroupId()); it != skills->activedSkill.end()) it->second.IsNew(false);
        skills->Save();
    }
    Screens::SetActive(Screens::Node(gameObject(), "reddot"), false);
    OnSelect(true);
}

void SkillHasActiveView::OnShowDetailOnClick() {
    OpenDetail(mData_);
    Screens::SetActive(Screens::Node(gameObject(), "unlockRed"), false);
}

void SkillNoActiveItemView::SetItemData(const DataTable_SkillGroup& row) {
    groupId_ = row.Id();
    ShowGroup(gameObject(), "Text_Skill_Name", groupId_);
}

void SkillNoActiveItemView::OnClick() {
    SkillGroupData group(groupId_);
    // This temporary group stands for one the player lacks, so it is marked locked for the detail
    // form to show its locked sign.
    group.IsUnLock(false);
    OpenDetail(group);
}

} // namespace Kestrune
