/*
 * Shows the shop's state as a form and turns pointer input into calls on the shared CombatShop.
 * Slot views report presses, drags and clicks; the form holds the drag state, moves the dragged
 * model and passes the drop to the shop, which decides its result. OnOpen hands the shop and the
 * merge helpers callbacks that capture the form, and OnClose has to take them back. OnUpdate
 * advances bubbles, the merge show and the shop's timers, then redraws the views from the shop
 * unless a drag is running.
 */
#include "battle/progression/shop/CombatShopFormNew.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/ui/CommonForms.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/UINodes.h"
#include "app/utility/UIUtils.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/shop/ShopEvents.h"
#include "battle/progression/shop/ShopRows.h"
#include "battle/progression/shop/WeaponRoleShowCtrl.h"
#include "common/events/WeaponEvents.h"
#include "platform/engine/Screen.h"
#include "platform/engine/math/Ray.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/UIProperties.h"
#include "data/tables/DataTable_Pass.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/GuideData.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

using Engine::UI::Image;
using Framework::EventHandler;
using Engine::UI::Text;

constexpr int kFreeText = 33001;
constexpr int kBuyCellText = 4801;
constexpr int kCellPrice = 1019;
constexpr int kDebugKeys = 100000;
constexpr const char* kDebugConsoleSetting = "Debug.Console";
constexpr float kDragAlpha = 0.3f;
constexpr float kBubbleSeconds = 3.0f;
constexpr int kCombineTipText = 5407;
constexpr float kViewAboveModel = 10.0f;
constexpr float kSlotTint = 0.35f;
constexpr float kHandSeconds = 1.0f;
constexpr Engine::Color kMergeGlow{1.0f, 0.91f, 0.54f, 1.0f};

CombatShop& Shop() { return CombatShop::Instance(); }

// "x{price}", or the free text for 0.
std::string PriceText(int price) {
    return price == 0 ? LocalizationExtension::GetInfoById(kFreeText) : fmt::format("x{}", price);
}

// A colour per gun group, brighter for a mutation.
Engine::Color WeaponColor(int skillGroupId) {
    static constexpr Engine::Color kColors[] = {{0.85f, 0.35f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}, {0.4f, 0.8f, 0.4f, 1},
                                                {0.85f, 0.7f, 0.3f, 1},  {0.7f, 0.45f, 0.85f, 1}, {0.4f, 0.8f, 0.8f, 1}};
    const int gunGroup = ShopRows::GunGroupOf(skillGroupId);
    // Groups six apart share a colour: 2 and 8 both take index 2. The group must not be negative.
    Engine::Color color = kColors[static_cast<size_t>(gunGroup % 6)];
    // Replaces the group's colour outright, so mutations of different groups look alike here.
    if (ShopRows::IsMutation(skillGroupId)) color = {1, 0.9f, 0.4f, 1};
    return color;
}

// A group without a table row gives an empty name.
std::string WeaponName(int skillGroupId) {
    const auto* row = ShopRows::Group(skillGroupId);
    return row ? LocalizationExtension::GetInfoById(row->SkillGroupName()) : std::string();
}

} // namespace

// Slot views.

void SkillShopItem::SetData(const std::optional<SkillShopData>& skillShopData, int index, bool isPrepare,
                            CombatShopFormNew* form) {
    // The view keeps a copy of the cell's content for its pointer handlers; the shop stays the
    // authority and the next refresh overwrites the copy. Group 0 marks an empty view.
    pos = index;
    isPropareArea = isPrepare;
    shopForm = form;
    mSkillShopData = skillShopData;
    mSkillGroupId = skillShopData ? skillShopData->skillGroupId : 0;
    Engine::GameObject* root = gameObject();
    UINodes::SetText(UINodes::Node(root, "Text_Weapon_Level"), skillShopData ? fmt::format("Lv.{}", skillShopData->skillLevel) : "");
    UINodes::SetText(UINodes::Node(root, "Text_Weapon_Name"), skillShopData ? WeaponName(mSkillGroupId) : "");
    if (auto* icon = UINodes::Node(root, "Image_Weapon") ? UINodes::Node(root, "Image_Weapon")->GetComponent<Image>() : nullptr) {
        Engine::Color color = skillShopData ? WeaponColor(mSkillGroupId) : Engine::Color{0.2f, 0.2f, 0.25f, 1};
        // An equipped slot is a frame over its 3D weapon.
        if (!isPrepare) color.a = kSlotTint;
        // Setting the whole colour also undoes the fade that BeginDrag puts on the icon.
        icon->setColor(color);
    }
    UINodes::SetActive(UINodes::Node(root, "Image_Lock"), !Shop().IsUnLock(cell()));
    // Two sources light the icon: isCanMerge follows the dragged weapon over this view,
    // canMergeMark is what RefreshMergeMarks found for the cell.
    UINodes::SetActive(UINodes::Node(root, "Image_Merge_Icon"), isCanMerge || canMergeMark);
    // Bound at the first call; later refreshes keep the same bubble object.
    if (!bubble_.object()) bubble_.Bind(UINodes::Node(root, "Image_Bubble_BG"));
    // A bubble left open would describe a weapon that is no longer in the cell.
    if (!skillShopData) bubble_.Hide();
}

