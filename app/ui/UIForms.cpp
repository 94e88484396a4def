/*
 * Ties the names that form templates use to C++ classes and methods, then builds the UI manager
 * those forms run in. SetUpUI is the entry point: it registers engine, form and widget types,
 * installs the GM commands, makes sure a debugger exists and adds the UI manager with its groups.
 * Registration comes first there, so the type names are known before a manager exists to open
 * forms. The registries are reached through static calls, so RegisterUIForms needs no object and
 * can also run by itself.
 */
#include "app/ui/UIForms.h"

#include "app/sound/SoundTriggers.h"
#include "app/ui/CommonForms.h"
#include "app/ui/GMForm.h"
#include "app/ui/GameGMCommands.h"
#include "app/widgets/ColliderListener.h"
#include "app/widgets/FlyBarItem.h"
#include "app/widgets/InputControl.h"
#include "app/widgets/Labels.h"
#include "app/widgets/LoopPlay.h"
#include "app/widgets/ParabolaRay.h"
#include "app/widgets/PressFeedback.h"
#include "app/widgets/ScreenAdapt.h"
#include "app/widgets/ScrollControls.h"
#include "app/widgets/UGuiFormExtension.h"
#include "platform/engine/physics/PhysicsComponents.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/engine/ui/UIComponents.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

using Engine::ComponentRegistry;
using Engine::UI::UIActions;

// A new form class needs a component key here, and an action key for each method its template
// calls. The compiler checks the class and the method pointer but not the string, so a mistyped
// key still builds.
void RegisterForms() {
    ComponentRegistry::Register<CommonToast>("CommonToast");
    ComponentRegistry::Register<CommonTips>("CommonTips");
    ComponentRegistry::Register<CommonTextForm>("CommonTextForm");
    ComponentRegistry::Register<MessegeTipForm>("MessegeTipForm");
    ComponentRegistry::Register<GMForm>("GMForm");
    ComponentRegistry::Register<FlyBarItem>("FlyBarItem");
    UIActions::RegisterMethod<CommonToast, &CommonToast::ShowGM>("CommonToast.ShowGM");
    UIActions::RegisterMethod<MessegeTipForm, &MessegeTipForm::OnClick>("MessegeTipForm.OnClick");
    UIActions::RegisterMethod<MessegeTipForm, &MessegeTipForm::OnCancel>("MessegeTipForm.OnCancel");
    // The action is keyed to UGuiForm itself, which gets no component key in this function.
    UIActions::RegisterMethod<UGuiForm, &UGuiForm::Close>("UGuiForm.Close");
    UIActions::RegisterMethod<GMForm, &GMForm::AddCoin>("GMForm.AddCoin");
    UIActions::RegisterMethod<GMForm, &GMForm::AddGem>("GMForm.AddGem");
    UIActions::RegisterMethod<GMForm, &GMForm::AddEnergy>("GMForm.AddEnergy");
    UIActions::RegisterMethod<GMForm, &GMForm::AddItem>("GMForm.AddItem");
    UIActions::RegisterMethod<GMForm, &GMForm::AddPlayTime>("GMForm.AddPlayTime");
    UIActions::RegisterMethod<GMForm, &GMForm::AddMail>("GMForm.AddMail");
    UIActions::RegisterMethod<GMForm, &GMForm::AddSkillGroup>("GMForm.AddSkillGroup");
    UIActions::RegisterMethod<GMForm, &GMForm::SendGM>("GMForm.SendGM");
    UIActions::RegisterMethod<GMForm, &GMForm::UnLockAllEquip>("GMForm.UnLockAllEquip");
    UIActions::RegisterMethod<GMForm, &GMForm::UnLockAllModuleData>("GMForm.UnLockAllModuleData");
    UIActions::RegisterMethod<GMForm, &GMForm::UnLockAllPlayTalent>("GMForm.UnLockAllPlayTalent");
}

