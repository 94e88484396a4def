/*
 * Runs enemy skills, ground warnings, aim points and boss bullets on small table rows and checks
 * the exact update at which things start, end or are undone. A skill row names its steps, the
 * controller starts them by their begin times, and they act on the caster's body until they end or
 * the skill does. The skill tests call the controller themselves, so one call is one tick of the
 * skill clock; boss bullets advance through whole scene frames instead. Frame times such as 0.25
 * and 0.125 are exact in binary, which lets these tests expect whole update counts without
 * rounding slack.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/bullets/enemy_skills/BossBulletData.h"
#include "battle/bullets/enemy_skills/BossBulletEntity.h"
#include "battle/bullets/enemy_skills/DirectorManager.h"
#include "battle/bullets/enemy_skills/DrivingEffectItem.h"
#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/bullets/enemy_skills/LookSteps.h"
#include "battle/bullets/enemy_skills/MotionSteps.h"
#include "battle/bullets/enemy_skills/SpawnSteps.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "platform/engine/Time.h"
#include "platform/engine/feedback/FeedbackPlayer.h"
#include "platform/engine/physics/Collider.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

// One shown enemy as the caster and a controller the fixture owns. Tests change hit points, AI
// type and repeat count directly, so within one test a later case starts from what the earlier one
// left.
class EnemySkillsTest : public EntitiesFixture {
protected:
    // The order counts: the entity types are registered and the tables filled before the enemy is
    // shown and a skill can look up its rows. DirectorManager is created here because the ground
    // warning test reaches it through Current().
    EnemySkillsTest() {
        EntityUtility::RegisterEntityType(EntityType::Enemy, Framework::EntityLogicType::Of<EnemyEntity>());
        EntityUtility::RegisterEntityType(EntityType::BossBullet, Framework::EntityLogicType::Of<BossBulletEntity>());
        // Id, name, steps, duration, cd, initial cd, global cd, move stare, needs visible, active, AI kind, params,
        // overload repeats, time scales, area scales, aim counts, bullet pairs.
        Table("DrivingSkill", "1\tTimed\t11;12\t2\t1\t0\t0\t1\t0\t1\t0\t\t\t\t\t\t\n"
                              "2\tEmpty\t\t1\t1\t0\t0\t0\t0\t1\t0\t\t\t\t\t\t\n"
                              "3\tLooks\t13;14\t2\t1\t0\t0\t0\t0\t1\t0\t\t\t\t\t\t\n"
                              "4\tCut short\t14\t0.2\t1\t0\t0\t0\t0\t1\t0\t\t\t\t\t\t\n"
                              "5\tTint\t15\t2\t1\t0\t0\t0\t0\t1\t0\t\t\t\t\t\t\n");
        // Id, name, begin time, type, floats, strings, ints.
        Table("DrivingEffect", "11\tPose\t0\t1\t0.5\t2\t\n12\tLater\t1\t5\t\t\t\n"
                               "13\tShake\t0\t8\t\tBody\t\n14\tFade out\t0\t14\t0.5\t\t0\n"
                               "15\tTint\t0\t13\t1\t\t\n");
        // Id, name, buff time, asset, move, alive, speed, floats, strings, ints, callbacks, status, death, hit, min y, radius.
        Table("BossBullet", "1\tAtOnce\t0\t2\t0\t3\t0\t0;0;2;1\t\t3\t\t\t\t\t0\t0\n"
                            "2\tDelayed\t0\t2\t0\t3\t0\t0.5;0;2;1\t\t3\t\t\t\t\t0\t0\n");
        auto* record = Framework::ReferencePool::Acquire<EnemyData>();
        record->InitData(EntityExpand::GenerateSerialId(), EntityType::Enemy, 2001);
        enemy = Show<EnemyEntity>(record);
        controller.Init(*enemy);
        Engine::GameObject::Create("DirectorManager")->AddComponent<DirectorManager>();
    }

    // Updates of `dt` until the skill ends (at most `limit`); the count, the one inside BeginUseSkill included.
    int RunToEnd(int skillId, float dt, int limit = 100) {
        // BeginUseSkill takes no frame time yet runs an update of its own, so the engine's frame
        // time has to be set before it. The later updates get the same dt as an argument.
        Engine::Time::BeginFrame(dt);
        controller.BeginUseSkill(skillId, 0);
        int updates = 1;
        // The limit keeps a skill that never ends from hanging the test; the count returned is
        // then the limit, which fails the caller's comparison.
        while (controller.IsUsingSkill() && updates < limit) {
            controller.LogicUpdate(dt);
            ++updates;
        }
        return updates;
    }

    EnemyEntity* enemy = nullptr;
    DrivingSkillController controller;
};

// The clock is read before the frame is added: update n sees (n - 1) * 0.25. Update 5 sees 1.0,
// enough to start a step of begin time 1, while update 9 sees 2.0 and still runs, so the skill
// ends on update 10 at 2.25. Starting a step needs the clock to reach its time; ending the skill
// needs the clock to go past it.
TEST_F(EnemySkillsTest, SkillRunsItsStepsOnTheSkillClockAndEnds) {
    Engine::Time::BeginFrame(0.25f);
    controller.BeginUseSkill(1, 0);
    ASSERT_EQ(controller.skillEffectItems.size(), 2u);
    EXPECT_EQ(controller.skillEffectItems[0]->state, DrivingEffectEnum::Runing) << "begin time 0 starts at once";
    EXPECT_EQ(controller.skillEffectItems[1]->state, DrivingEffectEnum::None);
    EXPECT_FALSE(controller.IsCanMove()) << "the skill holds its caster still";
    int updates = 1;
    std::vector<int> poseEnded, laterStarted;
    while (controller.IsUsingSkill()) {
        controller.LogicUpdate(0.25f);
        ++updates;
        // The ending update is counted, but the steps are not looked at after it, since they
        // belong to the running skill and indexing them here could reach past the list.
        if (!controller.IsUsingSkill()) break;
        if (controller.skillEffectItems[0]->state == DrivingEffectEnum::OverEnd) poseEnded.push_back(updates);
        if (controller.skillEffectItems[1]->state != DrivingEffectEnum::None) laterStarted.push_back(updates);
    }
    EXPECT_EQ(updates, 10) << "clock 2.25 before adding ends a skill of 2 s";
    ASSERT_FALSE(poseEnded.empty());
    EXPECT_EQ(poseEnded.front(), 3) << "the pose of 0.5 s ends once its own clock passes it";
    ASSERT_FALSE(laterStarted.empty());
    EXPECT_EQ(laterStarted.front(), 5) << "the step of begin time 1 starts when the clock reaches 1";
    EXPECT_EQ(enemy->PreSkillId(), 1);
    EXPECT_TRUE(controller.IsCanMove());
}

TEST_F(EnemySkillsTest, SkillWithoutStepsRunsForItsOwnDuration) {
    // Leaves a finished clock beyond 2 s behind. If the next skill kept it, its duration of 1 s
    // would be over at once; from 0, update 5 sees 1.0 and update 6 sees 1.25, which gives the 6
    // expected below.
    RunToEnd(1, 0.25f);
    EXPECT_EQ(RunToEnd(2, 0.25f), 6) << "its own clock from 0, not the last skill's";
    EXPECT_EQ(enemy->PreSkillId(), 2);
}

// A repeat count of 1 turns the first SkillUseEnd into a restart and lets the second one really
// end the skill. With no hit points left, the first call already ends it although a repetition
// remains.
TEST_F(EnemySkillsTest, RepetitionsStopWhenTheCasterDies) {
    struct Case {
        bool alive;
        bool repeats;
    };
    // The living case has to come first, because the other one leaves the enemy at zero hit points
    // and nothing here restores them.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        Engine::Time::BeginFrame(0.25f);
        controller.BeginUseSkill(1, 0);
        controller.m_RepeatCount = 1;
        if (!c.alive) enemy->Enemy()->SetCurrentHp(0.0f);
        controller.SkillUseEnd();
        EXPECT_EQ(controller.IsUsingSkill(), c.repeats) << "alive " << c.alive;
        if (controller.IsUsingSkill()) controller.SkillUseEnd();
        EXPECT_FALSE(controller.IsUsingSkill());
    }
}

TEST_F(EnemySkillsTest, TheOwnersCopyOfTheRunningFlagFollowsEveryStartAndEnd) {
    // Starts as true, the opposite of the idle state, so the first check passes only if binding
    // itself writes the current state and does not wait for the next change.
    bool flag = true;
    controller.BindUsingSkillFlag(&flag);
    auto expect = [&](bool running, const char* when) {
        EXPECT_EQ(controller.IsUsingSkill(), running) << when;
        EXPECT_EQ(flag, running) << when;
    };
    expect(false, "bound while idle");
    Engine::Time::BeginFrame(0.25f);
    controller.BeginUseSkill(999, 0);
    expect(false, "a skill without a row never starts");

    controller.BeginUseSkill(1, 0);
    expect(true, "started");
    controller.m_RepeatCount = 1;
    // BeginUseSkill made the first update, so nine more reach the tenth, where the clock of 2.25
    // ends the skill. The repetition starts within that same call, so the flag reads true again
    // right after it.
    for (int i = 0; i < 9; ++i) controller.LogicUpdate(0.25f);
    expect(true, "ended by its clock and repeated at once");
    while (controller.IsUsingSkill()) controller.LogicUpdate(0.25f);
    expect(false, "ended by its clock");

    controller.BeginUseSkill(1, 0);
    controller.m_RepeatCount = 1;
    controller.SkillUseEnd();
    expect(true, "ended from outside and repeated");
    controller.SkillUseEnd();
    expect(false, "ended from outside");

    controller.BeginUseSkill(1, 0);
    controller.m_RepeatCount = 1;
    enemy->Enemy()->SetCurrentHp(0.0f);
    controller.SkillUseEnd();
    expect(false, "the caster died: no repetition");

    // The case before left the caster dead; it needs hit points again so that the next cases do
    // not depend on its death.
    enemy->Enemy()->SetCurrentHp(1.0f);
    controller.BeginUseSkill(1, 0);
    // Init on a controller in mid-skill must end that skill and clear the bound flag too, because
    // a pooled caster is initialised again for its next show.
    controller.Init(*enemy);
    expect(false, "the next show ends what the last one left");
    // Kept for last, as nothing sets the AI type back afterwards.
    enemy->Enemy()->aiType = -99;
    controller.BeginUseSkill(1, 0);
    expect(false, "a caster that never casts");
}

// The counter runs on past the list and the lookup wraps it: with two positions, counts 0, 1, 2
// and 3 give x = 1, 2, 1, 2. Callers just increment it.
TEST_F(EnemySkillsTest, ForcedPositionsAreTakenInTurn) {
    controller.m_forcePosList = {{1, 0, 0}, {2, 0, 0}};
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        xs.push_back(controller.GetCurrentPos().x);
        ++controller.m_currentForce;
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 1, 2}));
}

TEST_F(EnemySkillsTest, LooksShakeAndDissolveAndTheCasterIsWholeAfterTheSkill) {
    Engine::Transform* body = enemy->transform()->Find("Body");
    // The player has to be on the body before the skill begins, since the shake step names "Body"
    // in its row and plays what it finds there.
    auto* shake = body->gameObject()->AddComponent<Engine::FeedbackPlayer>();
    shake->duration = 0.5f;
    const Engine::Vector3 rest = body->localPosition();
    // Reads the alpha from the renderer's property block, where the dissolve puts it.
    auto alpha = [&] {
        Engine::Render::MaterialPropertyBlock block;
        body->gameObject()->GetComponent<Engine::Render::SpriteRenderer>()->GetPropertyBlock(block);
        return block.GetColor("_Color").a;
    };
    auto step = [&](float dt) {
        // The scene frame goes first so that the feedback player has advanced before the
        // controller looks at it. In the other order the shake step would notice the player's end
        // one step later than the checks below expect.
        Frame(dt);
        controller.LogicUpdate(dt);
    };
    // A frame of zero length makes the update inside BeginUseSkill add no time, so the clocks are
    // still at 0 when the first step is taken.
    Engine::Time::BeginFrame(0.0f);
    controller.BeginUseSkill(3, 0);
    ASSERT_EQ(controller.skillEffectItems.size(), 2u);
    DrivingEffectItem* feedback = controller.skillEffectItems[0];
    EXPECT_TRUE(shake->IsPlaying());
    step(0.25f);
    EXPECT_NE(body->localPosition().x, rest.x) << "the body shakes while the feedback plays";
    EXPECT_EQ(feedback->state, DrivingEffectEnum::Runing);
    step(0.25f);
    // The fade also reads its clock before adding: the second step sees 0.25 of its 0.5 s, hence
    // half alpha, and the third sees 0.5 and hides the caster.
    EXPECT_NEAR(alpha(), 0.5f, 0.02f) << "half dissolved after half its time";
    EXPECT_EQ(feedback->state, DrivingEffectEnum::OverEnd) << "ends once its player has played";
    EXPECT_EQ(body->localPosition(), rest);
    step(0.25f);
    EXPECT_FALSE(enemy->Visible()) << "dissolved out";
    while (controller.IsUsingSkill()) step(0.25f);
    EXPECT_TRUE(enemy->Visible()) << "the skill's end shows its caster again";
    EXPECT_FLOAT_EQ(alpha(), 1.0f);

    // A skill cut short halfway through the dissolve leaves the caster whole; its steps come from the pool.
    const size_t made = Framework::ReferencePool::Info<HideSelfItem>().addCount();
    Engine::Time::BeginFrame(0.0f);
    controller.BeginUseSkill(4, 0);
    while (controller.IsUsingSkill()) step(0.1f);
    // The earlier skill already made and returned a hide step, so an unchanged count of created
    // objects proves that this run reused it.
    EXPECT_EQ(Framework::ReferencePool::Info<HideSelfItem>().addCount(), made);
    EXPECT_TRUE(enemy->Visible());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(EnemySkillsTest, ARunnerFreedWithItsCasterLetsItsStepsGoWithoutTouchingTheCaster) {
    // At exit a scene is freed in no set order: the caster's view may already be gone when the entity holding
    // the runner is freed, so the runner's steps must not undo their looks on it.
    auto hitColor = [&] {
        Engine::Render::MaterialPropertyBlock block;
        enemy->transform()->Find("Body")->gameObject()->GetComponent<Engine::Render::SpriteRenderer>()->GetPropertyBlock(block);
        return block.GetColor("_HitColor");
    };
    // Held by pointer so that the test can destroy the runner in mid-skill. The caster is
    // deliberately still alive, which makes an unwanted undo visible as a colour change.
    auto runner = std::make_unique<DrivingSkillController>();
    runner->Init(*enemy);
    Engine::Time::BeginFrame(0.5f);
    runner->BeginUseSkill(5, 0);
    runner->LogicUpdate(0.5f);
    const Engine::Color tinted = hitColor();
    // Without a visible tint the comparison after the reset would hold even if the steps had
    // restored the colour.
    ASSERT_LT(tinted.g, 1.0f) << "the tint step is under way";
    runner.reset();
    EXPECT_EQ(hitColor().g, tinted.g);

    // A skill that ends with its caster still there takes its tint back.
    Engine::Time::BeginFrame(0.5f);
    // The body still carries the tint the freed runner left, yet the normal end of this skill has
    // to bring green back to 1.
    controller.BeginUseSkill(5, 0);
    while (controller.IsUsingSkill()) controller.LogicUpdate(0.5f);
    EXPECT_FLOAT_EQ(hitColor().g, 1.0f);
}

TEST(AimRingTest, RingPointsLieOnTheRingAndBadRadiiAimAtTheCentre) {
    AimAtEffectItem aim;
    const Engine::Vector3 centre{10, 0, -4};
    aim.m_RadioOffsetMin = 2.0f;
    aim.m_RadioOffsetMax = 5.0f;
    for (int i = 0; i < 20; ++i) {
        const float d = Engine::Vector3::Distance(aim.RingPoint(centre), centre);
        EXPECT_GE(d, 2.0f - 1e-4f);
        EXPECT_LT(d, 5.0f + 1e-4f);
    }
    // In turn a negative minimum, a maximum below the minimum, and a ring of no width. Each must
    // give the centre exactly, so no tolerance is used.
    for (auto [lo, hi] : std::vector<std::pair<float, float>>{{-1, 5}, {2, 0}, {3, 3}}) {
        aim.m_RadioOffsetMin = lo;
        aim.m_RadioOffsetMax = hi;
        const Engine::Vector3 p = aim.RingPoint(centre);
        EXPECT_EQ(Engine::Vector3::Distance(p, centre), 0.0f) << lo << " " << hi;
    }
}

// The last argument picks the pair by position: 9002 is the second number of pair 0, and index 1
// gives the second number of pair 1, 9102. An index beyond the list keeps the id, as with index 2
// on two pairs.
TEST(SpawnStepTest, OverloadPairsAndStageRoleIds) {
    const std::vector<std::string> pairs{"9001_9002", "9101_9102", "9201_9202"};
    EXPECT_EQ(BulletEffectItem::OverloadBulletId(9002, pairs, 1), 9102);
    EXPECT_EQ(BulletEffectItem::OverloadBulletId(9002, pairs, 2), 9202);
    EXPECT_EQ(BulletEffectItem::OverloadBulletId(9002, {"9001_9002", "9101_9102"}, 2), 9002);
    EXPECT_EQ(BulletEffectItem::OverloadBulletId(9002, pairs, 0), 9002);
    // The stage's digits are appended to the role id and not added: 1203 and 5 give 12035.
    // Appending 10101 to 300100 would give 30010010101, too large for a 32-bit int, so the role id
    // comes back unchanged.
    EXPECT_EQ(CallRoleEffectItem::StageRoleId(1203, 5), 12035);
    EXPECT_EQ(CallRoleEffectItem::StageRoleId(2001, 101), 2001101);
    EXPECT_EQ(CallRoleEffectItem::StageRoleId(300100, 10101), 300100) << "digits that overflow keep the role id";
}

TEST_F(EnemySkillsTest, GroundWarningsShapeFillAndHideThemselves) {
    DirectorItem* cone = DirectorManager::Current()->CreateDirectorItem();
    cone->Init(1, 4.15f, 2.0f, true, 2.0f);
    EXPECT_NEAR(cone->transform()->localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(cone->transform()->localScale().z, 0.5f, 1e-4f);
    DirectorItem* line = DirectorManager::Current()->CreateDirectorItem();
    line->Init(2, 3.14f, 34.0f, false, 5.0f);
    EXPECT_NEAR(line->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(line->transform()->localScale().z, 2.0f, 1e-4f);

    std::vector<float> fills;
    int hiddenAt = 0;
    // Update is called directly, with the frame time set just before. Frame n sees (n - 1) * 0.25:
    // frame 1 fills nothing, frame 5 sees 1 s of 2 and is half full, and frame 9 sees 2 s and
    // hides. Twelve frames leave room for a late hide to show up as a wrong number.
    for (int frame = 1; frame <= 12 && !hiddenAt; ++frame) {
        Engine::Time::BeginFrame(0.25f);
        cone->Update();
        // Taken before the check for hiding, so the value of the hiding frame also has to respect
        // the upper bound of 0.99.
        fills.push_back(cone->shownFill);
        if (!cone->gameObject()->activeSelf()) hiddenAt = frame;
    }
    EXPECT_EQ(fills.front(), 0.0f);
    EXPECT_NEAR(fills[4], 0.5f, 1e-4f) << "half full after 1 s";
    for (float f : fills) EXPECT_LE(f, 0.99f);
    EXPECT_EQ(hiddenAt, 9) << "hidden on the first frame whose clock passes 2 s";
}

TEST_F(EnemySkillsTest, BossBulletDamageWindowsOpenAndClose) {
    auto show = [&](int row) {
        auto* record = Framework::ReferencePool::Acquire<BossBulletData>();
        record->InitData(EntityExpand::GenerateSerialId(), row, 10.0f);
        return Show<BossBulletEntity>(record);
    };
    BossBulletEntity* atOnce = show(1);
    BossBulletEntity* delayed = show(2);
    ASSERT_NE(atOnce, nullptr);
    ASSERT_NE(delayed, nullptr);
    ASSERT_NE(atOnce->Collider(), nullptr);
    EXPECT_TRUE(atOnce->Collider()->enabled()) << "a window without delay is open from the show";
    EXPECT_FALSE(delayed->Collider()->enabled());
    std::vector<bool> open;
    // Sixteen frames of 0.125 s cover 2 s, longer than the 0.5 s delay and the 1 s window
    // together, so both the opening and the closing fall inside the record.
    for (int i = 0; i < 16; ++i) {
        Frame(0.125f);
        open.push_back(delayed->Collider()->enabled());
    }
    // Index 3 is the fourth frame, 4 * 0.125 = 0.5 s. The window closes at index 11, after 1.5 s.
    // If it never opened, both searches would stop at the end of the list and the checks would
    // fail without reading past it.
    const auto first = std::find(open.begin(), open.end(), true) - open.begin();
    const auto last = std::find(open.begin() + first, open.end(), false) - open.begin();
    EXPECT_EQ(first, 3) << "opens 0.5 s after the show";
    EXPECT_EQ(last - first, 8) << "stays open for its 1 s";
    EXPECT_EQ(delayed->HitType(), 2);
}

} // namespace
} // namespace Kestrune::Testing
