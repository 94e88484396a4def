/*
 * Checks which skill an enemy starts and when, how groups march, and how enemies flee or wrap
 * around the hero. A fake runner stands in for skill execution: it logs the ids it is given,
 * counts down a set time and then tells its owner that the skill ended, which lets a follow-up
 * start. Timing rules are tested on the slots alone in steps of 0.25 s, the rest with whole frames
 * around a hero at the origin. Groups, registry, factory and hooks are static, so the fixture sets
 * them up and clears what would outlive a test.
 */
#include <string>
#include <vector>

#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/DirectionalSprite.h"
#include "battle/entities/roles/EnemyGroup.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/EnemySkillSlots.h"
#include "battle/entities/roles/RoleEntity.h"
#include "data/tables/DataTables.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

// Runs each skill for `duration` seconds of LogicUpdate and records what it was asked.
class FakeRunner final : public IEnemySkillRunner {
public:
    // Static because the enemies create their runners through the factory and the tests hold none.
    // Enemies share one log, and null turns logging off.
    inline static std::vector<int>* begun = nullptr;
    inline static float duration = 0.5f;
    // Stops movement only while a skill runs; an idle runner lets its enemy walk.
    inline static bool holdStill = false;
    void Init(EnemyEntity& owner) override { owner_ = &owner; }
    void BeginUseSkill(int skillId, int) override {
        if (begun) begun->push_back(skillId);
        running_ = skillId;
        left_ = duration;
        SetUsingSkill(true);
    }
    // Id 0 stands for idle, so no skill may have that id.
    bool IsUsingSkill() const override { return running_ != 0; }
    bool IsCanMove() const override { return !(holdStill && running_); }
    void LogicUpdate(float dt) override {
        // The countdown moves only while a skill runs, and reaching 0 ends the skill within this
        // update.
        if (running_ && (left_ -= dt) <= 0.0f) SkillUseEnd();
    }
    void SkillUseEnd() override {
        // A second end, or one with nothing running, must not reach the owner.
        if (!running_) return;
        const int id = running_;
        // Cleared before the owner is told. The owner may start another skill in that callback,
        // and clearing afterwards would wipe it.
        running_ = 0;
        SetUsingSkill(false);
        owner_->OnSkillUseEnd(id);
    }

private:
    EnemyEntity* owner_ = nullptr;
    int running_ = 0;
    float left_ = 0.0f;
};

