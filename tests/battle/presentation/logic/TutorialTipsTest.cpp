/*
 * Checks the tutorial tips of the fight form: texts, the shared auto-hide delay and the separate
 * hand pointer. The test builds a small tree of hidden nodes, adds the form to its root, then
 * shows tips and passes time straight to UpdateTTTips. The second half repeats the calls in
 * another order to show that a later tip cancels a waiting auto-hide.
 */
#include <gtest/gtest.h>

#include "battle/presentation/hud/MainFightForm.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {
namespace {

struct Tip {
    Engine::GameObject* node;
    Engine::UI::Text* text;
};

Tip MakeTip(Engine::GameObject* root, const char* name, const char* textName) {
    Engine::GameObject* node = Engine::GameObject::Create(name, &root->transform());
    // Starts hidden, so a node found active later was switched on by the form.
    node->SetActive(false);
    auto* text = Engine::GameObject::Create(textName, &node->transform())->AddComponent<Engine::UI::Text>();
    return {node, text};
}

// A shown tip takes its text and cancels a pending auto-hide; an auto-hide hides both tips and leaves the hand.
TEST(TutorialTips, AnAutoHideHidesBothTipsAfterItsDelayUnlessATipShownLaterCancelsIt) {
    Engine::World::Reset();
    Engine::GameObject* root = Engine::GameObject::Create("MainFightForm");
    const Tip weapon = MakeTip(root, "StepWeaponTip", "TTip_WeaponText");
    const Tip boss = MakeTip(root, "StepBossTip", "TTip_BossText");
    Engine::GameObject* hand = Engine::GameObject::Create("StepHandTip", &root->transform());
    hand->SetActive(false);
    // Added after the child nodes, so the tree is complete when the form first exists.
    auto* hud = root->AddComponent<MainFightForm>();

    hud->ShowTTBossTip(true, "roll", 0.0f);
    hud->ShowTTBossHand(true);
    // The delay belongs to the form, not to one tip: 1.9 s leaves both visible, and 1.9 + 0.2 =
    // 2.1 s passes the limit and hides both.
    hud->ShowTTWeaponTip(true, "pick", 2.0f);
    EXPECT_EQ(boss.text->text(), "roll");
    EXPECT_EQ(weapon.text->text(), "pick");
    hud->UpdateTTTips(1.9f);
    EXPECT_TRUE(weapon.node->activeSelf() && boss.node->activeSelf());
    hud->UpdateTTTips(0.2f);
    EXPECT_FALSE(weapon.node->activeSelf());
    EXPECT_FALSE(boss.node->activeSelf()) << "both tips go at once";
    EXPECT_TRUE(hand->activeSelf()) << "the hand stays";

    hud->ShowTTWeaponTip(true, "pick", 1.0f);
    // A delay of 0 starts no auto-hide of its own but drops the 1 s one from the line above, so
    // even 5 s hide nothing.
    hud->ShowTTBossTip(true, "roll again", 0.0f);
    hud->UpdateTTTips(5.0f);
    EXPECT_TRUE(weapon.node->activeSelf()) << "a tip shown later cancelled the auto-hide";
    EXPECT_EQ(boss.text->text(), "roll again");

    hud->ShowTTBossTip(false, "", 0.0f);
    hud->ShowTTBossHand(false);
    EXPECT_FALSE(boss.node->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    hud->UnpauseTTBoss(); // nothing frozen and no hero: nothing to do
    // There is no fixture to tidy up, so the test empties the global world itself, as it did at
    // the start.
    Engine::World::Reset();
}

} // namespace
} // namespace Kestrune