void SkillShopItem::ShowBubble() {
    if (!HasWeapon() || !bubble_.object()) return;
    UINodes::SetText(UINodes::Node(bubble_.object(), "Text_Weapon_Des"),
          fmt::format("{} Lv.{}", WeaponName(mSkillGroupId), mSkillShopData->skillLevel));
    bubble_.Show(kBubbleSeconds);
    // The form listens to this event in OnBubbleShow and hands the bubble to shownBubble_, which
    // covers the bubbles of the different views together.
    if (Game::Event) Game::Event->Fire(this, OnBubbleShowEventArgs::Create(bubble_.object()));
}

void SkillShopItem::OnPointerDown(Engine::UI::PointerEventData&) {
    if (!HasWeapon() || !Game::Event) return;
    Game::Event->Fire(this, OnSkillShopItemSelectEvent::Create(mSkillGroupId, pos, isPropareArea));
}

void SkillShopItem::OnPointerUp(Engine::UI::PointerEventData&) {
    if (!HasWeapon() || !Game::Event) return;
    // A release sends group 0 and position 0, so listeners must read group 0 as "nothing pressed"
    // and not take the position for slot 0.
    Game::Event->Fire(this, OnSkillShopItemSelectEvent::Create(0, 0, isPropareArea));
}

void SkillShopItem::OnBeginDrag(Engine::UI::PointerEventData&) {
    if (!HasWeapon() || !shopForm) return;
    HideBubble();
    shopForm->BeginDrag(*this);
}

void SkillShopItem::OnDrag(Engine::UI::PointerEventData& e) {
    // The form's currentdragItem tells whether this view's drag was accepted; drag events of an
    // empty cell, which BeginDrag never saw, stop here.
    if (HasWeapon() && shopForm && shopForm->currentdragItem == this) shopForm->MoveDrag(e);
}

void SkillShopItem::OnEndDrag(Engine::UI::PointerEventData&) {
    // HasWeapon is not asked: an accepted drag has to end even if the cell was emptied meanwhile,
    // or isDrag would stay set and OnUpdate would stop redrawing the views.
    if (shopForm && shopForm->currentdragItem == this) shopForm->EndDrag(*this);
}

void SkillShopItem::OnPointerEnter(Engine::UI::PointerEventData&) {
    if (!shopForm || !shopForm->isDrag) return;
    // The view last entered becomes the drop target that EndDrag reads. The dragged view itself
    // can be the target too, but is not marked as a merge.
    shopForm->SetDragEndAt(this);
    const SkillShopItem* dragged = shopForm->currentdragItem;
    // Compares the skill groups alone, so this is a hint; the shop makes the real decision at the
    // drop.
    isCanMerge = dragged && dragged != this && HasWeapon() && mSkillGroupId == dragged->mSkillGroupId;
}

void SkillShopItem::OnPointerExit(Engine::UI::PointerEventData&) {
    // Only the current target may clear itself. If the pointer's enter on the next view came
    // first, this late exit leaves the new target in place.
    if (!shopForm || shopForm->dragEndAt() != this) return;
    shopForm->SetDragEndAt(nullptr);
    isCanMerge = false;
}

void SkillShopItem::OnPointerClick(Engine::UI::PointerEventData& e) {
    // A count of 2 or more merges, so a third quick click tries another merge.
    if (e.clickCount >= 2) OnDoubleClick();
    else OnClick();
}

void SkillShopItem::OnClick() {
    // A filled or a locked equipped slot becomes the selection. An open empty slot leaves it
    // alone, and a waiting cell writes the old value back.
    if (HasWeapon() || !Shop().IsUnLock(cell())) Shop().selectPos = isPropareArea ? Shop().selectPos : pos;
    ShowBubble();
}

void SkillShopItem::OnDoubleClick() {
    if (!HasWeapon()) return;
    // The shop looks for the partner among the equipped slots; the refresh below shows the result,
    // or the unchanged cells when nothing merged.
    Shop().MergeClick(cell());
    if (shopForm) shopForm->RefreshViews();
}

void SkillShopItem::OnLockClick() {
    if (Shop().IsUnLock(cell())) return;
    // Equipped slots are not for sale: a click tells when they open. The waiting cells go on to
    // the purchase question below.
    if (!isPropareArea) {
        Shop().TellSlotUnlock(pos);
        return;
    }
    // This price is for the question's text; BuyCell does its own key check once the player
    // agrees.
    const int price = ShopRows::ParamAt(kCellPrice, 0);
    MessegeTipData ask;
    ask.MessegeDesc = Game::Localization ? LocalizationExtension::GetInfoById(*Game::Localization, kBuyCellText, price)
                                         : LocalizationExtension::Fallback(kBuyCellText);
    // The answer can come after this view is gone, so the action captures the position by value
    // and not `this`. The open form picks the new state up at its next redraw.
    const int cellPos = pos;
    ask.mAction = [cellPos] { Shop().BuyCell(cellPos); };
    if (Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::MessegeTipForm, ask);
}

