/*
 * Drives the role states for birth, hit, death and escape frame by frame and checks what they do
 * to the body, the colliders, the material, the sounds and the credits. A test shows a role,
 * enters a state through EnterState, Hit or Dead, and then advances time with Frame, since the
 * states act on elapsed time. The fixture's hit record and hooks such as playSound are shared, so
 * they are set before the call that starts the state. A normal death releases the role inside
 * Dead, whereas a boss goes through stagger, drop and release over several seconds.
 */
#include <functional>
#include <set>
#include <utility>

#include "battle/entities/data/AnimationNames.h"
#include "common/random/RandomUtil.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

using RoleStatesTest = EntitiesFixture;

// The role must have a CapsuleCollider, as the component is used directly; its enabled flag stands
// for the colliders as a whole.
bool CollidersOn(BaseEntity& role) { return role.gameObject()->GetComponent<Engine::CapsuleCollider>()->enabled(); }

TEST_F(RoleStatesTest, BornRoleStaysHiddenForTheTipTimeAndGetsItsCollidersAtTheEnd) {
    TestRole* enemy = ShowRole(2001);
    enemy->EnterState<BaseRoleBornState>(true, false);
    EXPECT_EQ(enemy->RoleExtension()->CurrentAnimation(), AnimationInt::Born);
    struct Step {
        float at;
        bool visible, colliders, born;
    };
    // tipTime 2 (GameParam 9000), born time 3 (BornDuration with a BornAnim).
    float t = 0.0f;
    // The steps share one running clock, so their times must rise. The role appears at exactly 2
    // s, but its colliders wait until the state ends at 3 s. Steps of 0.25 add up exactly, so each
    // check falls on its time.
    for (const Step& s : {Step{0.5f, false, false, true}, Step{1.75f, false, false, true}, Step{2.0f, true, false, true},
                          Step{2.75f, true, false, true}, Step{3.0f, true, true, false}}) {
        while (t < s.at) {
            Frame(0.25f);
            t += 0.25f;
        }
        EXPECT_EQ(enemy->Visible(), s.visible) << s.at;
        EXPECT_EQ(CollidersOn(*enemy), s.colliders) << s.at;
        EXPECT_EQ(enemy->HasState(StateType::Born), s.born) << s.at;
    }
}

TEST_F(RoleStatesTest, BornWithoutAnimationEndsInTheEnteringCall) {
    TestRole* hero = ShowRole(1001, EntityType::Role);
    hero->EnterState<BaseRoleBornState>(true, false);
    // With no animation to wait for, the state has already left again, and no frame is needed for
    // the role to be visible and have its colliders.
    EXPECT_FALSE(hero->HasState(StateType::Born));
    EXPECT_TRUE(hero->Visible());
    EXPECT_TRUE(CollidersOn(*hero));
}

TEST_F(RoleStatesTest, ASecondHitRestoresTheBodyFromTheFirstBeforeItStarts) {
    TestRole* enemy = ShowRole(2001);
    Engine::Transform* body = enemy->RoleExtension()->BodyTransform();
    // Taken before the first hit, as the rest scale that everything below must come back to.
    const Engine::Vector3 scale = enemy->transform()->localScale();
    Hit(*enemy);
    EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, scale.x);
    EXPECT_FLOAT_EQ(body->localPosition().x, 0.4f);
    Frame(0.1f);
    EXPECT_NEAR(enemy->transform()->localScale().x, scale.x * 0.75f, 1e-4f);
    // The first hit is still running with the body at 0.75 of its scale. Were the body not
    // restored first, the second hit would take the shrunken scale for its rest scale and leave
    // the role small.
    Hit(*enemy);
    // Started again from the restored pose: the scale curve starts at 1 and the shake from the rest position.
    EXPECT_FLOAT_EQ(enemy->transform()->localScale().x, scale.x);
    EXPECT_FLOAT_EQ(body->localPosition().x, 0.4f);
    // Three frames of 0.1 s outlast the hit, so the state has ended by itself and must have undone
    // scale, shake and tilt.
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_FALSE(enemy->HasState(StateType::Hit));
    EXPECT_EQ(enemy->transform()->localScale(), scale);
    EXPECT_FLOAT_EQ(body->localPosition().x, 0.0f);
    EXPECT_EQ(enemy->transform()->localRotation(), Engine::Quaternion::identity());
    // While dying, hits are refused.
    enemy->Dead(nullptr, false);
    EXPECT_FALSE(Shown(enemy->Id()));
}

