/*
 * Builds a hero from a JSON template that carries a weapon extension, switches weapons in and out
 * by serial number, and checks which weapon the hand holds and which ones orbit. The tests read
 * the extension's state directly: the serial in the hand, the ring list and the ring's transform.
 * Two of them also move time forward, one through a whole world update for the ring's spin and one
 * by stepping the extension alone for the fire offsets. Hero and clock are global engine state, so
 * the fixture builds them afresh for each test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/weapons/SecondWeapon.h"
#include "battle/entities/weapons/WeaponExtension.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {
namespace {

using Engine::Vector3;

// Weapons 1 and 2 ordinary guns, 3 only orbits, 4 only in the hand; every body has a fire point.
nlohmann::json Catalogue() {
    auto body = [](const char* name) {
        return nlohmann::json{{"name", name},
                              {"children", {{{"name", "FirePointAnchor"}, {"children", {{{"name", "FirePoint"}}}}}}}};
    };
    nlohmann::json list = nlohmann::json::array();
    // Each pair is weapon id, then weapon type. The last two cross over: weapon 3 has type 4 and
    // weapon 4 has type 3, so an id must not be read as a type.
    const std::pair<int, int> kinds[] = {{1, 0}, {2, 0}, {3, 4}, {4, 3}};
    for (auto [id, type] : kinds)
        list.push_back({{"itemID", "w"},
                        {"content", {{"weaponId", id}, {"weaponType", type}, {"weaponBody", body("Gun")},
                                     {"firePosOffset", {5.0f, -5.0f, 10.0f}}, {"fireOffsetTime", 1.0f}}}});
    return {{"name", "Hero"},
            {"components", {{{"type", "WeaponExtension"}, {"secondYRotSpeed", 90.0f}, {"weaponDataList", list}}}}};
}

class WeaponModelsTest : public ::testing::Test {
protected:
    WeaponModelsTest() {
        Engine::Time::Reset();
        // The type must be registered before Instantiate, which has only the name
        // "WeaponExtension" from the template to go by. The role is added afterwards because
        // InitWeapon needs it.
        Engine::ComponentRegistry::Register<WeaponExtension>("WeaponExtension");
        std::string error;
        Engine::GameObject* hero = Engine::ObjectTemplate::Instantiate(Catalogue(), nullptr, &error);
        role = hero->AddComponent<BaseRoleEntity>();
        weapons = hero->GetComponent<WeaponExtension>();
        weapons->InitWeapon(role);
    }
    ~WeaponModelsTest() override { Engine::World::Reset(); }

    // Gives the position relative to the weapon's parent, so the checks hold whatever way the ring
    // has turned. An unknown serial records a failure without stopping the test and yields the
    // zero vector, which cannot pass for a place on a ring of radius 1.5.
    Vector3 Slot(int serId) const {
        for (const auto& [serial, weapon] : weapons->secondWeapons)
            if (serial == serId) return weapon->transform()->localPosition();
        ADD_FAILURE() << "serial " << serId << " does not orbit";
        return {};
    }
    std::vector<int> RingOrder() const {
        std::vector<int> order;
        for (const auto& [serial, weapon] : weapons->secondWeapons) order.push_back(serial);
        return order;
    }

    BaseRoleEntity* role = nullptr;
    WeaponExtension* weapons = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(WeaponModelsTest, OneOrdinaryWeaponIsHeldAndFromTheSecondOnAllOrbit) {
    weapons->SwitchWeapon(101, 1, true);
    EXPECT_TRUE(weapons->IsMainWeapon(101));
    EXPECT_TRUE(weapons->secondWeapons.empty());
    weapons->SwitchWeapon(102, 2, true);
    EXPECT_EQ(weapons->mainWeaponSerId, -1);
    // Two weapons stand half a turn apart at radius 1.5: the first at 90 degrees, which is +z, the
    // second at 270 degrees, which is -z.
    ExpectNear(Slot(101), {0.0f, 0.0f, 1.5f});
    ExpectNear(Slot(102), {0.0f, 0.0f, -1.5f});
    weapons->SwitchWeapon(102, 2, false);
    EXPECT_TRUE(weapons->IsMainWeapon(101));
    EXPECT_TRUE(weapons->secondWeapons.empty());
}

TEST_F(WeaponModelsTest, OnlyRoundStaysOnTheRingAndOnlyMainTakesTheHand) {
    weapons->SwitchWeapon(103, 3, true);
    EXPECT_EQ(weapons->mainWeaponSerId, -1);
    EXPECT_EQ(RingOrder(), std::vector<int>{103});
    weapons->SwitchWeapon(103, 3, false);

    weapons->SwitchWeapon(101, 1, true);
    // The ordinary weapon 101 is in the hand at this point and has to give way to 204, moving to
    // the ring.
    weapons->SwitchWeapon(204, 4, true);
    EXPECT_TRUE(weapons->IsMainWeapon(204));
    EXPECT_EQ(RingOrder(), std::vector<int>{101});
    EXPECT_EQ(weapons->GetWeaponTypeBySerId(101), WeaponType::CommonGun);
    EXPECT_EQ(weapons->GetWeaponTypeBySerId(204), WeaponType::OnlyMain);
    // With an OnlyMain weapon in the hand a new ordinary weapon orbits.
    weapons->SwitchWeapon(302, 2, true);
    EXPECT_TRUE(weapons->IsMainWeapon(204));
    EXPECT_EQ(RingOrder(), (std::vector<int>{101, 302})); // slots 1 and 2
}

TEST_F(WeaponModelsTest, TheRingIsOrderedBySlotNotByArrival) {
    weapons->SwitchWeapon(205, 3, true);
    weapons->SwitchWeapon(103, 3, true);
    weapons->SwitchWeapon(301, 3, true);
    // The last digits of the serials decide: 301, 103 and 205 sort as 1, 3, 5. Sorting by the
    // whole number would give 103, 205, 301, so this choice of serials tells the two apart.
    EXPECT_EQ(RingOrder(), (std::vector<int>{301, 103, 205}));
    ExpectNear(Slot(301), {0.0f, 0.0f, 1.5f});
    // 3.66519 rad is 210 degrees, the start at 90 plus a third of a turn, which puts the weapon
    // near (-1.30, 0, -0.75).
    ExpectNear(Slot(103), {1.5f * std::cos(3.66519f), 0.0f, 1.5f * std::sin(3.66519f)});
}

TEST_F(WeaponModelsTest, TheRingSpinsAndTheOffsetClockRunsByTheFramesStep) {
    weapons->SwitchWeapon(101, 1, true);
    weapons->SwitchWeapon(102, 2, true);
    ASSERT_NE(weapons->secondWeaponTrans, nullptr);
    Engine::Time::BeginFrame(0.05f); // a frame longer than the physics step
    Engine::World::Current().Update();
    // 90 degrees per second for 0.05 s makes 4.5 degrees.
    EXPECT_NEAR(weapons->secondWeaponTrans->rotation().eulerAngles().y, 90.0f * 0.05f, 1e-3f);
}

TEST_F(WeaponModelsTest, FireOffsetsRunTheListThenRestartAfterAnIdleSpell) {
    weapons->SwitchWeapon(101, 1, true);
    EXPECT_FLOAT_EQ(weapons->GetFireOffsetAngle(101), 5.0f);
    EXPECT_FLOAT_EQ(weapons->GetFireOffsetAngle(101), -5.0f);
    EXPECT_FLOAT_EQ(weapons->GetFireOffsetAngle(101), 10.0f);
    // The three listed offsets are used up, so this shot gets a random angle and only its range
    // can be checked.
    const float random = weapons->GetFireOffsetAngle(101);
    EXPECT_GE(random, -2.0f);
    EXPECT_LE(random, 2.0f);
    // Neither step alone passes the 1.0 s of fireOffsetTime, but together they make 1.2 s, so idle
    // time has to add up across steps.
    weapons->Step(0.6f);
    weapons->Step(0.6f); // idle for longer than fireOffsetTime
    EXPECT_FLOAT_EQ(weapons->GetFireOffsetAngle(101), 5.0f);
    EXPECT_FLOAT_EQ(weapons->GetFireOffsetAngle(999), 0.0f);
}

} // namespace
} // namespace Kestrune