class EnemyAITest : public EntitiesFixture {
protected:
    EnemyAITest() : EntitiesFixture("1009\t1.5\t\n7200\t\t2;0.2;0.3\n9000\t\t0\n") {
        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<RoleEntity>());
        EntityUtility::RegisterEntityType(EntityType::Enemy, Framework::EntityLogicType::Of<EnemyEntity>());
        EntityUtility::RegisterEntityType(EntityType::Boss, Framework::EntityLogicType::Of<EnemyEntity>());
        Table("Wave", "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t0\t\t0\t0\t0\t0\n");
        Table("RoleSpawn", "1\t2001\t0\t0\t\t0\ttrue\t0\t0\t\t0\t0\t0\t\t\t0\n");
        // Id, name, effects, duration, cd, initial cd, global cd, move stare, needs visible, active, kind, params.
        Table("DrivingSkill",
              "11\tA\t\t1\t1\t1\t0.5\t0\t0\t1\t0\t\t\t\t\t\t\n"
              "12\tB\t\t1\t1\t0\t0.5\t0\t0\t1\t0\t\t\t\t\t\t\n"
              "13\tRanged\t\t1\t1\t0\t0\t0\t0\t1\t2\t3\t\t\t\t\t\n"
              "14\tParam\t\t1\t9\t0\t0\t0\t0\t1\t1\t2\t\t\t\t\t\n"
              "15\tHpLow\t\t1\t0\t0\t0\t0\t0\t1\t4\t0;50\t\t\t\t\t\n"
              "16\tOff\t\t1\t0\t0\t0\t0\t0\t0\t0\t\t\t\t\t\t\n"
              "17\tLate\t\t1\t0\t0\t0\t0\t0\t1\t7\t1;-1;0;0\t\t\t\t\t\n"
              "31\tOnDeath\t\t1\t0\t0\t0\t0\t0\t1\t3\t1\t\t\t\t\t\n"
              "32\tOrphaned\t\t1\t0\t0\t0\t0\t0\t1\t3\t2\t\t\t\t\t\n"
              "61\tFollowUp\t\t1\t0\t0\t0\t0\t0\t1\t6\t12\t\t\t\t\t\n");
        FakeRunner::begun = &begun;
        FakeRunner::duration = 0.5f;
        FakeRunner::holdStill = false;
        // Has to be in place before an enemy is shown; each gets a runner of its own.
        IEnemySkillRunner::factory = [](EnemyEntity&) { return std::make_unique<FakeRunner>(); };
        EnemyEntity::hooks = EnemyHooks();
        EnemyRegistry::Instance().Clear();
        auto* data = Framework::ReferencePool::Acquire<RoleData>();
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 1001, true);
        data->m_Position = Engine::Vector3::zero(); // a recycled record keeps its last position
        hero = Show<RoleEntity>(data);
        BattleHero::Set(data->m_EntityId);
    }
    ~EnemyAITest() override {
        EnemyGroup::ClearAllGroup();
        IEnemySkillRunner::factory = nullptr;
        // The log belongs to this fixture, so the static pointer must not outlive it.
        FakeRunner::begun = nullptr;
        EnemyRegistry::Instance().Clear();
    }

    // 0 for `father` or `group` means none. Both go into the record before it is shown, as do the
    // table rows, which AfterInitData follows.
    EnemyEntity* Enemy(int roleId, Engine::Vector3 at, int father = 0, int group = 0) {
        auto* record = Framework::ReferencePool::Acquire<EnemyData>();
        record->stageRoleID = roleId * 10;
        record->InitData(EntityExpand::GenerateSerialId(), EntityType::Enemy, roleId);
        record->m_Position = at;
        record->fatherEntityId = father;
        record->enemyGroupId = group;
        record->m_WaveTable = BattleRow<DataTable_Wave>(1);
        record->m_RoleSpwanTable = BattleRow<DataTable_RoleSpawn>(1);
        record->AfterInitData();
        return Show<EnemyEntity>(record);
    }

    // The 1-based steps of 0.25 s on which slots of these skills start, over `steps` steps.
    std::vector<std::pair<int, int>> CastsOf(const std::vector<int>& ids, int steps, float distance = 1.0f,
                                           int hpPercent = 100, bool endAtOnce = true) {
        EnemySkillSlots slots;
        // The second function replaces the random pick from a range with its upper end, so the
        // expected steps are fixed.
        slots.Setup(ids, [](int id) { return BattleRow<DataTable_DrivingSkill>(id); },
                    [](float, float hi) { return hi; });
        std::vector<std::pair<int, int>> casts;
        bool running = false, ended = false;
        int pre = 0;
        for (int step = 1; step <= steps; ++step) {
            SkillChoiceInput in;
            in.dt = 0.25f;
            in.distance = distance;
            in.hpPercent = hpPercent;
            // Step 4 is 1.0 s of life.
            in.aliveTime = 0.25f * static_cast<float>(step);
            in.preSkillId = pre;
            in.lastSkillEnd = ended;
            // An end is reported to the slots once, on the step after it happened, and then
            // dropped.
            ended = false;
            // `running` is captured by reference, so a slot later in the same step already sees
            // the skill an earlier one started.
            slots.Step(in, [&] { return running; }, [&](int id) {
                casts.emplace_back(step, id);
                running = true;
                pre = id;
            });
            // Ends the skill in the step that cast it, so skill length does not blur the
            // cool-downs. With `endAtOnce` off the first skill runs to the last step.
            if (running && endAtOnce) {
                running = false;
                ended = true;
            }
        }
        return casts;
    }

    RoleEntity* hero = nullptr;
    std::vector<int> begun;
};

using Casts = std::vector<std::pair<int, int>>;

