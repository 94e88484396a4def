/*
 * Links the names used by form templates to the C++ types and methods of the mission, weapon,
 * talent and equipment screens. Each helper takes one area and registers component names with
 * ComponentRegistry and "Type.Method" strings with UIActions. RegisterProgressionScreens runs all
 * four helpers; nothing is created and no state is kept in this code. The type prefix matters,
 * because many method names repeat between screens. A new screen needs its component name here,
 * and a further line for each method a template is to call.
 */
#include "meta/screens/ProgressionScreens.h"

#include "app/widgets/Labels.h"

#include "meta/screens/missions/MissionForm.h"
#include "meta/screens/missions/MissionItems.h"
#include "meta/screens/missions/MissionViews.h"
#include "meta/screens/missions/SevenDayQuestForm.h"
#include "meta/screens/talents/FightTalentScreens.h"
#include "meta/screens/talents/SkillForms.h"
#include "meta/screens/talents/SkillView.h"
#include "meta/screens/talents/TalentLineForm.h"
#include "meta/screens/talents/TalentView.h"
#include "meta/screens/weapons/EquipmentScreens.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "meta/screens/weapons/WeaponForm.h"
#include "meta/screens/weapons/WeaponFormNew.h"
#include "meta/screens/weapons/WeaponShowTipsForm.h"
#include "meta/screens/weapons/WeaponTalentItem.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/UIActions.h"