// Goes through the form, because discarding needs the dragged cell and only the form knows which
// view is dragged.
void ShopDiscardArea::OnPointerEnter(Engine::UI::PointerEventData&) {
    if (CombatShopFormNew* form = CombatShopFormNew::Current(); form && form->isDrag) form->SetDiscardTrue();
}

// Leaving the area ends discard mode, so a later drop on a cell is an ordinary one again.
void ShopDiscardArea::OnPointerExit(Engine::UI::PointerEventData&) { Shop().SetDiscardFalse(); }

// The form.

Engine::GameObject* CombatShopFormNew::Node(std::string_view name) const { return UINodes::Node(gameObject(), name); }

void CombatShopFormNew::SetText(std::string_view name, std::string text) const { UINodes::SetText(Node(name), std::move(text)); }

void CombatShopFormNew::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Children without a SkillShopItem are skipped, and a view's place in the list becomes its
    // cell index. Reordering the children in the form's layout therefore changes which cell each
    // one shows.
    auto collect = [this](std::string_view area, std::vector<SkillShopItem*>& items) {
        Engine::GameObject* parent = Node(area);
        if (!parent) return;
        for (int i = 0; i < parent->transform().childCount(); ++i)
            if (auto* item = parent->transform().GetChild(i)->gameObject()->GetComponent<SkillShopItem>())
                items.push_back(item);
    };
    collect("CombatWeapon", upItems_);
    for (SkillShopItem* item : upItems_) {
        auto* rect = Engine::UI::RectTransform::Of(item->gameObject());
        // One entry per equipped view, with a zero place when it has no rect, so the indices of
        // upItemPlaces_ and upItems_ stay equal. FollowSlotModels needs these places to put moved
        // views back.
        upItemPlaces_.push_back(rect ? rect->anchoredPosition() : Engine::Vector2{});
    }
    collect("WaitWeapon", waitItems_);
    if (Engine::GameObject* badges = Node("Buff_Weapon"))
        for (int i = 0; i < badges->transform().childCount(); ++i)
            if (auto* badge = badges->transform().GetChild(i)->gameObject()->GetComponent<WeaponCombineItem>())
                combineItems_.push_back(badge);
    // A bubble missing from the layout is left out, so the loops over tipBubbles_ need no null
    // check.
    for (const char* name : {"ShopCombainBubble", "ShopTarotBubble"})
        if (auto* bubble = UINodes::NodeComponent<BubbleItem>(gameObject(), name)) tipBubbles_.push_back(bubble);
}

void CombatShopFormNew::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    current_ = this;
    // Tells the fight that someone plays the shop; without it the fight goes straight on between
    // stages.
    CombatShop::attended = true;
    if (Game::Event) {
        // The subscriptions come before RefreshWeaponLevels below, so a bag event sent during that
        // call already reaches this form and overwrites the starting "0".
        Game::Event->SafeSubscribe(OnBubbleShowEventArgs::EventId(),
                                   EventHandler::Bind<&CombatShopFormNew::OnBubbleShow>(this));
        Game::Event->SafeSubscribe(OnWeaponBagChangedArgs::EventId(),
                                   EventHandler::Bind<&CombatShopFormNew::RefreshBagLevel>(this));
    }
    SetText("bagLevel_text", "0");
    // The shop outlives the form and this callback captures `this`, as does showMergeAni; OnClose
    // resets both.
    CombatShop::Instance().showBagButton = [this](bool shown) { UINodes::SetActive(Node("Button_Bag"), shown); };
    if (FightGameController::Instance) FightGameController::Instance->RefreshWeaponLevels();
    UINodes::SetActive(Node("DebugAddCoin"), false);
    // The merge show can pause the game, which is why OnUpdate advances it with real time.
    mergeShow_.setPaused = [](bool paused) {
        if (!Game::Base) return;
        if (paused) Game::Base->PauseGame();
        else Game::Base->ResumeGame();
    };
    mergeShow_.cardPickOpen = [] {
        return Game::UI && UIExtension::HasUIForm(*Game::UI, static_cast<int>(UIFormId::SelectRogueSkill_New));
    };
    CombatShop::Instance().showMergeAni = [this](int skillId, int mergeResultId) { ShowMergeAni(skillId, mergeResultId); };
    // Returns a copy of the mirror, so the hint cannot change the equipped slots through it.
    mergeHint_.slots = [] { return Shop().skillUpAreaDic; };
    mergeHint_.cardPickOpen = mergeShow_.cardPickOpen;
    mergeHint_.onChanged = [this](const std::optional<MergeHint::Pair>& pair) { PlaceMergeHand(pair); };
    UINodes::SetActive(Node("CombatShop"), Shop().isShow);
    HideDragItem();
    RefreshViews();
}

