/*
 * Walks one display object through its life in a single test: finding its anchors under the hero,
 * turning on a weapon model, hiding and showing the weapons, and choosing a ring colour. The steps
 * build on each other, since the model made for the first slot is looked up again near the end.
 * The object hierarchy is built by hand, and its node names are what the display searches for.
 */
#include <gtest/gtest.h>

#include "battle/progression/shop/WeaponRoleShowCtrl.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {
namespace {

Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
    return Engine::GameObject::Create(name, &parent->transform());
}

TEST(WeaponRoleShowCtrlTest, AnchorsOnceModelsAtFrameEndAndCircleColours) {
    Engine::GameObject* host = Engine::GameObject::Create("WeaponRoleShow");
    auto* display = host->AddComponent<WeaponRoleShowCtrl>();
    ASSERT_EQ(WeaponRoleShowCtrl::Instance(), display);
    // A null hero is accepted and leaves isInit false, so the later call with a real hero can
    // still find the anchors.
    display->InitRoleRoot(nullptr);  // no hero yet: nothing found
    EXPECT_FALSE(display->isInit);
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    Engine::GameObject* root = Child(hero, "RoleRoot");
    Child(hero, "CombatShopWeapon_3D");
    display->InitRoleRoot(hero);
    EXPECT_EQ(display->roleRoot.get(), root);
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    Child(other, "RoleRoot");
    display->InitRoleRoot(other);  // the first anchors are kept
    EXPECT_EQ(display->roleRoot.get(), root);

    display->weaponsParent = Child(host, "Weapons");
    // The model sits at Slot_0/Weapon_3D_Pos/Model, the path by which Get3DGoByPos(0) finds it
    // below.
    Engine::GameObject* model = Child(Child(Child(display->weaponsParent, "Slot_0"), "Weapon_3D_Pos"), "Model");
    model->SetActive(false);
    display->weapon1 = Child(host, "weapon1");
    display->SetWeaponTrue(0);
    EXPECT_FALSE(model->activeSelf());  // not before the end of the frame
    // SetWeaponTrue just marks the model as due. Calling this by hand plays the part of the
    // frame's end.
    display->ShowDueModels();
    EXPECT_TRUE(model->activeSelf());

    display->ShowWeapons(false);
    EXPECT_FALSE(display->weaponsParent->activeSelf());
    EXPECT_FALSE(display->weapon1->activeSelf());
    display->ShowWeapons(true);  // only the parent comes back
    EXPECT_TRUE(display->weaponsParent->activeSelf());
    // Hiding switches off weapon1 as well as the parent, but showing does not switch weapon1 back
    // on.
    EXPECT_FALSE(display->weapon1->activeSelf());

    Engine::GameObject* ring = Engine::GameObject::Create("Ring");
    Engine::GameObject* gray = Child(ring, "grayEffect");
    Engine::GameObject* blue = Child(ring, "blueEffect");
    Engine::GameObject* yellow = Child(ring, "yellowEffect");
    WeaponRoleShowCtrl::ShowCircleEffect(ring, 1);
    EXPECT_TRUE(yellow->activeSelf());
    EXPECT_FALSE(gray->activeSelf() || blue->activeSelf());
    // 7 matches none of the three effects, so the yellow one lit by the call before must go out
    // too.
    WeaponRoleShowCtrl::ShowCircleEffect(ring, 7);
    EXPECT_FALSE(gray->activeSelf() || blue->activeSelf() || yellow->activeSelf());
    EXPECT_EQ(display->Get3DGoByPos(0), model);
    // Only Slot_0 was built, so position 1 has no model and gives null.
    EXPECT_EQ(display->Get3DGoByPos(1), nullptr);

    for (Engine::GameObject* go : {host, hero, other, ring}) Engine::GameObject::Destroy(go);
}

} // namespace
} // namespace Kestrune
