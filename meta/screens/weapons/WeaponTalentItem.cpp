/*
 * Draws a weapon's row from its data and its talent row, and turns taps into talent steps, pick
 * events and tip events. ShowItemView is the hub: it binds the nodes on first use, stores the
 * weapon with its talent row, then calls SetSkillIcon and ShowControls, which read those stored
 * fields. UpgradeItem asks the weapon controller for one step, reports the outcome and redraws
 * through ShowItemView before it shows an effect. A talent change event redraws a row that was
 * last drawn as locked. The tips bubble at the end stays transparent until the end of the frame
 * that places it.
 */
#include "meta/screens/weapons/WeaponTalentItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIExtension.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/weapons/WeaponCtrl.h"
#include "meta/controllers/weapons/WeaponEvents.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/weapons/WeaponEffectText.h"
#include "meta/screens/weapons/WeaponForm.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr const char* kGuideDone = "Over";
constexpr int kShortText = 500087;

// The picture of that path, left at its size; a missing picture keeps the placeholder colour.
void ShowPicture(Engine::UI::Image* image, const std::string& path) {
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

void Sound(int id) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, id);
}

void Toast(std::string text) {
    if (Framework::EventComponent* events = Screens::Events()) events->Fire(nullptr, ToastEventArgs::CreateMessage(text));
}

std::string ItemName(int itemId) {
    const auto* item = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, itemId);
    return item ? LocalizationExtension::GetInfoById(item->ItemName()) : std::to_string(itemId);
}