TEST_F(RoleStatesTest, AHitRestartedInPlaceMatchesItsExitAndAFreshEntry) {
    TestRole* fresh = ShowRole(2001);
    TestRole* restarted = ShowRole(2001);
    const int state = Engine::Render::ShaderProperty::ToID("_State");
    const int hitColor = Engine::Render::ShaderProperty::ToID("_HitColor");
    // Compares the two roles exactly, without tolerance, which works because both get the same
    // hits and the same frames. The ASSERT in here leaves only the lambda; the test itself goes
    // on.
    auto expectSame = [&](const char* when) {
        EXPECT_EQ(restarted->transform()->localScale(), fresh->transform()->localScale()) << when;
        EXPECT_EQ(restarted->transform()->localRotation(), fresh->transform()->localRotation()) << when;
        EXPECT_EQ(restarted->RoleExtension()->BodyTransform()->localPosition(),
                  fresh->RoleExtension()->BodyTransform()->localPosition())
            << when;
        EXPECT_EQ(restarted->HasState(StateType::Hit), fresh->HasState(StateType::Hit)) << when;
        const auto* a = fresh->RoleExtension()->Sprite()->propertyBlock();
        const auto* b = restarted->RoleExtension()->Sprite()->propertyBlock();
        ASSERT_TRUE(a && b) << when;
        EXPECT_EQ(b->GetFloat(state), a->GetFloat(state)) << when;
        EXPECT_EQ(b->GetColor(hitColor), a->GetColor(hitColor)) << when;
    };
    Hit(*fresh);
    Hit(*restarted);
    Frame(0.15f);
    // Mid-way through the first hit: its scale, shake, tilt and flash are all running.
    Hit(*fresh);
    auto* running = restarted->ReenterableState<BaseRoleHittedState>();
    ASSERT_NE(running, nullptr);
    // One role goes through Hit again while the other restarts the state it is in; the two ways
    // must not differ in anything visible.
    running->Restart(1);
    // Restarting must neither add a second state nor replace the running one.
    EXPECT_EQ(restarted->HeldStates().size(), 1u);
    EXPECT_EQ(restarted->LastState(), running);
    // Compared before any frame passes, so a pose that is only put right by the next update is
    // caught.
    expectSame("at the second hit");
    // The comparison runs through the whole 0.3 s, because a track started from a wrong time or
    // pose could still agree at both ends.
    for (int i = 0; i < 6; ++i) {
        Frame(0.05f);
        expectSame("after the second hit");
    }
    EXPECT_FALSE(restarted->HasState(StateType::Hit));
}

TEST_F(RoleStatesTest, AHitThatOutlastsItsTracksStepsThemAgainWhenRestarted) {
    // Longer than the hit's tracks, so there is a stretch in which the state runs on with nothing
    // left to animate.
    hit.Duration = 0.5f;
    TestRole* enemy = ShowRole(2001);
    const Engine::Vector3 scale = enemy->transform()->localScale();
    Hit(*enemy);
    Frame(0.25f);
    Frame(0.1f);
    // The tracks have ended; the state still runs on its timer.
    ASSERT_TRUE(enemy->HasState(StateType::Hit));
    EXPECT_EQ(enemy->transform()->localScale(), scale);
    auto* running = enemy->ReenterableState<BaseRoleHittedState>();
    ASSERT_NE(running, nullptr);
    running->Restart(1);
    // A restart that left finished tracks marked as finished would show no change here: the scale
    // must dip again and the flash must be on.
    Frame(0.1f);
    EXPECT_LT(enemy->transform()->localScale().x, scale.x);
    const int state = Engine::Render::ShaderProperty::ToID("_State");
    EXPECT_EQ(enemy->RoleExtension()->Sprite()->propertyBlock()->GetFloat(state), 1.0f);
    // 0.3 s after the restart the tracks are over a second time, and both scale and flash are back
    // at rest.
    Frame(0.2f);
    EXPECT_EQ(enemy->transform()->localScale(), scale);
    EXPECT_EQ(enemy->RoleExtension()->Sprite()->propertyBlock()->GetFloat(state), 0.0f);
}