void CombatShopFormNew::OnClose(bool isShutdown, const std::any& userData) {
    // When another form has opened since and become current, closing this one leaves that pointer
    // alone.
    if (current_ == this) current_ = nullptr;
    // The show stops before its models are destroyed, so no further step of it works on them.
    mergeShow_.Stop();
    StageMergeShow(false);
    mergeHint_.Cancel();
    // Puts a model that is still being dragged back in its slot. This has to come before the drag
    // state is dropped, since the display outlives the form.
    Release3DWeapon();
    CombatShop::Instance().showMergeAni = nullptr;
    CombatShop::Instance().showBagButton = nullptr;
    CombatShop::attended = false;
    // A drag cut off by closing must not survive: with isDrag still set, the reopened form would
    // not redraw in OnUpdate.
    isDrag = false;
    currentdragItem = nullptr;
    OnDragEndAtItem = nullptr;
    if (Game::Event) {
        Game::Event->SafeUnsubscribe(OnBubbleShowEventArgs::EventId(),
                                     EventHandler::Bind<&CombatShopFormNew::OnBubbleShow>(this));
        Game::Event->SafeUnsubscribe(OnWeaponBagChangedArgs::EventId(),
                                     EventHandler::Bind<&CombatShopFormNew::RefreshBagLevel>(this));
    }
    for (auto* items : {&upItems_, &waitItems_})
        for (SkillShopItem* item : *items) item->HideBubble();
    for (WeaponCombineItem* badge : combineItems_) badge->HideBubble();
    for (BubbleItem* bubble : tipBubbles_) bubble->HideBubble();
    shownBubble_.Forget();
    UGuiForm::OnClose(isShutdown, userData);
}

void CombatShopFormNew::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Bubbles run on game time and stand still while the game is paused. The merge show, the
    // shop's timers and the merge hint below use real time, so the pause made by the merge show
    // cannot block its own end.
    for (auto* items : {&upItems_, &waitItems_})
        for (SkillShopItem* item : *items) item->AdvanceBubble(elapseSeconds);
    for (WeaponCombineItem* badge : combineItems_) badge->Advance(elapseSeconds);
    for (BubbleItem* bubble : tipBubbles_) bubble->Advance(elapseSeconds);
    mergeShow_.Advance(realElapseSeconds);
    Shop().AdvanceRealTime(realElapseSeconds);
    mergeHint_.Advance(realElapseSeconds);
    RefreshMergeShow();
    // Runs during a drag as well, so the views stay over their models when the camera moves.
    FollowSlotModels();
    // A redraw during a drag would give the dragged view's faded icon its full colour again.
    if (!isDrag) RefreshViews();
}

void CombatShopFormNew::OnBubbleShow(const void*, Framework::GameEventArgs& e) {
    if (auto* shown = e.As<OnBubbleShowEventArgs>()) shownBubble_.OnShown(shown->mShowGameObj);
}

void CombatShopFormNew::RefreshBagLevel(const void*, Framework::GameEventArgs& e) {
    auto* bag = e.As<OnWeaponBagChangedArgs>();
    // While the panel shows, the shop hides and shows the bag button itself through showBagButton;
    // a bag event must not bring it back.
    if (!bag || Shop().isShow) return;
    const bool holdsWeapons = bag->weaponAllLevel != 0;
    UINodes::SetActive(Node("Button_Bag"), holdsWeapons);
    UINodes::SetActive(Node("bagLevel_bg"), holdsWeapons);
    SetText("bagLevel_text", std::to_string(bag->weaponAllLevel));
}

SkillShopItem* CombatShopFormNew::GetSkillShopItem(int pos, bool isPrepare) const {
    const auto& items = isPrepare ? waitItems_ : upItems_;
    // Slot indices can go beyond the views: with 15 views, position 15 gives null, as does -1.
    // Callers have to check the result.
    return pos >= 0 && static_cast<size_t>(pos) < items.size() ? items[static_cast<size_t>(pos)] : nullptr;
}

void CombatShopFormNew::RefreshViews() {
    CombatShop& shop = Shop();
    UINodes::SetActive(Node("CombatShop"), shop.isShow);
    UINodes::SetActive(Node("Button_Shop"), !shop.isShow);
    UINodes::SetActive(Node("Button_NextStage"), static_cast<bool>(shop.nextStage));
    // The price texts and the colour below read what this call works out, so it comes first.
    shop.ShowRefreshPrice();
    SetText("Text_KeyNum", std::to_string(shop.KeyCount()));
    SetText("Text_Price", PriceText(shop.reRogouPrice));
    SetText("rougeTimeTxt", std::to_string(shop.rougeTime));
    SetText("Text_UpGrade_Num", PriceText(shop.unLockPrice));
    if (auto* price = Node("Text_Price") ? Node("Text_Price")->GetComponent<Text>() : nullptr)
        price->setColor(!shop.isFree && shop.KeyCount() < shop.reRogouPrice ? Engine::Color::red()
                                                                             : Engine::Color::white());
    if (const FightGameController* fight = FightGameController::Instance; fight && fight->m_CurrentPassData)
        SetText("Text_NextStage_Info", fmt::format("{}/{}", fight->GetCurrentStagePos(),
                                                   fight->m_CurrentPassData->StageIDs().size()));
    // Must come before the SetData calls below, which draw the marks it writes. In the same way
    // RefreshCombineList sets the flag that CheckCombainBubbleShow reads.
    RefreshMergeMarks();
    RefreshCombineList();
    if (shop.isShow) CheckCombainBubbleShow();
    for (size_t i = 0; i < upItems_.size(); ++i)
        upItems_[i]->SetData(shop.WeaponAt({false, static_cast<int>(i)}), static_cast<int>(i), false, this);
    for (size_t i = 0; i < waitItems_.size(); ++i)
        waitItems_[i]->SetData(shop.WeaponAt({true, static_cast<int>(i)}), static_cast<int>(i), true, this);
}