// The third field of a split tip is the level the effect needs. A missing field, or one that is no
// number or too large for an int, gives 0, and the icon is then not dimmed.
int EffectLevel(const std::vector<std::string>& paramsData) {
    try {
        return paramsData.size() > 2 ? std::stoi(paramsData[2]) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

void WeaponTalentItem::Awake() {
    if (Framework::EventComponent* events = Screens::Events())
        events->SafeSubscribe(OnWeaponTalentChanged::EventId(), Framework::EventHandler::Bind<&WeaponTalentItem::RefreshView>(this));
}

// Must name the same event and handler as Awake, or the event would go on calling a destroyed row.
void WeaponTalentItem::OnDestroy() {
    if (Framework::EventComponent* events = Screens::Events())
        events->SafeUnsubscribe(OnWeaponTalentChanged::EventId(), Framework::EventHandler::Bind<&WeaponTalentItem::RefreshView>(this));
}

// Runs on the first ShowItemView, so the node pointers stay null until a row has been drawn once.
void WeaponTalentItem::Bind() {
    if (bound_) return;
    bound_ = true;
    Engine::GameObject* root = gameObject();
    using Engine::UI::Text;
    mEquipmentunlock = Screens::Node(root, "Equipmentunlock");
    mEquipmentlock = Screens::Node(root, "Equipmentlock");
    Engine::GameObject* skills = Screens::Node(root, "EquipSkill");
    mEquipSkill = skills ? &skills->transform() : nullptr;
    mWeaponIcon = Screens::NodeComponent<Engine::UI::Image>(root, "WeaponIcon");
    mText_WeaponName = Screens::NodeComponent<Text>(root, "Text_WeaponName");
    mText_level = Screens::NodeComponent<Text>(root, "Text_level");
    mText_Power = Screens::NodeComponent<Text>(root, "Text_Power");
    mButtons = Screens::Node(root, "Buttons");
    mButton_Equip = Screens::Node(root, "Button_Equip");
    mButton_Equipped = Screens::Node(root, "Button_Equipped");
    mButton_Unlock = Screens::Node(root, "Button_Unlock");
    mButton_Breach = Screens::Node(root, "Button_Breach");
    mButton_Upgrade = Screens::Node(root, "Button_Upgrade");
    mButton_Breach1 = Screens::Node(root, "Button_Breach1");
    mButton_Upgrade1 = Screens::Node(root, "Button_Upgrade1");
    mUnlockConditonText = Screens::NodeComponent<Text>(root, "UnlockConditonText");
    mCostIcon = Screens::Node(root, "CostIcon");
    mText_ConstNum = Screens::NodeComponent<Text>(root, "Text_ConstNum");
    mCostIcon1 = Screens::Node(root, "CostIcon1");
    mText_ConstNum1 = Screens::NodeComponent<Text>(root, "Text_ConstNum1");
    EffectObj = Screens::Node(root, "EffectObj");
    unLockEffect = Screens::Node(root, "UnlockEffect");
    upGradeEffect = Screens::Node(root, "UpgradeEffect");
    breakeEffect = Screens::Node(root, "BreakEffect");
    HandGuide = Screens::Node(root, "Hand");
    Screens::SetActive(HandGuide, false);
}

void WeaponTalentItem::ShowItemView(const std::optional<WeaponItemData>& data, bool isReady, bool isShowTop) {
    Bind();
    // Worked out before mTalentData is overwritten below. Redrawing the same Id, as after a
    // level-up, skips reloading the pictures and rebinding the tips.
    const bool isNeedChange = !mTalentData || !data || mTalentData->Id != data->Id;
    isShowTopArea = isShowTop;
    Engine::Transform& self = gameObject()->transform();
    // With no weapon the children go off and the previous weapon stays in mTalentData, so a later
    // draw of the same Id still counts as unchanged. With a weapon every child comes on first, and
    // the steps below hide again what does not apply.
    for (int i = 0; i < self.childCount(); ++i) self.GetChild(i)->gameObject()->SetActive(data.has_value());
    if (!data) return;
    isReadyUpArea = isReady;
    mTalentData = data;
    WeaponCtrl* weapons = Screens::Weapons();
    talentTable = weapons ? weapons->TalentRowOf(data->Id) : nullptr;
    const auto* group = talentTable ? Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, talentTable->SkillGroupId()) : nullptr;
    if (isNeedChange && group) ShowPicture(mWeaponIcon, AssetUtility::GetIconPath(group->SkillGroupIcon()));
    Screens::SetText(mText_WeaponName, group ? LocalizationExtension::GetInfoById(group->SkillGroupName()) : std::string());
    Screens::SetText(mText_level, std::to_string(data->level));
    Screens::SetText(mText_Power, DataUtils::GetItemCountFormat(weapons ? weapons->GetTalentPower(*data) : 0));
    Screens::SetActive(mButtons, !isReady);
    isUnLock = WeaponCtrl::IsTalentUnlocked(*data);
    Screens::SetActive(mEquipmentunlock, isUnLock);
    Screens::SetActive(mEquipmentlock, !isUnLock);
    if (!isUnLock) {
        // The format string comes from the localization data at run time. The current total level
        // goes in first and the required one second, such as 12 and 20.
        Screens::SetText(mUnlockConditonText,
                         fmt::format(fmt::runtime(LocalizationExtension::GetInfoById(kUnlockConditionText)),
                                     weapons ? weapons->GetTotalLevel() : 0, talentTable ? talentTable->UnlockLevel() : 0));
        // The first locked row ever drawn shows the guiding hand, once.
        const bool firstGuide = Game::Setting && Game::Setting->GetString(kGuideKey).empty();
        // The mark is stored as soon as the hand appears, so the next locked row, or a redraw of
        // this one, finds the setting filled and hides its hand.
        Screens::SetActive(HandGuide, firstGuide);
        if (firstGuide) {
            Screens::PlayState(HandGuide, "GuideHand");
            Game::Setting->SetString(kGuideKey, kGuideDone);
        }
    } else {
        Screens::SetActive(HandGuide, false);
    }
    SetSkillIcon(isNeedChange);
    if (!isReady) ShowControls();
    Screens::SetActive(EffectObj, !isReady);
    // A redraw switches off an effect still showing, which is why UpgradeItem starts its effect
    // only after drawing.
    for (Engine::GameObject* effect : {unLockEffect, upGradeEffect, breakeEffect}) Screens::SetActive(effect, false);
}

// Reads mTalentData without a check, so ShowItemView must have stored a weapon first. The equip
// state shows only for an unlocked weapon in the top layout, while the step control depends on
// whether the controller names a price.
void WeaponTalentItem::ShowControls() {
    WeaponCtrl* weapons = Screens::Weapons();
    const WeaponItemData& data = *mTalentData;
    bool equip = false, equipped = false;
    if (isUnLock && isShowTopArea && weapons) {
        const std::vector<int>& list = weapons->GetUpWeaponTalentList();
        equipped = std::find(list.begin(), list.end(), data.Id) != list.end();
        equip = !equipped;
    }
    Screens::SetActive(mButton_Equip, equip);
    Screens::SetActive(mButton_Equipped, equipped);
    ItemData cost;
    const bool priced = weapons && weapons->TalentStepCost(data, cost);
    Screens::SetActive(mCostIcon, priced && !isShowTopArea);
    Screens::SetActive(mCostIcon1, priced && isShowTopArea);
    if (priced) {
        const std::string icon = AssetUtility::GetItemIcon(cost.ItemID);
        for (Engine::GameObject* node : {mCostIcon, mCostIcon1})
            ShowPicture(node ? node->GetComponent<Engine::UI::Image>() : nullptr, icon);
        Screens::SetText(mText_ConstNum, DataUtils::GetItemCountFormat(cost.Count));
        Screens::SetText(mText_ConstNum1, DataUtils::GetItemCountFormat(cost.Count));
    }
    const bool breakthrough = priced && cost.ItemID == WeaponCtrl::kBreakthroughItem;
    // All four go off first, so at most one is on afterwards, whichever was showing before.
    for (Engine::GameObject* control : {mButton_Breach, mButton_Upgrade, mButton_Breach1, mButton_Upgrade1})
        Screens::SetActive(control, false);
    if (isUnLock) {
        Screens::SetActive(mButton_Unlock, false);
        if (!priced) return;
        Engine::GameObject* plain = breakthrough ? mButton_Breach : mButton_Upgrade;
        Engine::GameObject* top = breakthrough ? mButton_Breach1 : mButton_Upgrade1;
        Screens::SetActive(isShowTopArea ? top : plain, true);
        // mCostIcon may still sit under the unlock control from when the weapon was locked. That
        // control is hidden by now and would hide the icon with it.
        MoveCost(mCostIcon, plain);
        MoveCost(mCostIcon1, top);
        return;
    }
    // Both layouts share one unlock control, so its price goes on mCostIcon even where the top
    // layout switched that icon off above. With a total level of 15 against a required 20, neither
    // the control nor a price shows.
    const bool reachable = priced && CheckIsCanUnLockTalent();
    Screens::SetActive(mButton_Unlock, reachable);
    Screens::SetActive(mCostIcon, reachable);
    Screens::SetActive(mCostIcon1, false);
    if (reachable) MoveCost(mCostIcon, mButton_Unlock);
}

// Passing false keeps the icon's local placement, so it takes the same offset under the new
// control.
void WeaponTalentItem::MoveCost(Engine::GameObject* cost, Engine::GameObject* control) {
    if (cost && control && cost->transform().parent() != &control->transform()) cost->transform().SetParent(&control->transform(), false);
}

// Pairs the children of EquipSkill with the effect tips by index and hides the surplus: with five
// children and three tips, children 3 and 4 go off.
void WeaponTalentItem::SetSkillIcon(bool isNeedChange) {
    if (!mEquipSkill || !talentTable || !mTalentData) return;
    const std::vector<std::string>& tips = talentTable->EffectTips();
    const auto& params = talentTable->EffectParam();
    for (int i = 0; i < mEquipSkill->childCount(); ++i) {
        Engine::GameObject* child = mEquipSkill->GetChild(i)->gameObject();
        if (i >= static_cast<int>(tips.size())) {
            child->SetActive(false);
            continue;
        }
        child->SetActive(true);
        const std::vector<std::string> paramsData = SplitEffectTip(tips[static_cast<size_t>(i)]);
        const int level = EffectLevel(paramsData);
        // Levels count from 1 and the list from 0, so level 3 reads params[2]. Level 0, or one
        // past the end of the list, gives 0 instead of an out-of-range read.
        const int buffId = level >= 1 && level <= static_cast<int>(params.size()) ? static_cast<int>(params[static_cast<size_t>(level - 1)]) : 0;
        auto* icon = child->transform().childCount() > 0 ? child->transform().GetChild(0)->gameObject()->GetComponent<Engine::UI::Image>() : nullptr;
        if (isNeedChange) {
            if (icon && !paramsData.empty()) ShowPicture(icon, AssetUtility::GetIconPath(paramsData[0]));
            if (auto* button = child->GetComponent<Engine::UI::Button>()) {
                // Without this a tap would also fire the tip of the weapon shown before.
                button->onClick.RemoveAllListeners();
                auto* anchor = icon ? Engine::UI::RectTransform::Of(icon->gameObject()) : nullptr;
                // The sentence is built now, while binding, and kept in the listener, so a tap
                // does not read the talent table again. The anchor is null when the child has no
                // icon.
                button->onClick.AddListener([sentence = ShowUpgradeItem(buffId, paramsData), anchor] {
                    if (Framework::EventComponent* events = Screens::Events())
                        events->Fire(nullptr, OnWeaponShowTipsArgs::Create(sentence, anchor));
                });
            }
        }
        // Set on every draw, because a level-up alone can light an effect: one that needs level 5
        // is at 0.1 opacity for a weapon at level 4 and at full opacity from level 5.
        if (icon) icon->setColor({1, 1, 1, mTalentData->level < level ? 0.1f : 1.0f});
    }
}

// Compares levels only, and meeting the required level exactly is enough. Whether the cost can be
// paid comes out in UpgradeItem, as the Short result.
bool WeaponTalentItem::CheckIsCanUnLockTalent() const {
    WeaponCtrl* weapons = Screens::Weapons();
    return weapons && talentTable && weapons->GetTotalLevel() >= talentTable->UnlockLevel();
}

// Looks the weapon up in the controller by Id, since mTalentData is only a copy from the last
// draw. Refused steps return from inside the switch; what gets past it is a step that was made,
// which is traced, redrawn and then given its effect and sound.
void WeaponTalentItem::UpgradeItem() {
    using Plovy::Analytics::VyxUtils;
    WeaponCtrl* weapons = Screens::Weapons();
    WeaponItemData* live = weapons && mTalentData ? weapons->GetWeaponDataById(mTalentData->Id) : nullptr;
    if (!live) return;
    const TalentStep step = weapons->UpgradeTalentRow(*live);
    switch (step.result) {
    case TalentStepResult::NoTalent:
    case TalentStepResult::NotReached: return;
    case TalentStepResult::AtMax:
        for (Engine::GameObject* control : {mButton_Breach, mButton_Upgrade, mButton_Breach1, mButton_Upgrade1})
            Screens::SetActive(control, false);
        Toast(LocalizationExtension::GetInfoById(kMaxLevelText));
        return;
    case TalentStepResult::Short:
        Screens::SetActive(HandGuide, false);
        Toast(fmt::format(fmt::runtime(LocalizationExtension::GetInfoById(kShortText)), ItemName(step.cost.ItemID)));
        Sound(kRefusedSound);
        VyxUtils::TraceEquipUpLevel(live->Id, 0, fmt::format("Item {0} is not Enough", step.cost.ItemID), live->level, {});
        return;
    default: break;
    }
    Screens::SetActive(HandGuide, false);
    VyxUtils::TraceItemCost(step.cost.ItemID, step.cost.Count, Plovy::Analytics::ItemCostPath::EquipUpLevel);
    VyxUtils::TraceEquipUpLevel(live->Id, 1, "", live->level, {{step.cost.ItemID, step.cost.Count}});
    // Copied after the step, so the redraw and the form opened below work from the same values.
    const WeaponItemData shown = *live;
    ShowItemView(shown, false, isShowTopArea);
    Framework::UIComponent* ui = Screens::UI();
    if (step.result == TalentStepResult::Unlocked) {
        PlayEffect(unLockEffect);
        if (ui) UIExtension::OpenUIForm(*ui, UIFormId::WeaponUnlockShowForm, shown);
        Sound(kUnlockSound);
    } else if (step.result == TalentStepResult::BrokeThrough) {
        PlayEffect(breakeEffect);
        if (ui) UIExtension::OpenUIForm(*ui, UIFormId::WeaponBreakShowForm, shown);
        Sound(kBreakSound);
    } else {
        PlayEffect(upGradeEffect);
        Sound(kUpgradeSound);
    }
}

void WeaponTalentItem::PlayEffect(Engine::GameObject* effect) { Screens::SetActive(effect, true); }

void WeaponTalentItem::OnReadyUpPos() {
    if (!mTalentData) return;
    if (Framework::EventComponent* events = Screens::Events()) events->Fire(this, OnWeaponTalentReady::Create(*mTalentData));
}

// The total level decides whether a locked row can be unlocked, so a talent change may alter what
// it offers. A row last drawn as unlocked ignores the event. If the controller has no record for
// the Id, the stored copy is drawn again.
void WeaponTalentItem::RefreshView(const void*, Framework::GameEventArgs&) {
    if (mTalentData && !isUnLock) {
        WeaponCtrl* weapons = Screens::Weapons();
        const WeaponItemData* live = weapons ? weapons->GetWeaponDataById(mTalentData->Id) : nullptr;
        ShowItemView(live ? *live : *mTalentData, false, isShowTopArea);
    }
}

// Does nothing when the talent row has no skill group or the item does not sit under a WeaponForm.
void WeaponTalentItem::OnShowDowmTips() {
    const auto* group = talentTable ? Tools::GetDataTableRow<DataTable_SkillGroup>(Game::DataTable, talentTable->SkillGroupId()) : nullptr;
    auto* form = Engine::UI::GetComponentInParent<WeaponForm>(gameObject());
    if (!group || !form) return;
    form->ShowDownTips(LocalizationExtension::GetInfoById(group->SkillGroupName()) + "\n" +
                           LocalizationExtension::GetInfoById(group->SkillGroupIntroduction()),
                       Engine::UI::RectTransform::Of(gameObject()));
}

// canvasGroup doubles as the mark that binding is done, as it is added when the object has none.
void WeaponTips::Bind() {
    if (canvasGroup) return;
    canvasGroup = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<Engine::UI::CanvasGroup>();
    mDescription = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Description");
}

// The bubble turns transparent before its text and place change, so the move is not seen. With a
// null anchor it keeps its position and still appears.
void WeaponTips::SetDesc(const std::string& desc, Engine::UI::RectTransform* anchor) {
    Bind();
    gameObject()->SetActive(true);
    canvasGroup->alpha = 0.0f;
    Screens::SetText(mDescription, desc);
    if (anchor) ResetPos(anchor->WorldRect());
    Engine::CoroutineHost::Of(*gameObject()).StartCoroutine(ShowAlpha());
}

Engine::Routine WeaponTips::ShowAlpha() {
    co_await Engine::WaitForEndOfFrame{};
    if (canvasGroup) canvasGroup->alpha = 1.0f;
}

// Binds first, so a bubble that was never opened can be closed too. The base call needs its
// qualifier, since the plain name would call this method again without end.
void WeaponTips::Close() {
    Bind();
    Screens::SetText(mDescription, "");
    TipsComponent::Close();
}

std::string WeaponTips::description() const {
    return mDescription ? mDescription->text() : std::string();
}

} // namespace Kestrune
