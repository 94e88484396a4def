/*
 * Plays the shop's opening and closing with the real display template and checks when models,
 * rings and bag appear, how the camera moves and how a weapon from the bag arrives. Equip puts
 * weapons into the fight and lets the shop read them, ShowAni or HideAni starts a change, and Play
 * carries it forward in steps of 10 ms. Camera, tweens, fight and scene objects are reached
 * through shared state, so the destructor has to clear each of them for the next test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/utility/UINodes.h"
#include "battle/entities/effects/Effect.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/CombatShopFormNew.h"
#include "battle/progression/shop/WeaponRoleShowCtrl.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/FollowCamera.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "tests/battle/progression/ProgressionFixture.h"
#include "tests/support/ResourceRoot.h"

namespace Kestrune {
namespace {

// The shop with the display made from its template in the built resources: two gun groups with models 1 and
// 2, the camera's default time 0.5 s, and a following camera.
class ShopDisplayTest : public Testing::ProgressionFixture {
protected:
    ShopDisplayTest() {
        Engine::Time::Reset();
        Engine::Resources::SetRoot(Testing::BuiltResourceRoot());
        // Component types are registered before Ensure builds the display, so that the names used
        // in the template can be resolved.
        Engine::Render::RegisterRenderComponents();
        RegisterCombatShopForm();
        Engine::ComponentRegistry::Register<Effect>("Effect");
        // SkillModle points to a WeaponPos row. The mutation 109 shares model 1 with 101, so the
        // colour of the ring is what tells the two apart.
        Rows("SkillGroup", {{{"Id", "101"}, {"WeaponType", "1"}, {"SkillLevel", "1"}, {"SkillModle", "1"}},
                            {{"Id", "102"}, {"WeaponType", "1"}, {"SkillLevel", "2"}, {"SkillModle", "1"}},
                            {{"Id", "109"}, {"WeaponType", "1"}, {"SkillLevel", "1"}, {"SkillModle", "1"},
                             {"IsMutation", "true"}},
                            {{"Id", "201"}, {"WeaponType", "2"}, {"SkillLevel", "1"}, {"SkillModle", "2"}}});
        Rows("WeaponPos", {{{"Id", "1"}, {"WeaponPosition", "0;0.2;0"}, {"WeaponScale", "1;1;1"}},
                           {{"Id", "2"}, {"WeaponPosition", "0;0.2;0"}, {"WeaponScale", "1;1;1"}}});
        Rows("GameParam", {{{"Id", "5001"}, {"FloatParam", "0.5"}}, {{"Id", "9003"}, {"Param", "3"}},
                           {{"Id", "1018"}, {"FloatParam", "2"}}});
        camera = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Render::FollowCamera>();
        FightGameController::Instance = &fight;
        ISingleton<CombatSkillController>::Instance().InitUnLockReadyAreaList();
        shop.StartPass();
        display = WeaponRoleShowCtrl::Ensure();
        for (const std::string& error : errors) ADD_FAILURE() << error;  // the template loads cleanly
    }
    ~ShopDisplayTest() override {
        // The camera controller and the tweens let go of the scene's objects first, and the world
        // that holds those objects is reset last.
        CameraController::Instance().Reset();
        Engine::Tweening::TweenManager::KillAll();
        FightGameController::Instance = nullptr;
        Engine::World::Reset();
    }

    // Writes only the slots given and leaves the others as they were. The level is taken from the
    // id, so 101 is stored as {101, 1}. InitData then makes the shop take over the fight's slots.
    void Equip(std::map<int, int> slots) {
        for (const auto& [slot, group] : slots) fight.m_CurrentSkillDic[slot] = {group, group % 100};
        shop.InitData(false);
    }
    // Real time for the shop's timers, game time for the camera's tweens.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest step count. Plain truncation could lose a step when a
        // float product falls just below a whole number.
        for (int step = 0; step < static_cast<int>(seconds * 100.0f + 0.5f); ++step) {
            Engine::Time::BeginFrame(0.01f);
            shop.AdvanceRealTime(0.01f);
            Engine::Tweening::TweenManager::Update(0.01f, 0.01f);
        }
    }
    // The children of weaponsParent stand in slot order, so the slot number is also the child
    // index.
    Engine::GameObject* Ring(int slot, const char* colour) const {
        return UINodes::Node(display->weaponsParent->transform().GetChild(slot)->gameObject(), colour);
    }

    FightGameController fight;
    CombatShop shop;
    Engine::Render::FollowCamera* camera = nullptr;
    WeaponRoleShowCtrl* display = nullptr;
};

TEST_F(ShopDisplayTest, TheWeaponsAppearAfterTheCameraTimeAndTheBagAFifthOfASecondLater) {
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->weaponsParent, nullptr);
    Equip({{0, 101}, {1, 109}});
    fight.m_WeaponBagList = {201};
    shop.ShowAni();
    // 0.45 s is just short of the camera's 0.5 s, and the following 0.1 s takes the clock past it.
    Play(0.45f);
    EXPECT_FALSE(shop.weaponsShown);
    Play(0.1f);
    ASSERT_TRUE(shop.weaponsShown);
    ASSERT_NE(display->Get3DGoByPos(0), nullptr);
    EXPECT_NE(display->Get3DGoByPos(1), nullptr);
    EXPECT_EQ(display->Get3DGoByPos(2), nullptr);
    // The rings: blue under an ordinary weapon, yellow under a mutation, grey under an empty slot.
    EXPECT_TRUE(Ring(0, "blueEffect")->activeSelf());
    EXPECT_TRUE(Ring(1, "yellowEffect")->activeSelf());
    EXPECT_TRUE(Ring(2, "grayEffect")->activeSelf());
    // At 0.55 s the weapons are out, but the bag is due only at 0.5 + 0.2 = 0.7 s. The next 0.25 s
    // brings the clock to 0.8 s.
    EXPECT_FALSE(display->bagGo->activeSelf());
    Play(0.25f);
    EXPECT_TRUE(display->bagGo->activeSelf());

    // A replaced slot shows its new weapon's model; an emptied one none.
    Engine::GameObject* before = display->Get3DGoByPos(0);
    shop.ReplacePosSkill(0, 201);
    // The slot gets a new object instead of a changed one, so a pointer to a slot's model must not
    // be kept across a replacement.
    EXPECT_NE(display->Get3DGoByPos(0), before);
    shop.SetUpAreaData(std::nullopt, 1);
    EXPECT_EQ(display->Get3DGoByPos(1), nullptr);
    EXPECT_TRUE(Ring(1, "grayEffect")->activeSelf());

    shop.HideAni();
    // Hiding takes effect within the call, without any time passing.
    EXPECT_FALSE(shop.weaponsShown);
    EXPECT_FALSE(display->bagGo->activeSelf());
}

TEST_F(ShopDisplayTest, HidingBeforeTheWeaponsAppearKeepsThemAwayAndAnEmptyBagStaysHidden) {
    Equip({{0, 101}});
    shop.ShowAni();
    Play(0.2f);
    shop.HideAni();
    // By now 1.2 s have passed since ShowAni. A timer left running by HideAni would have brought
    // the weapons back at 0.5 s.
    Play(1.0f);
    EXPECT_FALSE(shop.weaponsShown);
    shop.ShowAni();
    Play(1.0f);
    EXPECT_TRUE(shop.weaponsShown);
    // One second is well past the bag's 0.7 s, so it is the empty bag and not the timing that
    // keeps it hidden.
    EXPECT_FALSE(display->bagGo->activeSelf());  // nothing in the bag
}

TEST_F(ShopDisplayTest, TheCameraFramesThePanelAndReturnsToTheBattle) {
    Equip({{0, 101}});
    camera->cameraDistance = 90.0f;
    camera->tilt = 50.0f;
    // The first value is the tilt for the return to the battle, the second the distance of the big
    // framing. 75 differs from both the starting 90 and the ordinary 60, so the last check shows
    // which framing was used.
    shop.cameraRotateReset = 50.0f;
    shop.cameraDistanceBig = 75.0f;
    shop.ShowAni();
    // 0.6 s outlasts the camera's 0.5 s, so the values read below are end values and not points
    // along the way.
    Play(0.6f);
    EXPECT_FLOAT_EQ(camera->cameraDistance, 60.0f);
    EXPECT_FLOAT_EQ(camera->tilt, 20.0f);
    EXPECT_FLOAT_EQ(camera->trackedObjectOffset.z, 8.0f);
    shop.HideAni();
    Play(0.6f);
    EXPECT_FLOAT_EQ(camera->tilt, 50.0f);
    EXPECT_FLOAT_EQ(camera->trackedObjectOffset.z, 0.0f);
    // A weapon in slot 14 takes the big framing.
    shop.AddSkill(201, 14, false, false);
    shop.ShowAni();
    Play(0.6f);
    EXPECT_FLOAT_EQ(camera->cameraDistance, 75.0f);
}

TEST_F(ShopDisplayTest, AWeaponFromTheBagStaysHiddenWithoutAnArcUntilItIsShown) {
    Equip({{0, 101}, {1, 101}});
    fight.m_WeaponBagList = {201};
    shop.ShowAni();
    Play(0.6f);
    // Slots 0 and 1 hold the same level-1 weapon, so the click merges them and leaves slot 1 empty
    // for the bag's 201.
    shop.MergeClick({false, 1});  // slot 1 is free again and takes the bag's weapon
    ASSERT_EQ(fight.m_CurrentSkillDic.at(1).skillGroupId, 201);
    Engine::GameObject* landed = display->Get3DGoByPos(1);
    ASSERT_NE(landed, nullptr);
    EXPECT_FALSE(landed->activeSelf());  // no hero anchors, so no fly shows it
    display->SetWeaponTrue(1);
    // SetWeaponTrue only marks the slot as due. ShowDueModels, called next, is what switches the
    // model on.
    EXPECT_FALSE(landed->activeSelf());  // at the end of the frame only
    display->ShowDueModels();
    EXPECT_TRUE(landed->activeSelf());
}

} // namespace
} // namespace Kestrune