TEST_F(EnemyAITest, SlotsCastWhenTheirClockAndWindowAllow) {
    struct Case {
        std::vector<int> ids;
        int steps;
        float distance;
        int hpPercent;
        Casts expected;
        std::string name;
    };
    // Steps follow from the rows: skill 11 waits 1 s at first, so steps 4 and 8; skill 12 waits 0,
    // so steps 1 and 5. For 14 the parameter 2 overrides the 9 in the cool-down column, so 8 steps
    // pass and it casts at 1 and 9. Health 50 still lies inside the window 0 to 50, and skill 17
    // starts once its life reaches 1 s, at step 4.
    const std::vector<Case> cases{
        {{11}, 8, 1.0f, 100, {{4, 11}, {8, 11}}, "initial cool-down equal to the cool-down waits a full cool-down"},
        {{12}, 5, 1.0f, 100, {{1, 12}, {5, 12}}, "initial cool-down 0 casts on the first step"},
        {{13}, 5, 5.0f, 100, {}, "out of the slot's distance"},
        {{13}, 5, 2.0f, 100, {{1, 13}, {5, 13}}, "inside the slot's distance"},
        {{14}, 9, 1.0f, 100, {{1, 14}, {9, 14}}, "the first parameter is the cool-down"},
        {{15}, 3, 1.0f, 80, {}, "health above the window"},
        {{15}, 3, 1.0f, 50, {{1, 15}, {2, 15}, {3, 15}}, "health inside the window"},
        {{16}, 5, 1.0f, 100, {}, "an inactive slot"},
        {{17}, 5, 1.0f, 100, {{4, 17}, {5, 17}}, "from its live time on"},
    };
    for (const Case& c : cases) EXPECT_EQ(CastsOf(c.ids, c.steps, c.distance, c.hpPercent), c.expected) << c.name;
}

TEST_F(EnemyAITest, AfterASkillEndsEverySlotWaitsItsGlobalCoolDown) {
    // A casts at step 4 and ends; B's clock would be full at step 5 but is held at cd - global (0.5 s), so
    // it casts two steps later.
    EXPECT_EQ(CastsOf({11, 11}, 7), (Casts{{4, 11}, {7, 11}}));
    // Skill 61 has no cool-down but stays silent on step 1, because it wants 12 as the skill
    // before it. That cast is passed in as ended on step 2, where 61 starts although 12 has a
    // global cool-down of 0.5 s.
    EXPECT_EQ(CastsOf({12, 61}, 2), (Casts{{1, 12}, {2, 61}})) << "a follow-up casts right after its skill";
}

TEST_F(EnemyAITest, TheEnemyRunsItsSlotsAndTriggeredSkillsThroughItsRunner) {
    EnemyEntity* walker = Enemy(2301, {4, 0, 0});
    ASSERT_TRUE(walker && walker->SkillRunner());
    Frame(0.1f);
    EXPECT_EQ(begun, std::vector<int>{12}) << "initial cool-down 0 casts on the first AI step";
    // 0.8 s covers the 0.5 s that skill 12 runs but ends before its cool-down of 1 s allows a
    // second cast.
    for (int i = 0; i < 8; ++i) Frame(0.1f);
    EXPECT_EQ(begun, (std::vector<int>{12, 61})) << "the follow-up starts once skill 12 ended";

    FakeRunner::holdStill = true;
    // Long enough that a skill begun from here on does not end by itself during the test.
    FakeRunner::duration = 100.0f;
    // The walker writes to the same log, so its two entries have to go first.
    begun.clear();
    EnemyEntity* father = Enemy(2302, {-4, 0, 0});
    ASSERT_TRUE(father);
    // The father's id in the record is the link by which a child's death reaches the father.
    EnemyEntity* child = Enemy(2303, {-5, 0, 0}, father->Enemy()->m_EntityId);
    ASSERT_TRUE(child);
    Frame(0.1f);
    EXPECT_TRUE(begun.empty()) << "triggered slots never cast on their own";
    child->Dead(nullptr, false);
    // Called by hand so the father's answer can be read without running frames. The father's skill
    // 32 starts, not one of the child's.
    child->BeforeDead(nullptr);
    EXPECT_EQ(begun, std::vector<int>{32}) << "the last child's death";
    // Skill 32 still has most of its 100 s left, so its end is forced here and not by time.
    father->BeforeDead(nullptr);
    EXPECT_EQ(begun, (std::vector<int>{32, 31})) << "the running skill ends, the death skill starts";

    const Engine::Vector3 before = walker->Position();
    // Started directly on the runner; with `holdStill` set the walker may not move until it ends.
    walker->SkillRunner()->BeginUseSkill(12, 0);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_FLOAT_EQ((walker->Position() - before).magnitude(), 0.0f) << "a skill that holds still stops the walk";
}