TEST_F(RoleStatesTest, AFlashWrittenAgainHoldsWhateverChangedTheBlockInBetween) {
    TestRole* enemy = ShowRole(2001);
    BaseRoleExtension* view = enemy->RoleExtension();
    Engine::Render::SpriteRenderer* sprite = view->Sprite();
    const int state = Engine::Render::ShaderProperty::ToID("_State");
    const int hitColor = Engine::Render::ShaderProperty::ToID("_HitColor");
    const Engine::Color flash{1.0f, 0.5f, 0.25f, 1.0f};
    // Each change runs between two identical SetHitColor calls. Skipping the second write just
    // because the same flash was set last would fail, for example, after a new block, which no
    // longer holds any value.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"another colour", [&] { sprite->EditPropertyBlock().SetColor(hitColor, Engine::Color::white()); }},
        {"the state as an int", [&] { sprite->EditPropertyBlock().SetInt(state, 1); }},
        {"a new block", [&] { sprite->SetPropertyBlock(Engine::Render::MaterialPropertyBlock{}); }},
        {"a cleared block", [&] { sprite->EditPropertyBlock().Clear(); }},
        {"the flash ended", [&] { view->SetHitColor(flash, false); }},
        {"another flash", [&] { view->SetHitColor(Engine::Color{0.0f, 1.0f, 0.0f, 0.5f}, true); }},
    };
    for (const auto& [change, apply] : changes) {
        view->SetHitColor(flash, true);
        apply();
        view->SetHitColor(flash, true);
        // Fetched after the second write, since a change may have replaced or emptied the block.
        const Engine::Render::MaterialPropertyBlock* block = sprite->propertyBlock();
        ASSERT_NE(block, nullptr) << change;
        const Engine::Render::PropertyValue* shownState = block->values().Find(state);
        ASSERT_NE(shownState, nullptr) << change;
        // Looks at the stored value itself and not through GetFloat: after the change that stores
        // an int, the entry must again equal one made from a float.
        EXPECT_EQ(*shownState, Engine::Render::PropertyValue{1.0f}) << change;
        EXPECT_EQ(block->GetColor(hitColor), flash) << change;
    }
}

TEST_F(RoleStatesTest, TheFlashColourHalfwayThroughItsTrackFollowsTheColourMode) {
    const Engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, purple{0.5f, 0, 0.5f, 1};
    const ColorGradient redToBlue{{{0.0f, red}, {1.0f, blue}}};
    const ColorGradient allRed{{{0.0f, red}}};
    using Mode = ColorOverTime::Mode;
    // The single modes use the same slot as the upper end of the paired ones: Color gives blue,
    // the second colour, and Gradient reads gradientMax. The paired modes do not mix their two
    // ends; TwoGradients ignores allRed and gives the middle of redToBlue, (0.5, 0, 0.5).
    const struct {
        Mode mode;
        ColorGradient gradientMin, gradientMax;
        Engine::Color halfway;
    } cases[] = {
        {Mode::Color, {}, {}, blue},
        {Mode::TwoColors, {}, {}, blue},
        {Mode::Gradient, {}, redToBlue, purple},
        {Mode::TwoGradients, allRed, redToBlue, purple},
    };
    const int hitColor = Engine::Render::ShaderProperty::ToID("_HitColor");
    for (const auto& c : cases) {
        // Changed before the hit that uses it. A new enemy for each case keeps an earlier flash
        // out of the result.
        hit.ColorData.Color = {c.mode, red, blue, c.gradientMin, c.gradientMax};
        TestRole* enemy = ShowRole(2001);
        Hit(*enemy);
        // The colour track lasts 0.2 s, so this is its middle.
        Frame(0.1f);
        EXPECT_EQ(enemy->RoleExtension()->Sprite()->propertyBlock()->GetColor(hitColor), c.halfway)
            << static_cast<int>(c.mode);
    }
}