void CombatShopFormNew::RefreshMergeMarks() {
    for (auto* items : {&upItems_, &waitItems_})
        for (size_t i = 0; i < items->size(); ++i) {
            SkillShopItem* item = (*items)[i];
            // Comparing the list's address tells the waiting area from the equipped slots; the
            // index within the list is the cell's position.
            item->canMergeMark = Shop().CanMergeAt({items == &waitItems_, static_cast<int>(i)});
        }
}

// The flag is worked out afresh at each refresh, so a combination that was broken up again no
// longer asks for the tip.
void CombatShopFormNew::RefreshCombineList() {
    isShowCombatBubble = false;
    const GuideData* guide = Game::SaveData ? Game::SaveData->GetData<GuideData>() : nullptr;
    size_t next = 0;
    for (const auto& [id, count] : Shop().skillCombaiDic) {
        // A combination needs two weapons to get a badge, and badges are handed out in id order.
        // Counts {3:1, 5:2, 8:3} give the first badge id 5 and the second id 8; id 3 gets none.
        // When the badges run out, the remaining combinations are not shown.
        if (count < 2 || next >= combineItems_.size()) continue;
        WeaponCombineItem* badge = combineItems_[next++];
        UINodes::SetActive(badge->gameObject(), true);
        // This runs nearly every frame, so the badge is set up again when its combination or count
        // changed; otherwise just its icons are refreshed.
        if (badge->combineId() != id || badge->count() != count) badge->SetData(id, count);
        else badge->ShowWeaponIcons(id);
        if (guide && !guide->hasShowCombianBubble) isShowCombatBubble = true;
    }
    // Starts after the last badge used and clears what an earlier refresh left on the others, its
    // bubble included.
    for (; next < combineItems_.size(); ++next) {
        combineItems_[next]->HideBubble();
        UINodes::SetActive(combineItems_[next]->gameObject(), false);
    }
}

void CombatShopFormNew::CheckCombainBubbleShow() {
    auto* guide = Game::SaveData ? Game::SaveData->GetData<GuideData>() : nullptr;
    // The tip shows once per save: the flag in GuideData ends it here on later calls.
    if (!isShowCombatBubble || !guide || guide->hasShowCombianBubble) return;
    if (BubbleItem* bubble = UINodes::NodeComponent<BubbleItem>(gameObject(), "ShopCombainBubble"))
        bubble->ShowBubble(kCombineTipText);
    // Set and saved even when the layout has no such bubble, so the check does not repeat at each
    // refresh.
    guide->hasShowCombianBubble = true;
    guide->Save();
}

void CombatShopFormNew::ShowAni() {
    // With the panel already up the shop's own opening is not run again, which would start its
    // camera moves and timers anew.
    if (!Shop().isShow) Shop().ShowAni();
    CheckSilenceMerge();
    RefreshViews();
}

void CombatShopFormNew::HideAni() {
    CancleSilenceMerge();
    if (Shop().isShow) Shop().HideAni();
    for (BubbleItem* bubble : tipBubbles_) bubble->HideBubble();
    RefreshViews();
}

void CombatShopFormNew::StartNextStage() {
    Shop().StartNextStage();
    RefreshViews();
}

void CombatShopFormNew::CostCoinToRouge() {
    // The result is not used: if the keys were short, the refresh simply shows the unchanged price
    // and count. RougeSkillBuff below works the same way.
    Shop().CostCoinToRouge();
    RefreshViews();
}

void CombatShopFormNew::RougeSkillBuff() {
    Shop().RougeSkillBuff();
    RefreshViews();
}

void CombatShopFormNew::UnLockDic() {
    Shop().UnLockDic();
    RefreshViews();
}

// A tester's control: only with the debug console switched on.
void CombatShopFormNew::DebugAddCoin() {
    // OnOpen hides the button, but the method is also registered as a UI action, so the setting is
    // checked at each call. An unset value reads as 0, which is off.
    if (!Game::Setting || Game::Setting->GetInt(kDebugConsoleSetting, 0) != 1) return;
    if (FightGameController* fight = FightGameController::Instance) fight->AddKeys(kDebugKeys);
    RefreshViews();
}

void CombatShopFormNew::ShowMergeAni(int skillId, int mergeResultId) {
    // Comes first, because StageMergeShow takes the two weapons from mergeShow_.
    mergeShow_.Show(skillId, mergeResultId);
    StageMergeShow(true);
    RefreshMergeShow();
}

void CombatShopFormNew::CloseMergeRawImage() {
    mergeShow_.Close();
    // Close does not have to end the show; while it still reports showing, the models and the
    // camera stay.
    if (!mergeShow_.isShowing()) StageMergeShow(false);
    RefreshMergeShow();
}

