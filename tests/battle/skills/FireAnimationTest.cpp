/*
 * An event that names both an action and a bullet is fired on a hero, and the tests check which
 * animator parameters, facing angle and second weapon calls come out of it. The fixture writes the
 * animation tables and points SkillServices::animator at a recorder; Shooter then builds the hero,
 * ActionRoleMoveStart or ActionRoleMoveStop sets off the event, and Run lets the clip play out.
 * Group(100) and Action() can be used only after the hero has its skill.
 */
#include <gtest/gtest.h>

#include <variant>

#include "battle/entities/data/BaseRoleData.h"
#include "battle/skills/groups/AnimationAction.h"
#include "tests/battle/skills/FiringFixture.h"

namespace Kestrune::Testing {
namespace {

class RecordingAnimator final : public ISkillAnimator {
public:
    struct Call {
        std::string name;
        // Keeps the overload that was called as well as the value, so an int 0 and a float 0 stay
        // different.
        std::variant<int, float, bool> value;
    };
    void PlayAnimByTrigger(const std::string& name, int value, float) override { calls.push_back({name, value}); }
    void PlayAnimByTrigger(const std::string& name, float value, float) override { calls.push_back({name, value}); }
    void PlayAnimByTrigger(const std::string& name, bool value) override { calls.push_back({name, value}); }
    std::vector<Call> calls;
};

// Answers false to IsMainWeapon for every id and records the fire angles and the number of stops.
// The other calls do nothing or return zero values.
class SecondWeaponView final : public ISkillWeaponView {
public:
    bool IsMainWeapon(int) const override { return false; }
    int WeaponTypeBySerId(int) const override { return 0; }
    void SetWeaponBodyVisible(int, bool) override {}
    Engine::Vector3 FireTransPosition(int) const override { return {}; }
    Engine::Vector3 WeaponPosition(int) const override { return {}; }
    float FireOffsetAngle(int) override { return 0.0f; }
    void PlayFireEffect(int, int) override {}
    void PlaySecWeaponFireAnim(int, float angle, float) override { fires.push_back(angle); }
    void StopSecWeaponFireAnim(int) override { ++stops; }
    void InitWeapon(BaseRoleEntity&) override {}
    void ClearData() override {}
    std::vector<float> fires;
    int stops = 0;
};

// Action 1 plays "GunFire" 1 (priority 1, runs out in 0.5 s) and turns to the aim; action 2 ends with the
// bullets (priority 2).
class FireAnimationTest : public FiringFixture {
protected:
    FireAnimationTest() {
        Table("AnimAction", "1\tShoot\t1\t0\t0.1\tfalse\ttrue\tfalse\n2\tBlast\t2\t0\t0.1\ttrue\tfalse\tfalse\n");
        Table("Animation", "1\t0\tGunFire\t1\t1\t0.5\ttrue\t1\tfalse\t0\n2\t0\tBlast\t3\t1.2\t0.6\ttrue\t2\tfalse\t0\n");
        Bullets("9001 1 0\n");
        SkillServices::animator = [this](BaseRoleEntity&) { return &animator; };
    }
    // Both hooks are global and would otherwise keep pointing at this fixture, or at a test's
    // local view, when the next test starts.
    ~FireAnimationTest() override {
        SkillServices::animator = nullptr;
        SkillServices::weaponView = nullptr;
    }
    // Event 1 names its action and fires at `angle`.
    void Shooter(int action, float angle) {
        // Shooter(2, 0) gives the parameters "2|1;9001|2|0". The cast drops any fraction of the
        // angle, so only whole degrees reach the event.
        HeroWithEvent("TriggerOwnerStart\t\\e\t\t\tSkillAction;FireBullet\t" + std::to_string(action) + "|1;9001|2|" +
                      std::to_string(static_cast<int>(angle)));
    }
    // The key stays 1 when Shooter picks action 2. at() throws if the event made no action.
    AnimationAction& Action() { return *Group(100).FireAnimAction.at(1); }
    bool Played(const std::string& name, std::variant<int, float, bool> value) const {
        for (const auto& call : animator.calls) {
            // The type is compared first, because std::get throws when the variant holds another
            // type.
            if (call.name != name || call.value.index() != value.index()) continue;
            // Floats match within 0.001, so 0.407 finds 55 / 135 = 0.4074. Ints and bools must be
            // equal.
            if (std::holds_alternative<float>(value) ? std::abs(std::get<float>(call.value) - std::get<float>(value)) < 1e-3f
                                                    : call.value == value)
                return true;
        }
        return false;
    }
    RecordingAnimator animator;
};

TEST_F(FireAnimationTest, DirectionAndTurnRatioOfAnAimRelativeToTheFacing) {
    Shooter(1, 0);
    Group(100).ActionRoleMoveStart();
    struct Case {
        float angle;
        int dir;
        float ratio;
    };
    // Direction 1 spans 315 to 45 through 0, direction 2 runs from 45 to 180 and direction 3 from
    // 180 to 315; the ratio is how far the aim lies into its span. 100 gives (100 - 45) / 135, 330
    // gives (330 - 315) / 90 and 200 gives (200 - 180) / 135. An aim of exactly 180 still belongs
    // to direction 2.
    const Case cases[] = {{100, 2, 55.0f / 135.0f}, {0, 1, 0.5f},        {200, 3, 20.0f / 135.0f},
                          {330, 1, 15.0f / 90.0f},  {30, 1, 75.0f / 90.0f}, {180, 2, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Action().GetAnimDir(c.angle), c.dir) << c.angle;
        EXPECT_NEAR(Action().GetAnimRadio(c.angle), c.ratio, 1e-4f) << c.angle;
    }
    // Relative to the facing: a hero facing 90 sees an aim of 190 at 100.
    Face(90.0f);
    EXPECT_EQ(Action().GetAnimDir(190.0f), 2);
}

TEST_F(FireAnimationTest, AMovingHeroTurnsToItsAimAndBlendsBackAfterTheClipRunsOut) {
    Shooter(1, 100);
    hero->RoleData()->m_Moving = true;
    Group(100).ActionRoleMoveStart();
    EXPECT_TRUE(Played("FireBrust", true));
    // The hero faces 0 and aims at 100, so the trigger gets direction 2 and the rotation gets 55 /
    // 135.
    EXPECT_TRUE(Played("GunFire", 2));
    EXPECT_TRUE(Played("GunFireRotate", 0.407f));
    EXPECT_FLOAT_EQ(hero->RoleData()->TargetFaceAngle, 100.0f);
    EXPECT_EQ(skills->EntityAnimAction.get(), &Action());
    // The salvo ended at once: the clip runs out for 0.5 s, then its parameter goes back to 0.
    EXPECT_TRUE(Action().IsActionRunning());
    skills->ActiveSkillSystem(true);
    // Played searches every recorded call, so the earlier ones must go before the end of the clip
    // is checked.
    animator.calls.clear();
    Run(0.4f, 0.1f);
    EXPECT_TRUE(Action().IsActionRunning());
    Run(0.2f, 0.1f);
    EXPECT_FALSE(Action().IsActionRunning());
    EXPECT_TRUE(Played("GunFire", 0));
    // Two steps end the action: GunFire returns to 0 with the clip, while the rotation reaches
    // 0.5, the ratio of an aim straight ahead, only later.
    EXPECT_FALSE(Played("GunFireRotate", 0.5f));
    Run(1.3f, 0.1f);
    EXPECT_TRUE(Played("GunFireRotate", 0.5f));
}

TEST_F(FireAnimationTest, AnActionEndedByBulletsPlaysUntilABulletEnds) {
    Shooter(2, 0);
    Group(100).ActionRoleMoveStart();
    EXPECT_TRUE(Played("Blast", 3));
    skills->ActiveSkillSystem(true);
    // Far longer than the clip's 0.6 s, so time alone doesn't end this action.
    Run(2.0f, 0.1f);
    EXPECT_TRUE(Action().IsActionRunning());
    FakeBullet bullet;
    // The recorder makes no bullets, so the end of one has to be reported by hand. The clip's 0.6
    // s count from here: still running after 0.5 s, over after 0.7 s.
    Group(100).EventOnBulletEnd(bullet);
    Run(0.5f, 0.1f);
    EXPECT_TRUE(Action().IsActionRunning());
    Run(0.2f, 0.1f);
    EXPECT_FALSE(Action().IsActionRunning());
}

TEST_F(FireAnimationTest, ASecondWeaponTurnsAndFiresWithoutTouchingTheRolesAnimator) {
    SecondWeaponView view;
    SkillServices::weaponView = [&view](BaseRoleEntity&) { return &view; };
    Shooter(1, 60);
    Group(100).m_SkillItems[0]->m_IsOwnWeapon = true;
    // No aim gives -1, so finding it unchanged below shows that the shot at 60 left the role's
    // facing alone.
    hero->RoleData()->TargetFaceAngle = -1.0f;
    Group(100).ActionRoleMoveStart();
    EXPECT_EQ(view.fires, (std::vector<float>{60.0f}));
    EXPECT_TRUE(animator.calls.empty());
    EXPECT_FLOAT_EQ(hero->RoleData()->TargetFaceAngle, -1.0f);
    skills->ActiveSkillSystem(true);
    Run(0.7f, 0.1f);
    EXPECT_EQ(view.stops, 1); // stopped the frame after it ran out
    EXPECT_TRUE(animator.calls.empty());
}

TEST_F(FireAnimationTest, ALowerPriorityActionDoesNotCutARunningOne) {
    // Starting to move plays action 2 of priority 2 and stopping plays action 1 of priority 1, so
    // the weaker action arrives while the stronger one runs.
    Events("1\tTriggerOwnerStart\t\\e\t\t\tSkillAction;FireBullet\t2|1;9001|2|0\n"
           "2\tTriggerOwnerStop\t\\e\t\t\tSkillAction;FireBullet\t1|2;9001|2|0\n");
    Skills("101 1 1;2\n");
    MakeHero();
    skills->AddSkill(101, 0);
    Group(100).ActionRoleMoveStart();
    AnimationAction* blast = skills->EntityAnimAction.get();
    Group(100).ActionRoleMoveStop();
    EXPECT_EQ(skills->EntityAnimAction.get(), blast);
    EXPECT_FALSE(Played("GunFire", 1));
    // Paused skills still let the running action play out.
    FakeBullet bullet;
    Group(100).EventOnBulletEnd(bullet);
    Run(0.7f, 0.1f);
    EXPECT_FALSE(blast->IsActionRunning());
    // The same event that was held back above gets through now that nothing of higher priority is
    // running.
    Group(100).ActionRoleMoveStop();
    EXPECT_TRUE(Played("GunFire", 1));
}

} // namespace
} // namespace Kestrune::Testing