TEST_F(RoleStatesTest, ANormalDeathReleasesAtOnceWithCreditAndEffectsOnlyOnScreen) {
    std::vector<std::pair<int, Engine::Vector3>> sounds;
    BaseRoleDieState::playSound = [&](int id, Engine::Vector3 at) { sounds.emplace_back(id, at); };
    TestRole* hero = ShowRole(1001, EntityType::Role);
    TestRole* seen = ShowRole(2001, EntityType::Enemy, {4, 0, 2});
    // Set by hand, because effects and sound depend on the role being visible to the camera.
    seen->RoleData()->m_IsCameraVisible = true;
    // The id is copied first because Dead releases the role within the call.
    const int seenId = seen->Id();
    seen->Dead(hero, true);
    // A second death of the same role must not count again: the credit stays at one.
    seen->Dead(hero, true);
    EXPECT_FALSE(Shown(seenId));
    EXPECT_EQ(credits.heroKills, 1);
    // One death effect; the death sound 7 at the role (the 0 is skipped).
    EXPECT_EQ(entities.GetAllLoadingEntityIds().size(), 1u);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, 7);
    EXPECT_EQ(sounds[0].second, (Engine::Vector3{4, 0, 2}));

    TestRole* unseen = ShowRole(2001, EntityType::Enemy, {9, 0, 9});
    unseen->Dead(nullptr, false);
    // With no killer given, the death is credited as a self kill.
    EXPECT_EQ(credits.selfKills, 1);
    EXPECT_EQ(sounds.size(), 1u);
    // The frame lets the effect finish loading. Only the one from the seen role arrives, so the
    // unseen role asked for none.
    Frame();
    EXPECT_EQ(EntityUtility::GetGroupEntitiesCount(EntityType::Effect), 1);
}

TEST_F(RoleStatesTest, ABossStaggersThenDropsOnceAndIsReleasedAfterItsDeathTime) {
    TestRole* boss = ShowRole(3001, EntityType::Boss);
    const int id = boss->Id();
    boss->Dead(nullptr, true);
    EXPECT_EQ(boss->RoleExtension()->CurrentAnimation(), AnimationInt::Hit);
    // The limits 1.35 and 3.85 lie half a step off the frame times, so rounding in the sum of
    // tenths cannot change the number of frames.
    float t = 0.0f;
    while (t < 1.35f) Frame(0.1f), t += 0.1f;
    EXPECT_EQ(credits.drops, 0);
    Frame(0.1f);
    // Stagger 1.5 s (GameParam 1009): now the death and the drop.
    EXPECT_EQ(credits.drops, 1);
    EXPECT_EQ(boss->RoleExtension()->CurrentAnimation(), AnimationInt::Die);
    while (t < 3.85f) Frame(0.1f), t += 0.1f;
    // The single frame before the drop was not added to t. The loop stops at t = 3.9, which is
    // about 4.0 s since Dead, stagger included; the boss is still there and must go within the
    // next 0.2 s.
    EXPECT_TRUE(Shown(id));
    Frame(0.2f);
    EXPECT_FALSE(Shown(id));
    EXPECT_EQ(credits.drops, 1);
    EXPECT_EQ(credits.selfKills, 1);
}

