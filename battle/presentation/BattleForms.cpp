/*
 * Fills two name-keyed registries so that UI templates can reach battle classes. ComponentRegistry
 * takes a component type under a string, and UIActions takes a member function under a
 * "Type.Method" string. The compiler checks the types and the member pointers but cannot check the
 * strings, so a key has to agree by hand with the text a template holds. The function keeps no
 * state of its own, and InstallBattlePresentation runs it while setting up the rest of the battle
 * presentation.
 */
#include "battle/presentation/BattleForms.h"

#include "battle/presentation/forms/DeadForm.h"
#include "battle/presentation/forms/MainFightPauseForm.h"
#include "battle/presentation/forms/MissionComplete.h"
#include "battle/presentation/forms/NewStoryForm.h"
#include "battle/presentation/forms/SelectRogueSkillForm.h"
#include "battle/presentation/forms/StageBanners.h"
#include "battle/presentation/forms/TarotForm.h"
#include "battle/presentation/hud/HudTouchArea.h"
#include "battle/presentation/hud/MainFightForm.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/UIActions.h"

namespace Kestrune {

using Engine::ComponentRegistry;
using Engine::UI::UIActions;

// Adding a form takes a component entry under its class name and, for any handler a template
// binds, an action entry under "Class.Method". The two are separate: HudTouchArea, TarotForm and
// NewStoryForm have a component entry here and no action, which is valid.
// UninstallBattlePresentation does not take these entries out again.
void RegisterBattleForms() {
    ComponentRegistry::Register<MainFightForm>("MainFightForm");
    ComponentRegistry::Register<HudTouchArea>("HudTouchArea");
    // Each action key in this function spells the class and method exactly as the code does. For
    // example, &MainFightForm::OnStopFight goes with "MainFightForm.OnStopFight". Renaming the C++
    // method leaves the string as it was, so templates keep working under the old key; changing
    // the string as well means changing the templates that use it.
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnStopFight>("MainFightForm.OnStopFight");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnShowDebug>("MainFightForm.OnShowDebug");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnCloseDebug>("MainFightForm.OnCloseDebug");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddWaveDebug>("MainFightForm.OnAddWaveDebug");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddAllWaveDebug>("MainFightForm.OnAddAllWaveDebug");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddBuffNew>("MainFightForm.OnAddBuffNew");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnTianxiawudi>("MainFightForm.OnTianxiawudi");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnClearTianxiawudi>("MainFightForm.OnClearTianxiawudi");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnChangeNextStage>("MainFightForm.OnChangeNextStage");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnChangeNextPass>("MainFightForm.OnChangeNextPass");
    // The spelling inside the quotes is part of the key. Altering "ChangeToCostomStage" here, even
    // by one letter, gives a different key from the one templates bind.
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::ChangeToCostomStage>("MainFightForm.ChangeToCostomStage");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::UnlockAllPass>("MainFightForm.UnlockAllPass");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddWeapon>("MainFightForm.OnAddWeapon");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddWeaponPickable>("MainFightForm.OnAddWeaponPickable");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddRougeBuff>("MainFightForm.OnAddRougeBuff");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnTestAllSkillBuff>("MainFightForm.OnTestAllSkillBuff");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddRougeTest>("MainFightForm.OnAddRougeTest");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddRougeTestNext>("MainFightForm.OnAddRougeTestNext");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddRougeTestNextLv>("MainFightForm.OnAddRougeTestNextLv");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnCleanWeapon>("MainFightForm.OnCleanWeapon");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnCloseAutoDropWeapon>("MainFightForm.OnCloseAutoDropWeapon");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnOpenAutoDropWeapon>("MainFightForm.OnOpenAutoDropWeapon");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnAddReward>("MainFightForm.OnAddReward");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::DebugAddKey>("MainFightForm.DebugAddKey");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::OnSelectRogue>("MainFightForm.OnSelectRogue");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::CloseSpriteManager>("MainFightForm.CloseSpriteManager");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::CloseOnAliveUpdate>("MainFightForm.CloseOnAliveUpdate");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::CloseIsUpdasAlive>("MainFightForm.CloseIsUpdasAlive");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::PlaySaving128>("MainFightForm.PlaySaving128");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::PlaySaving110>("MainFightForm.PlaySaving110");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::PlaySaving100>("MainFightForm.PlaySaving100");
    UIActions::RegisterMethod<MainFightForm, &MainFightForm::PlaySaving90>("MainFightForm.PlaySaving90");

    ComponentRegistry::Register<MainFightPauseForm>("MainFightPauseForm");
    UIActions::RegisterMethod<MainFightPauseForm, &MainFightPauseForm::GoPlay>("MainFightPauseForm.GoPlay");
    UIActions::RegisterMethod<MainFightPauseForm, &MainFightPauseForm::GoHome>("MainFightPauseForm.GoHome");
    UIActions::RegisterMethod<MainFightPauseForm, &MainFightPauseForm::OnSoundMuteClick>("MainFightPauseForm.OnSoundMuteClick");
    UIActions::RegisterMethod<MainFightPauseForm, &MainFightPauseForm::CloseTip>("MainFightPauseForm.CloseTip");
    // OpenBuffTip goes through RegisterIntMethod, unlike the other actions here, because its
    // handler takes an int. A handler with a parameter needs this form of registration.
    UIActions::RegisterIntMethod<MainFightPauseForm, &MainFightPauseForm::OpenBuffTip>("MainFightPauseForm.OpenBuffTip");

    // BattleFormsAutoplay calls BringBackToLifeFree, BringBackToLifeAds and BackToMenu on the form
    // directly, without these keys. A change to what those handlers do therefore affects both the
    // buttons and the scripted player.
    ComponentRegistry::Register<DeadForm>("DeadForm");
    UIActions::RegisterMethod<DeadForm, &DeadForm::BringBackToLifeFree>("DeadForm.BringBackToLifeFree");
    UIActions::RegisterMethod<DeadForm, &DeadForm::BringBackToLifeAds>("DeadForm.BringBackToLifeAds");
    UIActions::RegisterMethod<DeadForm, &DeadForm::BringBackToLife>("DeadForm.BringBackToLife");
    UIActions::RegisterMethod<DeadForm, &DeadForm::BackToMenu>("DeadForm.BackToMenu");

    ComponentRegistry::Register<SelectRogueSkill_New>("SelectRogueSkill_New");
    // The card is a component of its own with its own click actions, so the enclosing
    // SelectRogueSkill_New needs no action entry. The form reaches its cards through items(), as
    // the scripted player does.
    ComponentRegistry::Register<SkillBuffItem>("SkillBuffItem");
    UIActions::RegisterMethod<SkillBuffItem, &SkillBuffItem::OnClick>("SkillBuffItem.OnClick");
    UIActions::RegisterMethod<SkillBuffItem, &SkillBuffItem::OnAccept>("SkillBuffItem.OnAccept");
    UIActions::RegisterMethod<SkillBuffItem, &SkillBuffItem::Reject>("SkillBuffItem.Reject");

    // The same split as for the rogue cards: the form is registered as a component, and the click
    // belongs to the single TarotItem.
    ComponentRegistry::Register<TarotForm>("TarotForm");
    ComponentRegistry::Register<TarotItem>("TarotItem");
    UIActions::RegisterMethod<TarotItem, &TarotItem::OnClick>("TarotItem.OnClick");

    ComponentRegistry::Register<MissionComplete>("MissionComplete");
    UIActions::RegisterMethod<MissionComplete, &MissionComplete::Back>("MissionComplete.Back");

    // The banners and the story form have no action keys. The story form is advanced through
    // NewStoryForm::DoNext, which the scripted player calls directly.
    ComponentRegistry::Register<TitleTips_Clear>("TitleTips_Clear");
    ComponentRegistry::Register<TitleTips_Boss_UI>("TitleTips_Boss_UI");
    ComponentRegistry::Register<TitleTips_Spawn_UI>("TitleTips_Spawn_UI");
    ComponentRegistry::Register<NewStoryForm>("NewStoryForm");
}

} // namespace Kestrune
