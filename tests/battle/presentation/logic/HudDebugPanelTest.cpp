/*
 * Calls the debug panel's handlers on a small hand-built form, first with the debug console off
 * and then with it on, and expects them to take effect only in the second pass. Each pass starts
 * from a fresh world and a DebuggerComponent built with the flag. Static members are not covered
 * by that, so the test puts them back by hand.
 */
#include <gtest/gtest.h>

#include "battle/flow/fight/FightGameController.h"
#include "battle/presentation/hud/MainFightForm.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/InputField.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/debugger/DebuggerComponent.h"

namespace Kestrune {
namespace {

// The panel's operations write save data and change the fight: they run only while the debug console is on.
TEST(HudDebugPanel, OpensAndWorksOnlyWhileTheDebugConsoleIsOn) {
    for (bool console : {false, true}) {
        SCOPED_TRACE(console);
        Engine::World::Reset();
        Framework::FrameworkEntry::Shutdown();
        Framework::FrameworkEntry::Add(std::make_unique<Framework::DebuggerComponent>(console));
        Engine::GameObject* root = Engine::GameObject::Create("MainFightForm");
        Engine::GameObject* panel = Engine::GameObject::Create("DebugNode", &root->transform());
        panel->SetActive(false);
        Engine::GameObject* card = Engine::GameObject::Create("Card_Buff_Item", &root->transform());
        card->SetActive(false);
        auto* field = Engine::GameObject::Create("RogueInputField_New", &root->transform())->AddComponent<Engine::UI::InputField>();
        auto* hud = root->AddComponent<MainFightForm>();

        hud->OnShowDebug();
        EXPECT_EQ(panel->activeSelf(), console);
        field->setText("12");
        hud->OnAddRougeTestNextLv();
        EXPECT_EQ(hud->debugTestRogueLv, console ? 1 : 0);
        // With the console on the first call gave 1, so these four go through 2, 3 and 4 to 0.
        // With it off the level stays at 0 throughout.
        for (int i = 0; i < 4; ++i) hud->OnAddRougeTestNextLv();
        EXPECT_EQ(hud->debugTestRogueLv, 0) << "level 4 wraps to 0";
        hud->PlaySaving110();
        EXPECT_EQ(MainFightForm::m_Showsdjoe, console ? 3 : 0);
        // Static, so it outlives the form; without this the next pass would not start from 0.
        MainFightForm::m_Showsdjoe = 0;
        FightGameController controller;
        FightGameController::Instance = &controller;
        hud->OnCloseAutoDropWeapon();
        EXPECT_EQ(controller.DebugIsCloseDrop, console) << "weapon drops off";
        hud->OnOpenAutoDropWeapon();
        EXPECT_FALSE(controller.DebugIsCloseDrop) << "weapon drops on";
        // The controller lives on this pass's stack, so the pointer must be cleared before the
        // pass ends or it would dangle.
        FightGameController::Instance = nullptr;
        hud->OnCloseDebug();
        EXPECT_FALSE(panel->activeSelf());
    }
    Engine::World::Reset();
    Framework::FrameworkEntry::Shutdown();
}

} // namespace
} // namespace Kestrune
