/*
 * Fires bullets from skill events and checks the time, angle, position, target and ids of the
 * shots the recorder collects. Most tests write a Bullet table (id, bullets per salvo, interval),
 * give the hero one event, and set it off either through the group's move start or by running
 * frames on a time trigger. Group maps keyed by event id, such as ReplaceFireEvent and
 * SkillAgainCount, change later salvos without a new table. Angles are in degrees, with 0 along +x
 * and 90 along +z.
 */
#include <gtest/gtest.h>

#include "battle/skills/component/WeaponStats.h"
#include "tests/battle/skills/FiringFixture.h"

namespace Kestrune::Testing {
namespace {

// Ends with the tab before the result parameter, so a test appends only the fire parameter:
// bullet, mode, then what the mode reads.
constexpr const char* kOnStart = "TriggerOwnerStart\t\\e\t\t\tFireBullet\t";

class SkillFiringTest : public FiringFixture {
protected:
    // The move start answers the TriggerOwnerStart of kOnStart, so the first bullet leaves within
    // this call, before any frame runs.
    void Fire() { Group(100).ActionRoleMoveStart(); }
    EntitySkillEvent& Ev() { return Event(100); }
};

TEST_F(SkillFiringTest, SalvoBulletsLeaveOnIntervalsShrunkByTheCoefficient) {
    Bullets("9001 4 0.2\n9002 3 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|2|0");
    Group(100).launchIntervalCoefficient = 0.5f;
    std::vector<float> fireStarts;
    Fire();
    Run(0.3f);
    ASSERT_EQ(recorder.fired.size(), 4u);
    // Each gap is the one before times 0.5, beginning with 0.2 * 0.5: the gaps 0.1, 0.05 and 0.025
    // s add up to these times.
    const float expected[] = {0.0f, 0.1f, 0.15f, 0.175f};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(recorder.fired[i].time, expected[i], 0.0051f) << i;
    // Every bullet of the salvo names the first one's entity id; the salvo is over and the event idle.
    for (const auto& f : recorder.fired) EXPECT_EQ(f.shot.groupId, recorder.fired[0].shot.entityId);
    EXPECT_NE(recorder.fired[1].shot.entityId, recorder.fired[0].shot.entityId);
    EXPECT_FALSE(Ev().isSkillFireing);
    // The count rises with each bullet that leaves and does not fall until bullets end.
    EXPECT_EQ(Group(100).m_SkillItems[0]->bulletRecycleCount, 4);
    EXPECT_EQ(recorder.fired[0].shot.skillEvent, &Ev());
    // A shot carries a plain pointer to its event together with this weak handle. Once the handle
    // has expired, the pointer must not be followed.
    EXPECT_FALSE(recorder.fired[0].shot.eventAlive.expired());

    // Without an interval the whole salvo leaves within the call.
    recorder.fired.clear();
    Group(100).ReplaceFireEvent[1] = "9002_2_0";
    Fire();
    EXPECT_EQ(recorder.fired.size(), 3u);
    // A bullet learns that its event has gone.
    skills->RemoveSkillGroup(100);
    EXPECT_TRUE(recorder.fired[0].shot.eventAlive.expired());
}

// One salvo to fire: the heading the hero faces, an angle added to the event (0 leaves the map
// without an entry), and the expected angles in firing order.
struct AngleCase {
    // A fire parameter in the replacement form: fields joined by "_", the list's values by "*".
    const char* param;
    float heading;
    float addAngle;
    std::vector<float> angles;
};

TEST_F(SkillFiringTest, AnglesOfASalvoByFireMode) {
    // Bullets 9001 to 9003 fire 1 to 3 bullets a salvo.
    Bullets("9001 1 0\n9002 2 0\n9003 3 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|2|0");
    // Modes 1 and 3 cut their range into equal slices and fire through the middle of each: 0 to 90
    // with three bullets has slices of 30, giving 15, 45 and 75. Mode 3 does so around the
    // heading: 90 - 20, 90 and 90 + 20. Mode 4 adds each list value to the heading, and mode 2
    // starts its list again when there are more bullets than values.
    const AngleCase cases[] = {
        {"9003_1_0*90", 0.0f, 0.0f, {15.0f, 45.0f, 75.0f}},
        {"9003_4_0*15*-15", 90.0f, 0.0f, {90.0f, 105.0f, 75.0f}},
        {"9003_4_0*15*-15", 90.0f, 5.0f, {95.0f, 110.0f, 80.0f}},
        {"9003_3_-30*30", 90.0f, 0.0f, {70.0f, 90.0f, 110.0f}},
        {"9003_2_10*20", 0.0f, 0.0f, {10.0f, 20.0f, 10.0f}},
        {"9002_14_15_1", 90.0f, 0.0f, {105.0f, 105.0f}},
        {"9001_15_45_1", 0.0f, 0.0f, {45.0f}},
    };
    for (const AngleCase& c : cases) {
        Face(c.heading);
        Group(100).ReplaceFireEvent[1] = c.param;
        // Cleared for each case, or the 5 degrees of the third one would carry over into those
        // that follow.
        Group(100).SkillAddFireAngle.clear();
        if (c.addAngle != 0.0f) Group(100).SkillAddFireAngle[1] = c.addAngle;
        recorder.fired.clear();
        Fire();
        const std::vector<float> angles = recorder.Angles();
        // Fatal because the loop below indexes both lists.
        ASSERT_EQ(angles.size(), c.angles.size()) << c.param;
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-3f) << c.param << " " << i;
    }
}

TEST_F(SkillFiringTest, RotatingModeTurnsFurtherEachSalvoAndSituModeLeavesAtTheOwner) {
    Bullets("9001 2 0\n9002 1 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|16|0_180|30");
    Fire();
    Fire();
    // The second salvo repeats the list 0 and 180 with 30 added, so the turn is remembered between
    // calls.
    EXPECT_EQ(recorder.Angles(), (std::vector<float>{0.0f, 180.0f, 30.0f, 210.0f}));
    // Mode 7 fires at angle 0 from the owner's own position (no fire-point height).
    hero->CachedTransform()->setPosition({3.0f, 0.0f, 4.0f});
    recorder.fired.clear();
    // Mode 7 reads no third field, so bullet and mode are enough.
    Group(100).ReplaceFireEvent[1] = "9002_7";
    Fire();
    ASSERT_EQ(recorder.fired.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.fired[0].shot.fireAngle, 0.0f);
    EXPECT_FLOAT_EQ(recorder.fired[0].shot.position.y, 0.0f);
    EXPECT_FLOAT_EQ(recorder.fired[0].shot.position.x, 3.0f);
}

TEST_F(SkillFiringTest, NearestSingleAimsEachBulletAtTheNextNearestAndSkipsWhenNoneIsLeft) {
    Bullets("9001 3 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|6|0_10");
    // The farther enemy is made first, so an order of creation cannot pass for an order of
    // distance.
    TestRole* far = Enemy({0.0f, 0.0f, 6.0f});
    TestRole* near = Enemy({3.0f, 0.0f, 0.0f});
    Enemy({20.0f, 0.0f, 0.0f}); // outside the ring
    Fire();
    // Three bullets meet two enemies in the ring of 0 to 10; the third finds no further target and
    // is left out.
    ASSERT_EQ(recorder.fired.size(), 2u);
    EXPECT_EQ(recorder.fired[0].shot.target, near);
    EXPECT_NEAR(recorder.fired[0].shot.fireAngle, 0.0f, 1e-3f);
    EXPECT_EQ(recorder.fired[1].shot.target, far);
    EXPECT_NEAR(recorder.fired[1].shot.fireAngle, 90.0f, 1e-3f);
    // The fire point of a skill without a weapon of its own: 0.65 above the spawn point.
    EXPECT_NEAR(recorder.fired[0].shot.position.y, 0.65f, 1e-5f);
}

TEST_F(SkillFiringTest, NearestModesWithoutATargetFireNothingAndTryAgainEveryFrame) {
    Bullets("9001 1 0\n");
    HeroWithEvent("TriggerByTime\t0.5\t\t\tFireBullet\t9001|5|0_10");
    skills->ActiveSkillSystem(true);
    Run(1.0f, 0.1f);
    EXPECT_TRUE(recorder.fired.empty());
    // The wait of 0.5 s is long over, but a salvo without a target does not restart the clock.
    // That is why the first frame with an enemy fires at once.
    EXPECT_GT(Ev().triggerTimeCD, 0.5f);
    Enemy({2.0f, 0.0f, 2.0f});
    Run(0.1f, 0.1f);
    ASSERT_EQ(recorder.fired.size(), 1u);
    EXPECT_NEAR(recorder.fired[0].shot.fireAngle, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Ev().triggerTimeCD, 0.0f);
}

TEST_F(SkillFiringTest, LineFormationIsCentredOnTheFirePointAcrossTheAim) {
    Bullets("9001 4 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|13|0_10|0|1");
    Enemy({5.0f, 0.0f, 0.0f});
    Fire();
    ASSERT_EQ(recorder.fired.size(), 4u);
    // Four bullets with a gap of 1 span 3 units, so the first stands at -3 / 2 = -1.5. The aim is
    // along x, which lays the line along z.
    const float expected[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (size_t i = 0; i < 4; ++i) {
        const Engine::Vector3 p = recorder.fired[i].shot.position;
        EXPECT_NEAR(p.z, expected[i], 1e-4f) << i;
        EXPECT_NEAR(p.x, 0.0f, 1e-4f) << i;
        // The bullets fly parallel. Aimed one by one at the enemy 5 units away, the outer ones
        // would be turned by about 17 degrees.
        EXPECT_NEAR(recorder.fired[i].shot.fireAngle, 0.0f, 1e-3f) << i;
    }
}

TEST_F(SkillFiringTest, RepeatSalvosComeOnTheirDelayWithTheRepeatAngle) {
    Bullets("9001 1 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|2|0");
    // The count is of extra salvos, so 2 repeats make 3 salvos.
    Group(100).SkillAgainCount[1] = 2;
    Group(100).SkillAgainDelay[1] = 0.5f;
    Group(100).SkillAgainFireAngle[1] = 30.0f;
    Group(100).SkillAddFireAngle[1] = 10.0f;
    Fire();
    Run(1.2f);
    ASSERT_EQ(recorder.fired.size(), 3u);
    // The first salvo is 0 + 10. The repeats are 0 + 30 and not 40, so the repeat angle takes the
    // place of the added angle.
    EXPECT_EQ(recorder.Angles(), (std::vector<float>{10.0f, 30.0f, 30.0f}));
    // A repeat set from a timer's callback starts counting on the next frame.
    EXPECT_NEAR(recorder.fired[1].time, 0.5f, 0.0101f);
    EXPECT_NEAR(recorder.fired[2].time, 1.0f, 0.0101f);
}

TEST_F(SkillFiringTest, ALiveBulletCapHoldsTheTimeTriggerUntilABulletLeaves) {
    Bullets("9001 1 0\n");
    HeroWithEvent("TriggerByTime\t0.2\t\t\tFireBullet\t9001|2|0");
    FakeBullet alive;
    Group(100).m_RunningBullets.push_back(&alive);
    // One live bullet already fills a cap of 1.
    Group(100).BulletAddData(0).aliveCountMax = 1;
    skills->ActiveSkillSystem(true);
    Run(1.0f, 0.1f);
    EXPECT_TRUE(recorder.fired.empty());
    EXPECT_GT(Ev().triggerTimeCD, 0.9f);
    // The clock kept counting past 0.2 s while the cap held, so a single frame is enough once the
    // bullet is gone.
    Group(100).m_RunningBullets.clear();
    Run(0.1f, 0.1f);
    EXPECT_EQ(recorder.fired.size(), 1u);
}

TEST_F(SkillFiringTest, ASalvoOfNoBulletsLeavesTheTimeTriggerCounting) {
    Bullets("9001 0 0\n");
    HeroWithEvent("TriggerByTime\t0.2\t\t\tFireBullet\t9001|2|0");
    skills->ActiveSkillSystem(true);
    Run(0.1f, 0.1f);
    EXPECT_TRUE(recorder.fired.empty());
    // A salvo of nothing must not leave the event marked as firing, since a firing event's time
    // trigger does not count.
    EXPECT_FALSE(Ev().isSkillFireing);
    // Adds 1 to the table's 0, so the next salvo has a bullet to fire.
    Group(100).BulletAddData(0).bulletCount = 1;
    Run(0.2f, 0.1f);
    EXPECT_EQ(recorder.fired.size(), 1u);
}

TEST_F(SkillFiringTest, OrbitingBulletsSpreadTowardsEvenGapsInAStableOrder) {
    Bullets("9001 1 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|2|0");
    Group(100).bulletAverageAngle = true;
    // The last argument is the orbit angle. The bullets are listed out of order on purpose: sorted
    // they stand at 0, 100, 180 and 270, and the even gap is 360 / 4 = 90.
    FakeBullet a(9001, 0, 100.0f), b(9001, 0, 0.0f), c(9001, 0, 270.0f), d(9001, 0, 180.0f);
    Ev().bulletGroup = {&a, &b, &c, &d};
    skills->ActiveSkillSystem(true);
    Run(0.1f, 0.1f);
    EXPECT_EQ(Ev().bulletGroup, (std::vector<SkillBullet*>{&b, &a, &d, &c}));
    // A gap that is too wide is measured against the even gap, 10 / 90; one that is too narrow
    // against twice the even gap, 10 / 180.
    EXPECT_NEAR(b.angleAcc, 10.0f / 90.0f, 1e-5f);   // 100 > 90: behind its share, speeds up
    EXPECT_NEAR(a.angleAcc, -10.0f / 180.0f, 1e-5f); // 80 < 90: ahead, slows down
    EXPECT_NEAR(d.angleAcc, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.angleAcc, -99.0f); // the last keeps its value
    // Equal angles keep the order they had; a huge gap is capped at 2.
    FakeBullet e(9001, 0, 5.0f), f(9001, 0, 5.0f), g(9001, 0, 5.0f);
    Ev().bulletGroup = {&g, &e, &f};
    Run(0.1f, 0.1f);
    EXPECT_EQ(Ev().bulletGroup, (std::vector<SkillBullet*>{&g, &e, &f}));
    // Three bullets have an even gap of 120, and a gap of 0 gives -120 / 240, the lowest value a
    // narrow gap can reach.
    EXPECT_NEAR(g.angleAcc, -0.5f, 1e-5f);
    FakeBullet h(9001, 0, 0.0f), k(9001, 0, 350.0f);
    Ev().bulletGroup = {&h, &k};
    Run(0.1f, 0.1f);
    // Two bullets have an even gap of 180, so this is 170 / 180, about 0.94.
    EXPECT_FLOAT_EQ(h.angleAcc, (350.0f - 180.0f) / 180.0f);
}

// A weapon view that records what the skill code asks of it.
class RecordingWeaponView final : public ISkillWeaponView {
public:
    bool IsMainWeapon(int) const override { return main; }
    int WeaponTypeBySerId(int) const override { return type; }
    void SetWeaponBodyVisible(int, bool show) override { visible = show; }
    // A point away from the origin, so a shot that leaves from the weapon can be told from one
    // that leaves from the hero.
    Engine::Vector3 FireTransPosition(int) const override { return {1.0f, 0.0f, 0.0f}; }
    Engine::Vector3 WeaponPosition(int) const override { return {1.0f, 0.0f, 0.0f}; }
    float FireOffsetAngle(int) override { return 0.0f; }
    void PlayFireEffect(int, int) override {}
    void PlaySecWeaponFireAnim(int, float, float) override { ++secFires; }
    void StopSecWeaponFireAnim(int) override { ++secStops; }
    void InitWeapon(BaseRoleEntity&) override {}
    void ClearData() override {}
    bool main = true;
    int type = 0;
    // Starts as shown, so a false value proves that the skill code hid the weapon.
    bool visible = true;
    int secFires = 0, secStops = 0;
};

TEST_F(SkillFiringTest, ASprintWeaponFliesAsItsBulletAndComesBackWhenItsLastBulletEnds) {
    RecordingWeaponView view;
    view.type = 1;
    SkillServices::weaponView = [&view](BaseRoleEntity&) { return &view; };
    Bullets("9001 2 0\n");
    HeroWithEvent("TriggerByTime\t0.2\t\t\tFireBullet\t9001|2|0");
    // With a weapon of its own, the skill fires from the place the view reports and not from the
    // spawn point.
    Group(100).m_SkillItems[0]->m_IsOwnWeapon = true;
    skills->ActiveSkillSystem(true);
    Run(0.1f, 0.1f);
    ASSERT_EQ(recorder.fired.size(), 2u);
    // From the weapon: 0.6 ahead of it and 0.85 up.
    EXPECT_NEAR(recorder.fired[0].shot.position.x, 1.6f, 1e-5f);
    EXPECT_NEAR(recorder.fired[0].shot.position.y, 0.85f, 1e-5f);
    EXPECT_FALSE(view.visible);
    // A plain salvo is idle once its last bullet has left; this one stays firing until its bullets
    // have ended.
    EXPECT_TRUE(Ev().isSkillFireing);
    Run(1.0f, 0.1f);
    EXPECT_EQ(recorder.fired.size(), 2u); // firing: the time trigger does not count
    FakeBullet bullet;
    // The salvo had two bullets. The first end lowers the recycle count to 1 and the weapon stays
    // hidden; the second brings it to 0, which shows the weapon and frees the event.
    Group(100).EventOnBulletEnd(bullet);
    EXPECT_FALSE(view.visible);
    Group(100).EventOnBulletEnd(bullet);
    EXPECT_TRUE(view.visible);
    EXPECT_FALSE(Ev().isSkillFireing);
    EXPECT_EQ(Group(100).m_SkillItems[0]->bulletRecycleCount, 0);
    // The hook hands out the address of a local view, so it is cleared before the view goes.
    SkillServices::weaponView = nullptr;
}

TEST_F(SkillFiringTest, OnlyTheHerosShotsAndEnemyHitsCount) {
    // The entries are shared by the whole program, so they are cleared before and after the test.
    WeaponStats::Clear();
    Bullets("9001 2 0\n");
    HeroWithEvent(std::string(kOnStart) + "9001|2|0");
    Fire();
    FakeBullet bullet;
    TestRole* enemy = Enemy({1.0f, 0.0f, 0.0f});
    Group(100).EventOnHitEntity(bullet, enemy);
    Group(100).EventOnHitEntity(bullet, hero);
    // This enemy owns the same skill and fires its own two bullets. If they counted, the shots
    // below would be 4.
    TestRole* other = ShowRole(1001, EntityType::Enemy);
    auto* otherSkills = other->gameObject()->AddComponent<SkillExtension>();
    otherSkills->InitSkill();
    otherSkills->AddSkill(101, 0);
    otherSkills->FindGroup(100)->ActionRoleMoveStart();
    ASSERT_EQ(WeaponStats::Entries().size(), 1u);
    // The entry is kept under the group's table id, 1, and not under its serial, 100.
    EXPECT_EQ(WeaponStats::Entries()[0].groupId, 1);
    EXPECT_EQ(WeaponStats::Entries()[0].shots, 2);
    EXPECT_EQ(WeaponStats::Entries()[0].hits, 1);
    WeaponStats::Clear();
}

TEST_F(SkillFiringTest, APreviewRoleFiresItsSkillAtThePreviewEnemiesAfterTheDelay) {
    Bullets("9001 2 0\n");
    Events("1\tTriggerByTime\t5\t\t\tFireBullet\t9001|6|0_1\n");
    Skills("101 1 1\n");
    TestRole* preview = ShowRole(1001, EntityType::ShowRole);
    auto* show = preview->gameObject()->AddComponent<SkillExtension>();
    show->InitSkill();
    // Far outside the search ring: the preview aims at its own enemies, bullet k at enemy k.
    TestRole* first = ShowRole(2200, EntityType::Enemy, {0.0f, 0.0f, 30.0f});
    TestRole* second = ShowRole(2200, EntityType::Enemy, {-30.0f, 0.0f, 0.0f});
    show->StartShowHeroSkill(101, {first, second}, 0.5f);
    // The skill joins only when the delay is over, so there is no group yet.
    EXPECT_TRUE(show->GroupOrder().empty());
    Run(0.4f, 0.1f);
    EXPECT_TRUE(recorder.fired.empty());
    // 0.4 s was short of the delay of 0.5 s and 0.6 s is past it. The event's own wait of 5 s
    // plays no part in the preview.
    Run(0.2f, 0.1f);
    ASSERT_EQ(recorder.fired.size(), 2u);
    EXPECT_EQ(recorder.fired[0].shot.target, first);
    EXPECT_NEAR(recorder.fired[0].shot.fireAngle, 90.0f, 1e-3f);
    EXPECT_EQ(recorder.fired[1].shot.target, second);
    EXPECT_NEAR(recorder.fired[1].shot.fireAngle, 180.0f, 1e-3f);
    // Pausing switches the skill system off; stopping, below, also drops the enemies and the
    // group.
    show->PauseShowHeroSkill(true);
    EXPECT_FALSE(show->IsSkillActive());
    show->StopShowHeroSkill();
    EXPECT_TRUE(show->m_ShowSkillEnemy.empty());
    EXPECT_TRUE(show->GroupOrder().empty());
}

} // namespace
} // namespace Kestrune::Testing