// Clears the stage in both cases, so a second show replaces the models of the first instead of
// adding to them. Without a display or its merge camera it does nothing.
void CombatShopFormNew::StageMergeShow(bool show) {
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    if (!display || !display->mergeCamera) return;
    for (Engine::GameObject* parent : {display->mergeParentA, display->mergeParentB})
        if (parent)
            while (parent->transform().childCount() > 0) {
                Engine::GameObject* child = parent->transform().GetChild(0)->gameObject();
                // Detaching lowers the child count at once. The loop's end depends on that and not
                // on the moment at which Destroy really removes the object.
                child->transform().SetParent(nullptr, false);
                Engine::GameObject::Destroy(child);
            }
    display->mergeCamera->SetActive(false);
    if (!show) return;
    const std::shared_ptr<Engine::Render::RenderTexture> texture = CameraController::Instance().GetMergeTexture();
    // The camera draws into this texture and the form's image shows the same one by name; both
    // have to be set for the models to appear in the panel.
    if (auto* camera = display->mergeCamera->GetComponent<Engine::Render::Camera>()) camera->setTargetTexture(texture);
    display->mergeCamera->SetActive(true);
    if (auto* view = UINodes::NodeComponent<Engine::UI::RawImage>(Node("MergeRawImage"), "Image_MergeView"))
        view->setRenderTarget(texture->name());
    // Off and on again, so an effect still active from the last show starts from the beginning.
    UINodes::SetActive(display->fusionEffect, false);
    UINodes::SetActive(display->fusionEffect, true);
    GetWeaponModel(mergeShow_.skillId, display->mergeParentA, false);
    GetWeaponModel(mergeShow_.mergeResultId, display->mergeParentB, true);
}

Engine::GameObject* CombatShopFormNew::GetWeaponModel(int skillId, Engine::GameObject* parent, bool isResult) {
    Engine::GameObject* model =
        parent ? WeaponRoleShowCtrl::CreateWeaponModel(skillId, &parent->transform(), true) : nullptr;
    // The result's model gets no glow. Returning here also keeps mergeAniAction set for the other
    // weapon, whose model is created first.
    if (!model || isResult) return model;
    // The weapon that turns glows when the show's step runs.
    Engine::ObjectRef turning = model;
    // The step runs later, when the stage may have been cleared, so the action holds an object
    // reference and checks it in place of a raw pointer.
    mergeShow_.mergeAniAction = [turning] {
        if (!turning) return;
        // One material is shared by all mesh renderers of the model, so the whole weapon takes the
        // same colour.
        auto glow = Engine::Render::Material::Create("Standard");
        glow->setColor(kMergeGlow);
        std::vector<Engine::Render::MeshRenderer*> renderers;
        turning->GetComponentsInChildren(renderers);
        for (Engine::Render::MeshRenderer* renderer : renderers) renderer->setSharedMaterial(glow);
    };
    return model;
}

void CombatShopFormNew::PlaceMergeHand(const std::optional<MergeHint::Pair>& pair) {
    Engine::GameObject* hand = Node("MergeHand");
    // The old tween loops without end; left alive it would go on moving the hand against the new
    // one.
    if (tw) tw->Kill();
    tw.reset();
    UINodes::SetActive(hand, pair.has_value());
    auto* handRect = hand ? Engine::UI::RectTransform::Of(hand) : nullptr;
    Engine::Transform* parent = handRect ? hand->transform().parent() : nullptr;
    auto* parentRect = parent ? Engine::UI::RectTransform::Of(parent->gameObject()) : nullptr;
    // A pair names two equipped slots. One of them can lie beyond the views, and then there is
    // nowhere to point and no tween starts.
    SkillShopItem* a = pair ? GetSkillShopItem(pair->first, false) : nullptr;
    SkillShopItem* b = pair ? GetSkillShopItem(pair->second, false) : nullptr;
    if (!parentRect || !a || !b) return;
    auto centre = [&](SkillShopItem* item) {
        auto* rect = Engine::UI::RectTransform::Of(item->gameObject());
        // The centre is converted into the space of the hand's parent, because the tween moves the
        // hand's anchored position there.
        return rect ? parentRect->ScreenToLocal(rect->WorldRect().center()) : Engine::Vector2{};
    };
    Engine::Vector2 from = centre(a), to = centre(b);
    // The hand sweeps from left to right whichever slot comes first: centres at x 120 and -40 are
    // swapped, and it starts at -40.
    if (to.x < from.x) std::swap(from, to);
    handRect->setAnchoredPosition(from);
    tw = Engine::Tweening::DOAnchorPos(*handRect, to, kHandSeconds);
    // Repeats until PlaceMergeHand kills it, and runs on unscaled time, so it keeps moving while
    // the game is paused.
    tw->SetLoops(-1).SetUpdate(true);
}