TEST_F(EnemyAITest, AGroupAimsAtTheHeroUntilAMemberWasOnScreenThenKeepsItsHeading) {
    bool onScreen = false;
    BaseRoleEntity::leaveScreen.isOnScreen = [&](Engine::Vector3) { return onScreen; };
    EnemyGroup* group = EnemyGroup::GetFreeOrCreatOne();
    // Showing the two enemies below does not use this count up, which is why the group is still
    // found after both have died.
    group->setLeftBornCount(2);
    // The first member decides where the group stands; the second joins 2 units to its side.
    EnemyEntity* a = Enemy(2304, {0, 0, 10}, 0, group->GroupId());
    EnemyEntity* b = Enemy(2304, {2, 0, 10}, 0, group->GroupId());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(group->Members().size(), 2u);
    auto groupAt = [&] { return group->transform()->position(); };
    EXPECT_NEAR((groupAt() - Engine::Vector3{0, 0, 10}).magnitude(), 0.0f, 1e-4f) << "placed at the first member";

    Frame(0.1f);
    // The group heads for the hero at the origin and covers 0.1 units in 0.1 s.
    EXPECT_NEAR(groupAt().z, 9.9f, 1e-4f);
    // Only z changed: the member keeps its offset from the group instead of walking to the hero by
    // itself.
    EXPECT_NEAR((b->Position() - Engine::Vector3{2, 0, 9.9f}).magnitude(), 0.0f, 1e-4f) << "members march along";
    // Level with the group and far to its right, so a new aim must point along +x.
    hero->SetPos({10, 0, 9.9f});
    Frame(0.1f);
    EXPECT_NEAR(group->MoveDir()->x, 1.0f, 1e-4f) << "re-aimed while no member was on screen";

    onScreen = true;
    Frame(0.1f);
    const Engine::Vector3 kept = *group->MoveDir();
    // Now far off in another direction; a group that still aimed would turn towards -z.
    hero->SetPos({0, 0, -20});
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_NEAR((*group->MoveDir() - kept).magnitude(), 0.0f, 1e-5f) << "the heading stays once seen";

    a->Dead(nullptr, false);
    b->Dead(nullptr, false);
    EXPECT_TRUE(group->Members().empty());
    // Errors logged earlier would hide whether this lookup is silent.
    errors.clear();
    EXPECT_EQ(EnemyGroup::Get(group->GroupId()), group) << "two members are still to come";
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(EnemyGroup::Get(999), nullptr);
    // An unknown id gives null and one error that names it, so callers have to expect null.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("groupId = 999"), std::string::npos);
}

TEST_F(EnemyAITest, AnEmptiedGroupWithNothingToComeGoesBackToThePoolAndIsTakenAgain) {
    EnemyGroup* group = EnemyGroup::GetFreeOrCreatOne();
    const int id = group->GroupId();
    // Announced before the member is shown; the count says how many are still to come.
    EnemyGroup::SetGroupItemCount(id, 1);
    EnemyEntity* a = Enemy(2304, {0, 0, 10}, 0, id);
    ASSERT_TRUE(a);
    // Nothing more to come, so the living member is all that keeps the group in use.
    EnemyGroup::SetGroupItemCount(id, 0);
    // The parent while the enemy belongs to the group, to compare with after it has left.
    Engine::Transform* home = a->transform()->parent();
    a->Dead(nullptr, false);
    EXPECT_NE(a->transform()->parent(), home) << "a member leaving the group goes back to its old parent";
    errors.clear();
    EXPECT_EQ(EnemyGroup::Get(id), nullptr) << "empty with nothing to come";
    EXPECT_EQ(errors.size(), 1u);

    EnemyGroup* again = EnemyGroup::GetFreeOrCreatOne();
    // The same object is used again, so count and heading must have been cleared, as the next
    // checks show.
    EXPECT_EQ(again, group);
    EXPECT_EQ(EnemyGroup::Get(id), group) << "registered again under its id";
    EXPECT_EQ(again->leftBornCount(), 0);
    EXPECT_FALSE(again->MoveDir().has_value());
    EnemyEntity* b = Enemy(2304, {5, 0, 5}, 0, id);
    ASSERT_TRUE(b);
    // The old place is forgotten along with the rest; otherwise the group would still stand near z
    // = 10.
    EXPECT_NEAR((again->transform()->position() - Engine::Vector3{5, 0, 5}).magnitude(), 0.0f, 1e-4f)
        << "placed at its new first member";
    // One living member is enough to keep the group from being handed out, even with a count of 0.
    EXPECT_NE(EnemyGroup::GetFreeOrCreatOne(), group) << "a group in use is not handed out";
}