namespace Kestrune {

namespace {

using Engine::ComponentRegistry;
using Engine::UI::UIActions;

// Names the mission form with its views and items, then the seven-day quest screens. The two sets
// have separate item and box types, yet their methods carry the same names, such as RewardQuest
// and ShowReward. The prefix keeps them apart: "MissionBoxItem.Reward" and
// "SevenDayTaskBoxItem.Reward" run different code.
void RegisterMissionScreen() {
    ComponentRegistry::Register<MissionForm>("MissionForm");
    ComponentRegistry::Register<DailyMissionView>("DailyMissionView");
    ComponentRegistry::Register<WeeklyMissionView>("WeeklyMissionView");
    ComponentRegistry::Register<AchivementView>("AchivementView");
    ComponentRegistry::Register<MissionItem>("MissionItem");
    ComponentRegistry::Register<AchivementItem>("AchivementItem");
    ComponentRegistry::Register<MissionBoxItem>("MissionBoxItem");
    // JumpTo exists on three types. The form's version is bound through the integer variant, while
    // MissionItem and AchivementItem use the plain one further down. Copying a binding from one to
    // another therefore means checking the variant as well as the prefix.
    UIActions::RegisterIntMethod<MissionForm, &MissionForm::JumpTo>("MissionForm.JumpTo");
    UIActions::RegisterIntMethod<MissionForm, &MissionForm::JumpToShop>("MissionForm.JumpToShop");
    // Press and release are two separate actions, so a template that wires one normally needs the
    // other too; otherwise the form hears only half of the gesture.
    UIActions::RegisterMethod<MissionForm, &MissionForm::OnPointerDown>("MissionForm.OnPointerDown");
    UIActions::RegisterMethod<MissionForm, &MissionForm::OnPointerUp>("MissionForm.OnPointerUp");
    UIActions::RegisterMethod<MissionItem, &MissionItem::RewardQuest>("MissionItem.RewardQuest");
    UIActions::RegisterMethod<MissionItem, &MissionItem::JumpTo>("MissionItem.JumpTo");
    UIActions::RegisterMethod<AchivementItem, &AchivementItem::RewardQuest>("AchivementItem.RewardQuest");
    UIActions::RegisterMethod<AchivementItem, &AchivementItem::JumpTo>("AchivementItem.JumpTo");
    UIActions::RegisterMethod<MissionBoxItem, &MissionBoxItem::Reward>("MissionBoxItem.Reward");
    UIActions::RegisterMethod<MissionBoxItem, &MissionBoxItem::ShowReward>("MissionBoxItem.ShowReward");
    ComponentRegistry::Register<SevenDayQuestForm>("SevenDayQuestForm");
    ComponentRegistry::Register<SevenDayTaskItem>("SevenDayTaskItem");
    ComponentRegistry::Register<SevenDayTaskBoxItem>("SevenDayTaskBoxItem");
    UIActions::RegisterMethod<SevenDayTaskItem, &SevenDayTaskItem::RewardQuest>("SevenDayTaskItem.RewardQuest");
    UIActions::RegisterMethod<SevenDayTaskBoxItem, &SevenDayTaskBoxItem::Reward>("SevenDayTaskBoxItem.Reward");
    UIActions::RegisterMethod<SevenDayTaskBoxItem, &SevenDayTaskBoxItem::ShowReward>("SevenDayTaskBoxItem.ShowReward");
    // Binds only the Close action. TipsComponent is not given a component name in this function,
    // unlike the mission types above.
    UIActions::RegisterMethod<TipsComponent, &TipsComponent::Close>("TipsComponent.Close");
}

// Names the weapon screens. WeaponFormNew and WeaponForm are registered side by side under their
// own names, so a template chooses between them by string. Of the two, only WeaponFormNew has an
// action bound here.
void RegisterWeaponScreens() {
    ComponentRegistry::Register<WeaponFormNew>("WeaponFormNew");
    ComponentRegistry::Register<WeaponForm>("WeaponForm");
    ComponentRegistry::Register<WeaponTalentItem>("WeaponTalentItem");
    ComponentRegistry::Register<WeaponTips>("WeaponTips");
    ComponentRegistry::Register<WeaponShowTipsForm>("WeaponShowTipsForm");
    ComponentRegistry::Register<WeaponCardItem>("WeaponCardItem");
    ComponentRegistry::Register<WeaponShowRowItem>("WeaponShowRowItem");
    ComponentRegistry::Register<WeaponInfoItem>("WeaponInfoItem");
    UIActions::RegisterMethod<WeaponFormNew, &WeaponFormNew::WeaponCancel>("WeaponFormNew.WeaponCancel");
    // WeaponCardItem and WeaponTalentItem both offer OnShowDowmTips, each bound to its own type.
    // The spelling is part of the key: correcting it in the string alone would cut off templates
    // that use it, so the string and the templates have to change together.
    UIActions::RegisterMethod<WeaponCardItem, &WeaponCardItem::OnShowDowmTips>("WeaponCardItem.OnShowDowmTips");
    UIActions::RegisterMethod<WeaponCardItem, &WeaponCardItem::OnUpWeapon>("WeaponCardItem.OnUpWeapon");
    UIActions::RegisterMethod<WeaponShowTipsForm, &WeaponShowTipsForm::Upgrade>("WeaponShowTipsForm.Upgrade");
    UIActions::RegisterMethod<WeaponShowTipsForm, &WeaponShowTipsForm::Equip>("WeaponShowTipsForm.Equip");
    UIActions::RegisterMethod<WeaponTalentItem, &WeaponTalentItem::UpgradeItem>("WeaponTalentItem.UpgradeItem");
    UIActions::RegisterMethod<WeaponTalentItem, &WeaponTalentItem::OnReadyUpPos>("WeaponTalentItem.OnReadyUpPos");
    UIActions::RegisterMethod<WeaponTalentItem, &WeaponTalentItem::OnShowDowmTips>("WeaponTalentItem.OnShowDowmTips");
    UIActions::RegisterMethod<WeaponTips, &WeaponTips::Close>("WeaponTips.Close");
}

// Names four neighbouring groups, one per block: fight talents, skills, talent pages and the
// talent line. Their type names are close to each other, for example TalentItem, TalentItemNew and
// TalentRowItem, so check the full name before reusing a line.
void RegisterTalentScreens() {
    ComponentRegistry::Register<FightTalentView>("FightTalentView");
    ComponentRegistry::Register<FightTalentItem>("FightTalentItem");
    ComponentRegistry::Register<TalentGetForm>("TalentGetForm");
    ComponentRegistry::Register<TalentRandomDetailForm>("TalentRandomDetailForm");
    ComponentRegistry::Register<TalentRowItem>("TalentRowItem");
    ComponentRegistry::Register<TalentItemNew>("TalentItemNew");
    UIActions::RegisterMethod<FightTalentView, &FightTalentView::StartRandom>("FightTalentView.StartRandom");
    UIActions::RegisterMethod<FightTalentView, &FightTalentView::OpenBag>("FightTalentView.OpenBag");
    UIActions::RegisterMethod<FightTalentView, &FightTalentView::SkipRandom>("FightTalentView.SkipRandom");
    UIActions::RegisterMethod<TalentItemNew, &TalentItemNew::ShowProp>("TalentItemNew.ShowProp");
    // Actions are not limited to clicks. This one is a drag handler, and
    // TalentLineForm.OnValueChange below follows a changing value.
    UIActions::RegisterMethod<TalentRandomDetailForm, &TalentRandomDetailForm::OnDrag>("TalentRandomDetailForm.OnDrag");

    // Besides the skill types, this block names TalentForm and TalentDetailsForm. The TalentView
    // that goes with the talent pages is registered in the next block.
    ComponentRegistry::Register<SkillView>("SkillView");
    ComponentRegistry::Register<OnEquipSkillItemView>("OnEquipSkillItemView");
    ComponentRegistry::Register<SkillHasActiveView>("SkillHasActiveView");
    ComponentRegistry::Register<SkillNoActiveItemView>("SkillNoActiveItemView");
    ComponentRegistry::Register<SkillDetailsForm>("SkillDetailsForm");
    ComponentRegistry::Register<BuffTips>("BuffTips");
    ComponentRegistry::Register<SkillForm>("SkillForm");
    ComponentRegistry::Register<TalentForm>("TalentForm");
    ComponentRegistry::Register<TalentDetailsForm>("TalentDetailsForm");
    UIActions::RegisterMethod<SkillView, &SkillView::LeaveReplace>("SkillView.LeaveReplace");
    // Equipped, active and inactive skills have separate item types, so the same tap is bound more
    // than once. "OnEquipSkillItemView.OnClick" and "SkillNoActiveItemView.OnClick" lead to
    // different methods, and SkillHasActiveView splits its taps into change, icon and detail
    // actions.
    UIActions::RegisterMethod<OnEquipSkillItemView, &OnEquipSkillItemView::OnClick>("OnEquipSkillItemView.OnClick");
    UIActions::RegisterMethod<SkillHasActiveView, &SkillHasActiveView::OnChangeClick>("SkillHasActiveView.OnChangeClick");
    UIActions::RegisterMethod<SkillHasActiveView, &SkillHasActiveView::OnIconClick>("SkillHasActiveView.OnIconClick");
    UIActions::RegisterMethod<SkillHasActiveView, &SkillHasActiveView::OnShowDetailOnClick>("SkillHasActiveView.OnShowDetailOnClick");
    UIActions::RegisterMethod<SkillNoActiveItemView, &SkillNoActiveItemView::OnClick>("SkillNoActiveItemView.OnClick");

    // The bubble and the upgrade are bound twice, once for the main talent on TalentPageItem
    // (ToggleMainBubble, UpdateMain) and once for the ordinary one on TalentItem (ToggleBubble,
    // UpgradeTalentOnClick).
    ComponentRegistry::Register<TalentView>("TalentView");
    ComponentRegistry::Register<TalentPageItem>("TalentPageItem");
    ComponentRegistry::Register<TalentItem>("TalentItem");
    UIActions::RegisterMethod<TalentView, &TalentView::SetToggleOff>("TalentView.SetToggleOff");
    UIActions::RegisterMethod<TalentPageItem, &TalentPageItem::ToggleMainBubble>("TalentPageItem.ToggleMainBubble");
    UIActions::RegisterMethod<TalentPageItem, &TalentPageItem::UpdateMain>("TalentPageItem.UpdateMain");
    UIActions::RegisterMethod<TalentItem, &TalentItem::ToggleBubble>("TalentItem.ToggleBubble");
    UIActions::RegisterMethod<TalentItem, &TalentItem::UpgradeTalentOnClick>("TalentItem.UpgradeTalentOnClick");

    // The cell type here is TatiTanCellItem, which is not the TaiTanItem of the home screen; the
    // two names differ and have their own actions.
    ComponentRegistry::Register<TalentLineForm>("TalentLineForm");
    ComponentRegistry::Register<TatiTanCellItem>("TatiTanCellItem");
    ComponentRegistry::Register<TotalTalentsShowForm>("TotalTalentsShowForm");
    UIActions::RegisterMethod<TalentLineForm, &TalentLineForm::OnValueChange>("TalentLineForm.OnValueChange");
    UIActions::RegisterMethod<TalentLineForm, &TalentLineForm::BuyInPopup>("TalentLineForm.BuyInPopup");
    UIActions::RegisterMethod<TalentLineForm, &TalentLineForm::ShowTotalTailentShow>("TalentLineForm.ShowTotalTailentShow");
    UIActions::RegisterMethod<TatiTanCellItem, &TatiTanCellItem::ClickSelf>("TatiTanCellItem.ClickSelf");
    UIActions::RegisterMethod<TatiTanCellItem, &TatiTanCellItem::ClickBigerSelf>("TatiTanCellItem.ClickBigerSelf");
}

// Names the equipment cards, their detail and upgrade forms, and the attribute rows. The attribute
// views have no actions bound here.
void RegisterEquipmentScreens() {
    ComponentRegistry::Register<CardForm>("CardForm");
    ComponentRegistry::Register<EquipView>("EquipView");
    ComponentRegistry::Register<EquipTypeItemView>("EquipTypeItemView");
    ComponentRegistry::Register<EquipItemRowView>("EquipItemRowView");
    ComponentRegistry::Register<MasterForm>("MasterForm");
    ComponentRegistry::Register<TotalMasterItem>("TotalMasterItem");
    ComponentRegistry::Register<CardDetailsForm>("CardDetailsForm");
    ComponentRegistry::Register<UpGradeForm>("UpGradeForm");
    ComponentRegistry::Register<BaseCardForm>("BaseCardForm");
    ComponentRegistry::Register<EquipAttrItemView>("EquipAttrItemView");
    ComponentRegistry::Register<EquipSubAttrItemView>("EquipSubAttrItemView");
    ComponentRegistry::Register<EquipUpGradeAttrItemView>("EquipUpGradeAttrItemView");
    ComponentRegistry::Register<EquipBaseCardAttrItemView>("EquipBaseCardAttrItemView");
    ComponentRegistry::Register<AttributeItemView>("AttributeItemView");
    UIActions::RegisterMethod<EquipTypeItemView, &EquipTypeItemView::ShowLevelAttrPage>("EquipTypeItemView.ShowLevelAttrPage");
    UIActions::RegisterMethod<CardDetailsForm, &CardDetailsForm::Equip>("CardDetailsForm.Equip");
    // Three forms have an UpGrade method, and UpGradeForm is itself one of them, which gives the
    // key "UpGradeForm.UpGrade". The button's prefix decides which form handles the tap.
    UIActions::RegisterMethod<CardDetailsForm, &CardDetailsForm::UpGrade>("CardDetailsForm.UpGrade");
    UIActions::RegisterMethod<UpGradeForm, &UpGradeForm::UpGrade>("UpGradeForm.UpGrade");
    UIActions::RegisterMethod<BaseCardForm, &BaseCardForm::UpGrade>("BaseCardForm.UpGrade");
}

} // namespace

// The four helpers use no name in common, so they can run in any order. The call has to come
// before a template that uses these names is built.
void RegisterProgressionScreens() {
    RegisterEquipmentScreens();
    RegisterMissionScreen();
    RegisterWeaponScreens();
    RegisterTalentScreens();
}

} // namespace Kestrune