void CombatShopFormNew::RefreshMergeShow() const {
    Engine::GameObject* show = Node("MergeRawImage");
    if (!show) return;
    // OnUpdate calls this each frame, so the panel also closes when the show runs out by itself,
    // and the result's texts appear as soon as infoShown turns true.
    UINodes::SetActive(show, mergeShow_.isShowing());
    if (!mergeShow_.isShowing()) return;
    UINodes::SetText(UINodes::Node(show, "Text_Merge_From"), WeaponName(mergeShow_.skillId));
    Engine::GameObject* info = UINodes::Node(show, "MergeInfo");
    UINodes::SetActive(info, mergeShow_.infoShown);
    UINodes::SetText(UINodes::Node(info, "Text_Merge_Name"), mergeShow_.resultName);
    UINodes::SetText(UINodes::Node(info, "Text_Merge_Des"), mergeShow_.resultDescribe);
}

void CombatShopFormNew::SetDiscardTrue() {
    // The drag may have ended before the pointer event arrives; without a dragged view there is
    // nothing to discard.
    if (currentdragItem) Shop().SetDiscardTrue(currentdragItem->cell());
}

void CombatShopFormNew::BeginDrag(SkillShopItem& item) {
    Shop().BeginDrag(item.cell());
    currentdragItem = &item;
    isDrag = true;
    Engine::GameObject* drag = Node("DragItem");
    UINodes::SetActive(drag, true);
    UINodes::SetText(UINodes::Node(drag, "dragName"), WeaponName(item.mSkillGroupId));
    UINodes::SetText(UINodes::Node(drag, "dragLevel"), item.mSkillShopData ? fmt::format("Lv.{}", item.mSkillShopData->skillLevel) : "");
    // Fades the icon left behind in the cell; the next SetData restores it.
    if (auto* icon = UINodes::Node(item.gameObject(), "Image_Weapon"))
        if (auto* image = icon->GetComponent<Image>()) image->setAlpha(kDragAlpha);
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    // Weapons in the waiting area have no 3D model here, so such a drag moves just the 2D item.
    currentDragGo = display && !item.isPropareArea ? display->Get3DGoByPos(item.pos) : nullptr;
    if (currentDragGo) {
        // The resting place and size are kept before the first move, because Release3DWeapon has
        // to put back exactly these.
        dragGoPosition_ = currentDragGo->transform().localPosition();
        dragGoScale_ = currentDragGo->transform().localScale();
    }
}

void CombatShopFormNew::MoveDrag(Engine::UI::PointerEventData& e) {
    Engine::GameObject* drag = Node("DragItem");
    auto* rect = drag ? drag->GetComponent<Engine::UI::RectTransform>() : nullptr;
    Engine::Transform* parent = drag ? drag->transform().parent() : nullptr;
    auto* parentRect = parent ? parent->gameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // The pointer comes in screen units, the item is placed in its parent's space, so the position
    // is converted before it is set.
    if (rect && parentRect) rect->setAnchoredPosition(parentRect->ScreenToLocal(e.position));
    Drag3DWeapon(e.position);
}

// Moves the dragged model under the pointer, on the plane through its parent that keeps z
// constant.
void CombatShopFormNew::Drag3DWeapon(Engine::Vector2 screen) {
    Engine::Render::Camera* camera = Engine::Render::Camera::main();
    Engine::Transform* plane = currentDragGo ? currentDragGo->transform().parent() : nullptr;
    if (!camera || !plane) return;
    // The camera may draw into a view of another size than the screen.
    const Engine::Vector2 perScreen{static_cast<float>(camera->pixelWidth()) / std::max(Engine::Screen::width(), 1),
                                    static_cast<float>(camera->pixelHeight()) / std::max(Engine::Screen::height(), 1)};
    // Scales the pointer first: with a view 960 pixels wide on a screen of 1920, the factor is 0.5
    // and x 1000 becomes 500.
    const Engine::Ray ray = camera->ScreenPointToRay({screen.x * perScreen.x, screen.y * perScreen.y});
    const float depth = plane->position().z;
    // A ray almost parallel to the plane would divide by nearly zero and throw the model far away,
    // so it stays where it is.
    if (std::abs(ray.direction.z) < 1e-6f) return;
    // The distance along the ray to the plane: origin z -10, direction z 0.5 and depth 0 give 10 /
    // 0.5 = 20. Zero or less means the plane is not in front of the camera.
    const float along = (depth - ray.origin.z) / ray.direction.z;
    if (along <= 0.0f) return;
    const Engine::Vector3 point = ray.origin + ray.direction * along;
    currentDragGo->transform().setPosition({point.x, point.y + upValue, depth});
    // Scales from the size saved in BeginDrag, not from the current one, so the many calls of a
    // drag do not multiply the enlargement.
    currentDragGo->transform().setLocalScale(dragGoScale_ * dragSize);
}

void CombatShopFormNew::Release3DWeapon() {
    // Both EndDrag and OnClose call this; clearing the pointer below makes the second call do
    // nothing.
    if (!currentDragGo) return;
    currentDragGo->transform().setLocalPosition(dragGoPosition_);
    currentDragGo->transform().setLocalScale(dragGoScale_);
    currentDragGo = nullptr;
}

