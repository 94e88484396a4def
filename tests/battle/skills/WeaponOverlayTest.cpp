#include <gtest/gtest.h>

#include "tests/battle/skills/FiringFixture.h"

namespace Kestrune::Testing {
namespace {

// Groups 1, 2 and 3 share weapon type 1 with qualities 1, 2 and 3; group 4 is of type 2.
class WeaponOverlayTest : public FiringFixture {
protected:
    WeaponOverlayTest() {
        Bullets("9001 1 0\n");
        Events("1\tTriggerByTime\t2\t\t\tFireBullet\t9001|2|0\n");
        Skills("101 1 1\n201 2 1\n301 3 1\n401 4 1\n");
        MakeHero();
    }
    void Overlay(int type, int param, std::vector<float> values) { skills->SkillOverlayData[type][param] = std::move(values); }
};

TEST_F(WeaponOverlayTest, AGroupAloneFiresItsOwnBulletWhateverTheParameters) {
    skills->AddSkill(101, 0);
    Overlay(1, 4, {7001, 7002});
    Overlay(1, 5, {1});
    EXPECT_TRUE(skills->SkillOverlayCanFire(100));
    EXPECT_EQ(skills->SkillOverlayBulletId(100), -1);
    EXPECT_EQ(skills->SkillOverlayCDCount(100), 1);
    // An unknown serial id works with type 0, which has no parameters.
    EXPECT_TRUE(skills->SkillOverlayCanFire(12345));
    EXPECT_EQ(skills->SkillOverlayBulletId(12345), -1);
}

TEST_F(WeaponOverlayTest, LaterGroupsByDescendingQualityTakeTheBulletListAndOnlyTheFirstFires) {
    skills->AddSkill(101, 0);
    skills->AddSkill(201, 0);
    skills->AddSkill(301, 0);
    skills->AddSkill(401, 0);
    Overlay(1, 4, {7001, 7002});
    Overlay(1, 5, {1});
    Overlay(1, 3, {1});
    EXPECT_EQ(skills->SkillOverlayBulletId(300), -1);
    EXPECT_EQ(skills->SkillOverlayBulletId(200), 7002);
    EXPECT_EQ(skills->SkillOverlayBulletId(100), 7001);
    // The query stored its order (equal qualities keep theirs): the update order until a new group comes.
    EXPECT_EQ(skills->GroupOrder(), (std::vector<int>{300, 200, 100, 400, 1000}));
    EXPECT_TRUE(skills->SkillOverlayCanFire(300));
    EXPECT_FALSE(skills->SkillOverlayCanFire(200));
    EXPECT_TRUE(skills->SkillOverlayCanFire(400));
    EXPECT_EQ(skills->SkillOverlayCDCount(200), 3);
    // Pooled bullet counts: the main bullets of the other groups of the type.
    Overlay(1, 2, {1});
    EXPECT_EQ(skills->SkillOverlayBCountAdd(100), 2);
    EXPECT_EQ(skills->SkillOverlayBCountAdd(400), 0);
    // Pooled attack: the others' main bullet attack, each scaled by its group's damage factor.
    EXPECT_FLOAT_EQ(skills->SkillOverlayAtkAdd(100), 0.0f);
    Overlay(1, 1, {1});
    Group(300).weaponDamageAdd = 0.5f;
    EXPECT_FLOAT_EQ(skills->SkillOverlayAtkAdd(100), 2.5f * hero->GetTotalAttackValue());
    EXPECT_GT(hero->GetTotalAttackValue(), 0.0f);
}

TEST_F(WeaponOverlayTest, AVolleyDelaysTheOtherGroupsAndSharesTheOpenersAim) {
    skills->AddSkill(101, 0);
    skills->AddSkill(201, 0);
    skills->AddSkill(301, 0);
    Overlay(1, 6, {0.5f});
    skills->ResetSkillTriggerCD(0.0f);
    EXPECT_FALSE(skills->IsInOverlayFireGroup(200));
    // Ascending quality without parameter 8: the others wait 0.5 and 1.0 in map order.
    EXPECT_TRUE(skills->SkillOverlayFireCDDelay(200));
    EXPECT_EQ(skills->GroupOrder(), (std::vector<int>{1000, 100, 200, 300}));
    EXPECT_FLOAT_EQ(Event(100).triggerTimeCD, 2.0f - 0.5f);
    EXPECT_FLOAT_EQ(Event(300).triggerTimeCD, 2.0f - 1.0f);
    EXPECT_FLOAT_EQ(Event(200).triggerTimeCD, 0.0f);
    EXPECT_EQ(skills->overlayFireCount[1], 3);
    EXPECT_FALSE(skills->IsInOverlayFireGroup(200));
    EXPECT_TRUE(skills->IsInOverlayFireGroup(100));
    EXPECT_FALSE(skills->IsOverlayGroupFireEnd(1));
    // A second opening changes no delay but still rebuilds the order (descending with parameter 8).
    Overlay(1, 8, {1});
    Event(100).triggerTimeCD = 0.25f;
    EXPECT_FALSE(skills->SkillOverlayFireCDDelay(100));
    EXPECT_FLOAT_EQ(Event(100).triggerTimeCD, 0.25f);
    EXPECT_EQ(skills->GroupOrder(), (std::vector<int>{300, 200, 100, 1000}));
    // The opener stores its angle, the others take it.
    float opener = 40.0f, other = 7.0f;
    EXPECT_TRUE(skills->SkillOverlayFireAngle(200, opener));
    EXPECT_TRUE(skills->SkillOverlayFireAngle(100, other));
    EXPECT_FLOAT_EQ(other, 40.0f);
    // Each finished salvo lowers the count; at 0 the opener is forgotten and the groups stop firing.
    Event(300).isSkillFireing = true;
    skills->UpdateOverlayGroupFireCount(1, -1);
    skills->UpdateOverlayGroupFireCount(1, -1);
    EXPECT_TRUE(Event(300).isSkillFireing);
    skills->UpdateOverlayGroupFireCount(1, -1);
    EXPECT_TRUE(skills->IsOverlayGroupFireEnd(1));
    EXPECT_EQ(skills->overlayFireFirst[1], 0);
    EXPECT_FALSE(Event(300).isSkillFireing);
}

TEST_F(WeaponOverlayTest, TimeTriggeredGroupsFireTheirVolleyOneAfterAnother) {
    skills->AddSkill(101, 0);
    skills->AddSkill(201, 0);
    Overlay(1, 6, {0.5f});
    skills->ActiveSkillSystem(true);
    Event(100).triggerTimeCD = 2.0f; // group 100 opens the volley
    Event(200).triggerTimeCD = 0.0f;
    Run(0.1f, 0.1f);
    ASSERT_EQ(recorder.fired.size(), 1u);
    EXPECT_EQ(recorder.fired[0].shot.skillEvent, &Event(100));
    EXPECT_TRUE(skills->IsInOverlayFireGroup(200));
    Run(0.5f, 0.1f);
    ASSERT_EQ(recorder.fired.size(), 2u);
    EXPECT_EQ(recorder.fired[1].shot.skillEvent, &Event(200));
    EXPECT_TRUE(skills->IsOverlayGroupFireEnd(1));
}

} // namespace
} // namespace Kestrune::Testing