// Same scheme as RegisterForms, for the parts placed inside forms. Most widgets need only their
// component key; the few whose methods are called by name get action keys as well.
void RegisterWidgets() {
    ComponentRegistry::Register<UGuiFormExtension>("UGuiFormExtension");
    ComponentRegistry::Register<BtnExtension>("BtnExtension");
    ComponentRegistry::Register<ToggleExtension>("ToggleExtension");
    ComponentRegistry::Register<LongPressOrClickEventTrigger>("LongPressOrClickEventTrigger");
    ComponentRegistry::Register<CloseUIForm>("CloseUIForm");
    ComponentRegistry::Register<VHScrollRect>("VHScrollRect");
    ComponentRegistry::Register<TestScroll>("TestScroll");
    ComponentRegistry::Register<CenterOnChild_UGUI>("CenterOnChild_UGUI");
    ComponentRegistry::Register<ScrollControl>("ScrollControl");
    ComponentRegistry::Register<UIRoll>("UIRoll");
    ComponentRegistry::Register<LoadingBgAdapt>("LoadingBgAdapt");
    ComponentRegistry::Register<ScreenAdapt>("ScreenAdapt");
    ComponentRegistry::Register<IgnoreScreenAdapt>("IgnoreScreenAdapt");
    ComponentRegistry::Register<UIString>("UIString");
    ComponentRegistry::Register<CustomText>("CustomText");
    ComponentRegistry::Register<TipsComponent>("TipsComponent");
    ComponentRegistry::Register<UICutDownTimer>("UICutDownTimer");
    ComponentRegistry::Register<TweenImageColor>("TweenImageColor");
    ComponentRegistry::Register<RotateScript>("RotateScript");
    ComponentRegistry::Register<RotateTurn>("RotateTurn");
    ComponentRegistry::Register<InputControl>("InputControl");
    ComponentRegistry::Register<SEInputStand>("SEInputStand");
    ComponentRegistry::Register<ParabolaRay>("ParabolaRay");
    ComponentRegistry::Register<LoopPlay>("LoopPlay");
    ComponentRegistry::Register<ColliderListener>("ColliderListener");
    ComponentRegistry::Register<ButtonSound>("ButtonSound");
    ComponentRegistry::Register<AnimationSound>("AnimationSound");
    UIActions::RegisterMethod<CloseUIForm, &CloseUIForm::CloseCurrentUI>("CloseUIForm.CloseCurrentUI");
    UIActions::RegisterMethod<CloseUIForm, &CloseUIForm::AniOver>("CloseUIForm.AniOver");
    UIActions::RegisterMethod<RotateTurn, &RotateTurn::StartRun>("RotateTurn.StartRun");
}

} // namespace

// Engine UI, render and physics components are registered along with the game's own, because
// templates mix both kinds on their objects.
void RegisterUIForms() {
    Engine::UI::RegisterUIComponents();
    Engine::Render::RegisterRenderComponents();
    Engine::RegisterPhysicsComponents();
    RegisterForms();
    RegisterWidgets();
}

// Group names are matched as strings, so they must agree with those in the Form table. Depths rise
// with the order of the list: Toast at 7 lies above Dialog at 5 and below Debug at 9.
void AddUIGroups(Framework::UIComponent& ui) {
    // Bottom to top.
    const std::pair<const char*, int> groups[] = {{"Main", 1},  {"Hud", 2},   {"Popup", 3}, {"Tips", 4}, {"Dialog", 5},
                                                  {"Loading", 6}, {"Toast", 7}, {"Top", 8},   {"Debug", 9}};
    for (const auto& [name, depth] : groups) ui.AddUIGroup(name, depth);
}

// Both pointers are handed on to the UI manager unchecked. The framework registry takes ownership
// of what is added, so the returned pointer is only a borrowed one.
Framework::UIComponent* SetUpUI(Framework::EventComponent* events, Framework::ResourceComponent* resources, bool debugConsole) {
    RegisterUIForms();
    // GMForm holds its commands statically, so they are in place before a GM form can be opened.
    GMForm::SetCommands(std::make_shared<GameGMCommands>());
    // An existing debugger is kept as it is, and `debugConsole` then has no effect; the flag
    // counts only when the debugger is created here.
    if (!Framework::FrameworkEntry::Get<Framework::DebuggerComponent>())
        Framework::FrameworkEntry::Add(std::make_unique<Framework::DebuggerComponent>(debugConsole));
    // The UI manager is added without a look for an existing one, unlike the debugger above. The
    // 0.0f selects matching by width.
    auto* ui = Framework::FrameworkEntry::Add(
        std::make_unique<Framework::UIComponent>(events, resources, Framework::UIComponent::Options{{1080.0f, 1920.0f}, 0.0f}));
    // Groups are added before the manager is returned, so a caller can open a form in one of them
    // at once.
    AddUIGroups(*ui);
    return ui;
}

} // namespace Kestrune