void CombatShopFormNew::FollowSlotModels() {
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    Engine::Render::Camera* camera = Engine::Render::Camera::main();
    // The views follow the models only with the panel up and the weapons out. Before that, and
    // after hiding, they return to their layout places.
    const bool follow = display && camera && Shop().isShow && Shop().weaponsShown;
    for (size_t i = 0; i < upItems_.size(); ++i) {
        auto* rect = Engine::UI::RectTransform::Of(upItems_[i]->gameObject());
        Engine::Transform* parent = rect ? rect->transform()->parent() : nullptr;
        auto* parentRect = parent ? Engine::UI::RectTransform::Of(parent->gameObject()) : nullptr;
        if (!rect || !parentRect) continue;
        Engine::Transform* anchor = follow ? display->SlotAnchor(static_cast<int>(i)) : nullptr;
        // A view without an anchor in the display goes back to its layout place too, so it does
        // not stay where an earlier frame moved it.
        if (!anchor) {
            rect->setAnchoredPosition(upItemPlaces_[i]);
            continue;
        }
        const Engine::Vector3 s = UIUtils::WorldToScreenPoint(anchor->position());
        // The lift is added after the conversion, so it is 10 units of the form's space however
        // far the model is from the camera.
        rect->setAnchoredPosition(parentRect->ScreenToLocal({s.x, s.y}) + Engine::Vector2{0.0f, kViewAboveModel});
    }
}

// The framings and the hero's yaw go into the shared shop, not into the form, and stay there after
// the form closes. Just upValue and dragSize belong to this form.
void CombatShopFormNew::ApplyProperties(const nlohmann::json& p) {
    using Engine::UI::Read;
    CombatShop& shop = Shop();
    Read(p, "cameraRotate", shop.cameraRotate);
    Read(p, "cameraDistance", shop.cameraDistance);
    Read(p, "cameraObjectOffsetZ", shop.cameraObjectOffsetZ);
    Read(p, "cameraRotateBig", shop.cameraRotateBig);
    Read(p, "cameraDistanceBig", shop.cameraDistanceBig);
    Read(p, "cameraObjectOffsetZBig", shop.cameraObjectOffsetZBig);
    Read(p, "cameraRotateReset", shop.cameraRotateReset);
    Read(p, "heroShopYaw", shop.heroShopYaw);
    Read(p, "upValue", upValue);
    Read(p, "dragSize", dragSize);
}

void CombatShopFormNew::EndDrag(SkillShopItem& item) {
    // Stays empty when the pointer is over no cell; the shop takes that as a drop outside.
    std::optional<ShopCell> target;
    if (OnDragEndAtItem) target = OnDragEndAtItem->cell();
    // The model goes home before the shop acts, because the drop can change the slots and with
    // them the models that the display holds.
    Release3DWeapon();
    Shop().EndDrag(item.cell(), target);
    CheckSilenceMerge();
    // Uses the target, so it has to come before the pointer is cleared below; a mark left here
    // would keep the merge icon lit.
    if (OnDragEndAtItem) OnDragEndAtItem->isCanMerge = false;
    isDrag = false;
    currentdragItem = nullptr;
    OnDragEndAtItem = nullptr;
    HideDragItem();
    // Draws the shop's new state at once and gives the dragged view's icon its normal colour back.
    RefreshViews();
}

void CombatShopFormNew::HideDragItem() { UINodes::SetActive(Node("DragItem"), false); }

// Ties types and methods to the strings by which UI data names them. A method can be renamed in
// code as long as its string stays; a changed string needs the same change in the data. The
// registration has to run before a layout that uses these names is built.
void RegisterCombatShopForm() {
    Engine::ComponentRegistry::Register<CombatShopFormNew>("CombatShopFormNew");
    Engine::ComponentRegistry::Register<SkillShopItem>("SkillShopItem");
    Engine::ComponentRegistry::Register<ShopDiscardArea>("ShopDiscardArea");
    Engine::ComponentRegistry::Register<WeaponRoleShowCtrl>("WeaponRoleShowCtrl");
    RegisterShopBadges();
    using Engine::UI::UIActions;
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::ShowAni>("CombatShopFormNew.ShowAni");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::HideAni>("CombatShopFormNew.HideAni");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::StartNextStage>("CombatShopFormNew.StartNextStage");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::GoToNextStage>("CombatShopFormNew.GoToNextStage");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::CostCoinToRouge>("CombatShopFormNew.CostCoinToRouge");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::RougeSkillBuff>("CombatShopFormNew.RougeSkillBuff");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::UnLockDic>("CombatShopFormNew.UnLockDic");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::DebugAddCoin>("CombatShopFormNew.DebugAddCoin");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::CloseMergeRawImage>(
        "CombatShopFormNew.CloseMergeRawImage");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::SetRougeCamera>("CombatShopFormNew.SetRougeCamera");
    UIActions::RegisterMethod<CombatShopFormNew, &CombatShopFormNew::ResetCamera>("CombatShopFormNew.ResetCamera");
    UIActions::RegisterMethod<SkillShopItem, &SkillShopItem::OnLockClick>("SkillShopItem.OnLockClick");
}

} // namespace Kestrune
