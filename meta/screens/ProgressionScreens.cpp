#include "meta/screens/ProgressionScreens.h"

#include "meta/screens/missions/MissionForm.h"
#include "meta/screens/missions/MissionItems.h"
#include "meta/screens/missions/MissionViews.h"
#include "meta/screens/weapons/WeaponCards.h"
#include "meta/screens/weapons/WeaponFormNew.h"
#include "meta/screens/weapons/WeaponShowTipsForm.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/UIActions.h"

namespace Kestrune {

namespace {

using Engine::ComponentRegistry;
using Engine::UI::UIActions;

void RegisterMissionScreen() {
    ComponentRegistry::Register<MissionForm>("MissionForm");
    ComponentRegistry::Register<DailyMissionView>("DailyMissionView");
    ComponentRegistry::Register<WeeklyMissionView>("WeeklyMissionView");
    ComponentRegistry::Register<AchivementView>("AchivementView");
    ComponentRegistry::Register<MissionItem>("MissionItem");
    ComponentRegistry::Register<AchivementItem>("AchivementItem");
    ComponentRegistry::Register<MissionBoxItem>("MissionBoxItem");
    UIActions::RegisterIntMethod<MissionForm, &MissionForm::JumpTo>("MissionForm.JumpTo");
    UIActions::RegisterIntMethod<MissionForm, &MissionForm::JumpToShop>("MissionForm.JumpToShop");
    UIActions::RegisterMethod<MissionForm, &MissionForm::OnPointerDown>("MissionForm.OnPointerDown");
    UIActions::RegisterMethod<MissionForm, &MissionForm::OnPointerUp>("MissionForm.OnPointerUp");
    UIActions::RegisterMethod<MissionItem, &MissionItem::RewardQuest>("MissionItem.RewardQuest");
    UIActions::RegisterMethod<MissionItem, &MissionItem::JumpTo>("MissionItem.JumpTo");
    UIActions::RegisterMethod<AchivementItem, &AchivementItem::RewardQuest>("AchivementItem.RewardQuest");
    UIActions::RegisterMethod<AchivementItem, &AchivementItem::JumpTo>("AchivementItem.JumpTo");
    UIActions::RegisterMethod<MissionBoxItem, &MissionBoxItem::Reward>("MissionBoxItem.Reward");
}

void RegisterWeaponScreens() {
    ComponentRegistry::Register<WeaponFormNew>("WeaponFormNew");
    ComponentRegistry::Register<WeaponShowTipsForm>("WeaponShowTipsForm");
    ComponentRegistry::Register<WeaponCardItem>("WeaponCardItem");
    ComponentRegistry::Register<WeaponShowRowItem>("WeaponShowRowItem");
    ComponentRegistry::Register<WeaponInfoItem>("WeaponInfoItem");
    UIActions::RegisterMethod<WeaponFormNew, &WeaponFormNew::WeaponCancel>("WeaponFormNew.WeaponCancel");
    UIActions::RegisterMethod<WeaponCardItem, &WeaponCardItem::OnShowDowmTips>("WeaponCardItem.OnShowDowmTips");
    UIActions::RegisterMethod<WeaponCardItem, &WeaponCardItem::OnUpWeapon>("WeaponCardItem.OnUpWeapon");
    UIActions::RegisterMethod<WeaponShowTipsForm, &WeaponShowTipsForm::Upgrade>("WeaponShowTipsForm.Upgrade");
    UIActions::RegisterMethod<WeaponShowTipsForm, &WeaponShowTipsForm::Equip>("WeaponShowTipsForm.Equip");
}

} // namespace

void RegisterProgressionScreens() {
    RegisterMissionScreen();
    RegisterWeaponScreens();
}

} // namespace Kestrune