TEST_F(EnemyAITest, AGroupWaitsWhileAMemberIsBeingBorn) {
    EnemyGroup* group = EnemyGroup::GetFreeOrCreatOne();
    // This member is still being born through the five frames below, and it holds back the whole
    // group, including the other member.
    EnemyEntity* born = Enemy(2001, {0, 0, 10}, 0, group->GroupId());
    Enemy(2304, {1, 0, 10}, 0, group->GroupId());
    ASSERT_TRUE(born);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_NEAR(group->transform()->position().z, 10.0f, 1e-4f);
    EXPECT_FALSE(group->CanMove());
}

// Stands in for the directional sprite manager of a sprite-drawn enemy.
class SpriteFacing final : public Engine::Component, public IDirectionalSprite {
public:
    // The enemy finds this through the interface on its own object, so adding the component is all
    // the wiring it needs.
    void LookAlong(Engine::Vector3 dir) override { last = dir; }
    // Starts at zero, so a direction found here later proves the enemy called.
    Engine::Vector3 last = Engine::Vector3::zero();
};

TEST_F(EnemyAITest, AStageEndEscapeFleesAtTheEscapeSpeedAndEndsByTimeOnlyWithASpriteManager) {
    int drops = 0;
    EnemyEntity::hooks.escapeSpeed = [] { return 4.0f; };
    EnemyEntity::hooks.drop = [&](EnemyEntity&, int, Framework::EntityLogic*) { ++drops; };
    bool onScreen = true;
    BaseRoleEntity::leaveScreen.isOnScreen = [&](Engine::Vector3) { return onScreen; };
    EnemyEntity* plain = Enemy(2304, {3, 0, 0});
    EnemyEntity* drawn = Enemy(2304, {0, 0, 3});
    ASSERT_TRUE(plain && drawn);
    // The one difference between the two enemies, and what makes the escape time count.
    auto* sprite = drawn->gameObject()->AddComponent<SpriteFacing>();
    // Read now, because an entity may be gone by the time its id is checked.
    const int plainId = plain->Id(), drawnId = drawn->Id();
    plain->StartStageEndEscape(2.0f);
    drawn->StartStageEndEscape(2.0f);
    Frame(0.25f);
    auto* body = plain->gameObject()->GetComponent<Engine::Rigidbody>();
    // Straight away from the hero at the origin, from x = 3 along +x, at the hook's speed of 4.
    EXPECT_NEAR((body->velocity() - Engine::Vector3{4, 0, 0}).magnitude(), 0.0f, 1e-4f) << "away from the hero";
    EXPECT_NEAR(sprite->last.z, 1.0f, 1e-4f);
    // 9 frames with the one above, 2.25 s, just past the escape time of 2 s.
    for (int i = 0; i < 8; ++i) Frame(0.25f);
    // Passes if the enemy is dead or its record is already gone, since release may have happened
    // in the same frames.
    EXPECT_FALSE(drawn->Enemy() && !drawn->Enemy()->IsDie()) << "the sprite-drawn enemy ran out of escape time";
    EXPECT_TRUE(plain->Enemy() && !plain->Enemy()->IsDie()) << "the other one runs on";
    onScreen = false;
    // 5 s for the runner to be seen as off screen and then removed.
    for (int i = 0; i < 20; ++i) Frame(0.25f);
    EXPECT_FALSE(Shown(plainId)) << "it dies once it has left the screen";
    EXPECT_FALSE(Shown(drawnId));
    // Neither way of ending an escape drops loot.
    EXPECT_EQ(drops, 0);
}

TEST_F(EnemyAITest, AWaveEnemyThatMayNotDieFarWrapsToTheOppositeSideOfTheHerosBox) {
    // Off screen all the time, so the enemy counts as having left the hero's view from the first
    // frame.
    BaseRoleEntity::leaveScreen.isOnScreen = [](Engine::Vector3) { return false; };
    EnemyEntity* enemy = Enemy(2304, {30, 0, 2});
    ASSERT_TRUE(enemy);
    for (int i = 0; i < 13; ++i) Frame(0.25f);
    // Both signs change: from x 30, z 2 to x -8, z -2. The far side is cut to 8 units, while the
    // small z offset is mirrored at its full size.
    EXPECT_NEAR((enemy->Position() - Engine::Vector3{-8, 0, -2}).magnitude(), 0.0f, 1e-4f);
    EXPECT_FALSE(enemy->Enemy()->IsDie());
}

} // namespace
} // namespace Kestrune::Testing