TEST_F(RoleStatesTest, ASkinnedBossDissolvesInItsLastSecondAndIsReleasedASecondLater) {
    TestRole* boss = ShowRole(3002, EntityType::Boss);
    const int id = boss->Id();
    auto* material = boss->RoleExtension()->DissolveMaterial();
    ASSERT_NE(material, nullptr);
    boss->Dead(nullptr, true);
    // The dissolve shader is put on as soon as the boss dies, long before the clip value starts to
    // move.
    EXPECT_EQ(material->shader().name, BaseRoleDieState::kDissolveShader);
    // DeathTime 4 + 1 for the dissolve: 5 s. Frames of 0.25 s.
    for (int i = 0; i < 16; ++i) Frame(0.25f);
    // After 16 frames, 4 s, the dissolve is at its start. From here the clip rises evenly from 0.4
    // to 1 over the last second, so a quarter second later it is 0.4 + 0.6 * 0.25 = 0.55.
    EXPECT_FLOAT_EQ(material->GetFloat("_DissolveClip"), 0.4f);
    EXPECT_FLOAT_EQ(material->GetColor("_DissolveEdgeColor").a, 1.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(material->GetFloat("_DissolveClip"), 1.0f - 0.6f * 0.75f);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(Shown(id));
    // The twentieth frame completes the 5 s.
    Frame(0.25f);
    EXPECT_FALSE(Shown(id));
    EXPECT_EQ(credits.drops, 1);
    // The release also puts the material back, so a role that uses it later does not start out
    // dissolved.
    EXPECT_EQ(material->shader().name, BaseRoleDieState::kBossShader);
    EXPECT_FLOAT_EQ(material->GetFloat("_DissolveClip"), 0.0f);
}

// Passes its own GameParam row to the fixture: 1009, the stagger time, becomes 4 s, as long as the
// death time.
struct StaggerAsLongAsDeathTest : EntitiesFixture {
    StaggerAsLongAsDeathTest() : EntitiesFixture("1009\t4\t\n") {}
};

TEST_F(StaggerAsLongAsDeathTest, TheBossDropIsNotLost) {
    TestRole* boss = ShowRole(3001, EntityType::Boss);
    boss->Dead(nullptr, true);
    // The end of the stagger and the release fall due together at 4 s. The release must not
    // overtake the drop, nor may the drop or the credit come twice; 4.5 s leaves room for either
    // to show.
    for (int i = 0; i < 45; ++i) Frame(0.1f);
    EXPECT_EQ(credits.drops, 1);
    EXPECT_EQ(credits.selfKills, 1);
}

TEST_F(RoleStatesTest, ABossPartDiesAtOnceAndLeavesTheNextBossItsStagger) {
    // The flag is static and applies to every TestRole, so it is cleared again before the real
    // boss is shown.
    TestRole::bossPart = true;
    TestRole* part = ShowRole(3001, EntityType::Boss);
    part->Dead(nullptr, true);
    EXPECT_FALSE(Shown(part->Id()));
    EXPECT_EQ(credits.drops, 0);
    TestRole::bossPart = false;
    TestRole* boss = ShowRole(3001, EntityType::Boss);
    boss->Dead(nullptr, true);
    Frame(0.1f);
    // One frame is far less than the 1.5 s stagger. A skipped stagger carried over from the part
    // would already have dropped here.
    EXPECT_EQ(credits.drops, 0);
    EXPECT_EQ(boss->RoleExtension()->CurrentAnimation(), AnimationInt::Hit);
}

TEST_F(RoleStatesTest, EscapingRunsAwayFromTheHeroAlongTheLargerAxis) {
    TestRole* hero = ShowRole(1001, EntityType::Role);
    BattleHero::Set(hero->Id());
    // Matters only for the last case, where enemy and hero stand on the same spot and there is no
    // direction between them: the enemy then runs against the hero's facing, so +x gives -x.
    hero->transform()->setRotation(Engine::Quaternion::LookRotation({1, 0, 0}));
    struct Case {
        Engine::Vector3 at;
        Engine::Vector3 dir;
    };
    // Speed 3 (the first Speed entry of role 2001).
    for (const Case& c : {Case{{5, 0, 2}, {1, 0, 0}}, Case{{-1, 0, -4}, {0, 0, -1}}, Case{{0, 0, 0}, {-1, 0, 0}}}) {
        TestRole* enemy = ShowRole(2001, EntityType::Enemy, c.at);
        auto* escape = enemy->EnterState<EnemyEscapeState>(true, false);
        ASSERT_NE(escape, nullptr);
        EXPECT_TRUE(enemy->IsMoveFar());
        EXPECT_LT((escape->MoveDir() - c.dir).magnitude(), 1e-5f);
        EXPECT_LT((enemy->gameObject()->GetComponent<Engine::Rigidbody>()->velocity() - c.dir * 3.0f).magnitude(), 1e-5f);
        // Hits and death may still come.
        EXPECT_TRUE(enemy->CanEnterState<BaseRoleHittedState>());
        enemy->ExitState<EnemyEscapeState>();
        EXPECT_FALSE(enemy->IsMoveFar());
        // Leaving the state must also stop the body, or the enemy would keep sliding at its escape
        // speed.
        EXPECT_EQ(enemy->gameObject()->GetComponent<Engine::Rigidbody>()->velocity(), Engine::Vector3::zero());
    }
    // Exactly diagonal: along x or z, both seen over a few seeds.
    std::set<std::pair<float, float>> seen;
    // On a diagonal the axis is drawn at random. Fixed seeds make the run repeatable, and 16 of
    // them are enough for both outcomes to turn up.
    for (int seed = 1; seed <= 16; ++seed) {
        RandomUtil::SetSeed(seed);
        TestRole* enemy = ShowRole(2001, EntityType::Enemy, {3, 0, 3});
        auto* escape = enemy->EnterState<EnemyEscapeState>(true, false);
        seen.emplace(escape->MoveDir().x, escape->MoveDir().z);
        // The direction has been copied by now, so the role can go; the frame after it lets the
        // release finish before the next enemy is shown.
        enemy->Release();
        Frame();
    }
    // An exact match also rules out a diagonal run and any direction towards the hero.
    EXPECT_EQ(seen, (std::set<std::pair<float, float>>{{0, 1}, {1, 0}}));
}

} // namespace
} // namespace Kestrune::Testing
