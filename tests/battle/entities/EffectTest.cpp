/*
 * Checks effect playback on two levels. The first tests build bare effect trees and step their
 * clock by hand or through the world, looking at states, events, pauses, speeds and reverted
 * changes. The later ones show effects through the entity calls, which return ids; a frame has to
 * run before the logic behind an id is read. The last test uses the same entity fixture to check
 * that a pooled role comes back with fresh state.
 */
#include "battle/entities/effects/EffectData.h"
#include "tests/battle/entities/EntitiesFixture.h"

#include "platform/engine/Time.h"
#include "platform/engine/scene/World.h"

namespace Kestrune::Testing {
namespace {

using Engine::Render::ParticleSystem;

// A root effect with a particle system and, when asked, a child effect; built, then the tree collected.
struct EffectTree {
    // Declared first because members are built in this order and the next two are added to this
    // object.
    Engine::GameObject* root = Engine::GameObject::Create("Fx");
    Effect* effect = root->AddComponent<Effect>();
    ParticleSystem* particles = root->AddComponent<ParticleSystem>();
    Effect* child = nullptr;
    std::vector<std::string> events;

    explicit EffectTree(bool withChild = false) {
        // The child has to exist before Init below, which collects the tree.
        if (withChild) {
            Engine::GameObject* sub = Engine::GameObject::Create("Sub", &root->transform());
            child = sub->AddComponent<Effect>();
            sub->AddComponent<ParticleSystem>();
            // Makes an unforced stop of the parent leave this child playing, the case in which the
            // parent has to wait.
            child->setStopByParent(false);
            child->setUpdateTimeBySelf(false);
        }
        // The root's clock now moves when Run calls it, so tests can count exact frames.
        effect->setUpdateTimeBySelf(false);
        effect->Init(true);
        // Idle before the test starts it (it started itself when it became active).
        effect->Stop(true, false);
        // Listeners go on after the idle stop above, so that stop is not in the list. They capture
        // this object, which must stay where it is while the effect can fire.
        effect->onPlay.AddListener([this] { events.push_back("play"); });
        effect->onStop.AddListener([this] { events.push_back("stop"); });
        effect->onEnd.AddListener([this] { events.push_back("end"); });
    }
    // Advances the clock by `steps` frames of 1/16 s.
    void Run(int steps) {
        // 1/16 s is exact in binary, so 8 frames sum to exactly 0.5 s and a limit is met on the
        // expected frame, not one later.
        for (int i = 0; i < steps; ++i) effect->CustomUpdateTime(0.0625f, 0.0625f);
    }
};

struct EffectPlayerTest : ::testing::Test {
    // The tests create objects in the world and delete none themselves; resetting it keeps one
    // test's effects out of the next.
    ~EffectPlayerTest() override { Engine::World::Reset(); }
};

TEST_F(EffectPlayerTest, DelayAndDurationOnTheEffectsOwnClock) {
    // Delay 0.5 s and duration 1 s: the elements start after 8 frames and stop after 24, at time speed 2
    // after 4 and 12.
    for (int timeSpeed : {1, 2}) {
        // A new tree per speed, so the event list starts empty each time.
        EffectTree fx;
        fx.effect->setDelayTime(0.5f);
        fx.effect->setDuration(1.0f);
        fx.effect->SetTimeSpeed(static_cast<float>(timeSpeed), false);
        fx.effect->Play(1.0f, true);
        EXPECT_EQ(fx.effect->state(), Effect::EffectState::Waiting);
        // One frame short of the delay: 7 frames give 0.4375 s at speed 1, and 3 frames give 0.375
        // s at speed 2.
        fx.Run(8 / timeSpeed - 1);
        EXPECT_FALSE(fx.particles->isPlaying()) << timeSpeed;
        fx.Run(1);
        EXPECT_TRUE(fx.particles->isPlaying()) << timeSpeed;
        // One frame short of the end: at speed 1 this makes 23 frames in all, 1.4375 s of the 1.5
        // s that delay and duration add up to.
        fx.Run(16 / timeSpeed - 1);
        EXPECT_EQ(fx.effect->state(), Effect::EffectState::Playing) << timeSpeed;
        fx.Run(1);
        EXPECT_EQ(fx.effect->state(), Effect::EffectState::None) << timeSpeed;
        // Stop is reported before end, and each event came once.
        EXPECT_EQ(fx.events, (std::vector<std::string>{"play", "stop", "end"})) << timeSpeed;
    }
}

TEST_F(EffectPlayerTest, OnlyAnEffectThatTimesItselfStaysOnTheWorldsFrameWalk) {
    Engine::World& world = Engine::World::Current();
    EffectTree first; // its first frame also makes the clock that counts the endless effects' time
    world.Update();
    // Taken after a world update, so the clock made by the first effect is already in the count.
    const size_t before = world.updateListSize();
    EffectTree owned; // timed by its owner
    world.Update();
    // An effect that waits for its owner to pass time adds nothing to the walk.
    EXPECT_EQ(world.updateListSize(), before);
    Effect* self = Engine::GameObject::Create("Self")->AddComponent<Effect>();
    self->setDuration(1.0f); // an end to time: endless ones only count on the clock
    self->Play(1.0f, true);
    world.Update();
    world.Update();
    EXPECT_EQ(world.updateListSize(), before + 1);
}

TEST_F(EffectPlayerTest, AParentWaitsForAChildThatKeepsPlayingAndTakesItsCompletedFlag) {
    EffectTree fx(true);
    fx.effect->Play(1.0f, true);
    EXPECT_EQ(fx.child->state(), Effect::EffectState::Playing);
    // Unforced: the child keeps playing, so the parent hangs, and neither stop nor end is reported
    // yet.
    fx.effect->Stop(false, false);
    EXPECT_EQ(fx.effect->state(), Effect::EffectState::Hanging);
    EXPECT_EQ(fx.child->state(), Effect::EffectState::Playing);
    EXPECT_TRUE(fx.events == std::vector<std::string>{"play"});
    // The child's end releases the hanging parent in the same call. The second argument is the
    // completed flag that the parent takes over, and both outstanding events follow.
    fx.child->Stop(false, true);
    EXPECT_EQ(fx.effect->state(), Effect::EffectState::None);
    EXPECT_EQ(fx.events, (std::vector<std::string>{"play", "stop", "end"}));
    // A forced stop takes the whole tree down at once.
    fx.effect->Play(1.0f, true);
    // A forced stop ignores the child's setting to outlive its parent, so nothing is left hanging.
    fx.effect->Stop(true, false);
    EXPECT_EQ(fx.child->state(), Effect::EffectState::None);
    EXPECT_EQ(fx.effect->state(), Effect::EffectState::None);
}

TEST_F(EffectPlayerTest, PauseDuringTheDelayHoldsTheClockAndSpeedsReachTheTree) {
    EffectTree fx(true);
    // A negative delay is stored as 0.
    fx.effect->setDelayTime(-3.0f);
    EXPECT_FLOAT_EQ(fx.effect->delayTime(), 0.0f);
    fx.effect->setDelayTime(0.5f);
    fx.effect->Play(1.0f, true);
    // 3 frames, 0.1875 s of the 0.5 s delay.
    fx.Run(3);
    fx.effect->Pause();
    EXPECT_TRUE(fx.effect->isPausing());
    EXPECT_TRUE(fx.child->isPausing());
    // Ten times the delay, yet a paused clock drops it: the time stays at 0.1875 s and the effect
    // keeps waiting.
    fx.effect->CustomUpdateTime(5.0f, 5.0f);
    EXPECT_FLOAT_EQ(fx.effect->runedTime(), 0.1875f);
    EXPECT_EQ(fx.effect->state(), Effect::EffectState::Waiting);
    fx.effect->Resume();
    // 5 more frames make 8 in all, exactly 0.5 s, so the delay went on from where it was held.
    fx.Run(5);
    EXPECT_EQ(fx.effect->state(), Effect::EffectState::Playing);

    fx.effect->SetResourceSpeedRatio(0.5f, true, false);
    EXPECT_FLOAT_EQ(fx.effect->playSpeed, 0.5f);
    EXPECT_FLOAT_EQ(fx.child->resourceSpeedRatio(), 0.5f);
    EXPECT_FLOAT_EQ(fx.child->timeSpeed(), 0.5f);
    // Without a delay the next Play starts the particles at once, so their speed can be read
    // without running frames.
    fx.effect->setDelayTime(0.0f);
    fx.effect->Play(0.5f, true);
    // The play speed of 0.5 is not multiplied by the ratio of 0.5 set before, which would give
    // 0.25.
    EXPECT_FLOAT_EQ(fx.particles->main.simulationSpeed, 0.5f);
}

TEST_F(EffectPlayerTest, StartSpeedChangeRecordsAppliesAndRevertsOnce) {
    EffectTree fx(true);
    // Different start values for root and child, so a revert that gave both the same value would
    // be noticed.
    fx.particles->main.startSpeed = 2.0f;
    auto* childParticles = fx.child->gameObject()->GetComponent<ParticleSystem>();
    childParticles->main.startSpeed = 5.0f;
    // Applies 3 to the whole tree after recording what each system had, 2 and 5.
    fx.effect->ExecuteChange<EffectChange_ParticleSystem_StartSpeed>(3.0f);
    EXPECT_FLOAT_EQ(fx.particles->main.startSpeed, 3.0f);
    EXPECT_FLOAT_EQ(childParticles->main.startSpeed, 3.0f);
    fx.effect->RevertChange<EffectChange_ParticleSystem_StartSpeed>();
    EXPECT_FLOAT_EQ(fx.particles->main.startSpeed, 2.0f);
    EXPECT_FLOAT_EQ(childParticles->main.startSpeed, 5.0f);
    fx.particles->main.startSpeed = 9.0f;
    // The first revert used up the record, so this one has nothing to restore and must leave the 9
    // alone.
    fx.effect->RevertChange<EffectChange_ParticleSystem_StartSpeed>();
    EXPECT_FLOAT_EQ(fx.particles->main.startSpeed, 9.0f);
}

TEST_F(EffectPlayerTest, EndlessSelfDrivenEffectsCountTheirTimeOffTheUpdateWalkBitForBit) {
    // Each endless effect is paired with one whose end is too far to reach, which its Update counts: the times
    // agree exactly through frames of uneven length, a pause, a time speed, unscaled time and a delayed start.
    Engine::Time::Reset();
    auto effect = [](float delay, float duration) {
        auto* e = Engine::GameObject::Create("Fx")->AddComponent<Effect>();
        e->setDelayTime(delay);
        // A negative duration means no end. The 1e9 s used for the partner is never reached, so
        // both kinds run through the whole test.
        e->setDuration(duration);
        e->Play(1.0f, true);
        return e;
    };
    Effect* endless = effect(0.0f, -1.0f);
    Effect* timed = effect(0.0f, 1e9f);
    Effect* delayedEndless = effect(0.05f, -1.0f);
    Effect* delayedTimed = effect(0.05f, 1e9f);
    const std::vector<std::pair<Effect*, Effect*>> pairs{{endless, timed}, {delayedEndless, delayedTimed}};
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Lengths cycle through 0.0137, 0.0178, 0.0219, 0.0260 and 0.0301 s. Uneven steps make
            // rounding depend on the order of additions, so two ways of counting that differ would
            // drift apart.
            Engine::Time::BeginFrame(0.0137f + 0.0041f * static_cast<float>(i % 5));
            Engine::World::Current().Update();
            Engine::World::Current().LateUpdateAndCleanup();
            // Exact equality, not a tolerance: both clocks have to add the same floats in the same
            // order. The assertion leaves just this lambda, not the test.
            for (const auto& [a, b] : pairs) ASSERT_EQ(a->runedTime(), b->runedTime()) << i;
        }
    };
    frames(12);
    // 12 frames are about 0.25 s, well past the 0.05 s delay.
    EXPECT_EQ(delayedEndless->state(), Effect::EffectState::Playing);
    // The timed pair and the effects' clock are walked; the endless pair is not.
    EXPECT_EQ(Engine::World::Current().updateListSize(), 3u);
    for (const auto& [a, b] : pairs)
        for (Effect* e : {a, b}) {
            e->Pause();
            // Pausing is kept apart from the state, which still says Playing.
            EXPECT_EQ(e->state(), Effect::EffectState::Playing);
        }
    frames(3);
    // Changed while the effects are paused, so the next frames run with a scale of 0.5 and a time
    // speed of 2.5 together.
    Engine::Time::setTimeScale(0.5f);
    for (const auto& [a, b] : pairs)
        for (Effect* e : {a, b}) {
            e->Resume();
            e->SetTimeSpeed(2.5f, false);
        }
    frames(4);
    // Switches to unscaled time in mid-run; time counted so far must be kept, not worked out
    // again.
    for (const auto& [a, b] : pairs)
        for (Effect* e : {a, b}) e->setUseTimeScale(false);
    frames(4);
    // Stopped, both keep the time they reached.
    const float reached = endless->runedTime();
    // Guards against a false pass: two clocks that never moved would agree as well.
    EXPECT_GT(reached, 0.3f);
    endless->Stop(false, false);
    timed->Stop(false, false);
    frames(2);
    EXPECT_EQ(endless->runedTime(), reached);
    // The time scale is global and would slow later tests if it stayed at 0.5.
    Engine::Time::Reset();
}

using EffectEntityTest = EntitiesFixture;

TEST_F(EffectEntityTest, AnEffectReleasesItselfWhenItsAliveTimeEnds) {
    const int id = EntityExpand::ShowEffectEntity(50001, nullptr, Engine::Vector3{1, 0, 1}, Engine::Quaternion::identity());
    // A frame of zero length shows the effect without using up any of its alive time.
    Frame(0.0f);
    ASSERT_TRUE(Shown(id));
    // 19 frames reach 1.9 s, with the effect still there; the two after that reach 2.1 s, by which
    // time it must be gone.
    for (int i = 0; i < 19; ++i) Frame(0.1f);
    EXPECT_TRUE(Shown(id));
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_FALSE(Shown(id));
}

TEST_F(EffectEntityTest, BodyEffectsGoWithTheirOwnerOrStayUnderTheirGroup) {
    TestRole* owner = ShowRole(1001, EntityType::Role);
    auto* aura = Framework::ReferencePool::Acquire<EffectData>();
    // Overrides the start speed of 2 that the particles have otherwise, as the check after the
    // release shows.
    aura->ParticleStartSpeed = 3.0f;
    const int auraId = EntityExpand::ShowOwnerEffectEntity(50002, aura, owner, "Head");
    // A null record is accepted here, and the effect takes its figures from its table row.
    const int glowId = EntityExpand::ShowOwnerEffectEntity(50003, nullptr, owner, "Head");
    Frame(0.0f);
    auto* auraFx = EntityUtility::GetEntityLogic<EffectEntity>(auraId);
    auto* glowFx = EntityUtility::GetEntityLogic<EffectEntity>(glowId);
    ASSERT_NE(auraFx, nullptr);
    ASSERT_NE(glowFx, nullptr);
    EXPECT_EQ(auraFx->transform()->parent()->gameObject()->name(), "Head");
    EXPECT_EQ(owner->ChildEntities().size(), 2u);
    auto* particles = auraFx->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->main.startSpeed, 3.0f);
    // ZoomFactor 2 on the record's unit scale.
    EXPECT_EQ(glowFx->transform()->localScale(), (Engine::Vector3{2, 2, 2}));

    // Releasing the owner parts the two: one effect is released with it, the other is moved away
    // and plays on.
    owner->Release();
    EXPECT_FALSE(Shown(auraId));
    // The instance still exists in its pool, so its particles can be read: the record's start
    // speed was undone and will not leak into the next use.
    EXPECT_FLOAT_EQ(particles->main.startSpeed, 2.0f);
    ASSERT_TRUE(Shown(glowId));
    EXPECT_EQ(glowFx->transform()->parent(), EntityUtility::GetEntityGroupTransform(EntityType::Effect));
    EXPECT_EQ(glowFx->Player()->state(), Effect::EffectState::Playing);
}

TEST_F(EffectEntityTest, AnEffectOnATransformSitsOnItTurnedAround) {
    Engine::GameObject* anchor = Engine::GameObject::Create("Anchor");
    anchor->transform().setPosition({3, 0, -2});
    auto* record = Framework::ReferencePool::Acquire<EffectData>();
    const int id = EntityExpand::ShowEffectEntity(50001, record, &anchor->transform());
    Frame(0.0f);
    auto* fx = EntityUtility::GetEntityLogic<EffectEntity>(id);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->parent(), &anchor->transform());
    EXPECT_EQ(fx->transform()->position(), (Engine::Vector3{3, 0, -2}));
    // The position is the anchor's own, while the rotation is half a turn from it about the
    // vertical axis.
    EXPECT_NEAR(fx->transform()->localEulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(EffectEntityTest, NodeTypePicksThatManyDifferentNodes) {
    TestRole* owner = ShowRole(1001, EntityType::Role);
    // Repeated because one pass could find two different nodes by luck.
    for (int i = 0; i < 5; ++i) {
        const std::vector<int> ids = EntityExpand::ShowOwnerEffectEntity(50005, owner);
        Frame(0.0f);
        ASSERT_EQ(ids.size(), 2u);
        // One call hands out consecutive ids, in the order of the returned list.
        EXPECT_EQ(ids[1], ids[0] + 1);
        EXPECT_NE(EntityUtility::GetEntityLogic<EffectEntity>(ids[0])->Record()->BodyNodeName,
                  EntityUtility::GetEntityLogic<EffectEntity>(ids[1])->Record()->BodyNodeName);
    }
    // An effect on an owner still being born sits at the owner's spawn position.
    TestRole* enemy = ShowRole(2001, EntityType::Enemy, {5, 0, 5});
    // Puts the role back into its born state before the effect is asked for, so the spawn position
    // applies.
    enemy->EnterState<BaseRoleBornState>(true, false);
    const std::vector<int> ids = EntityExpand::ShowOwnerEffectEntity(50001, enemy);
    Frame(0.0f);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(EntityUtility::GetEntityLogic<EffectEntity>(ids[0])->transform()->position(), (Engine::Vector3{5, 0, 5}));
}

TEST_F(EffectEntityTest, AReusedRoleInstanceCarriesNothingOfTheLastRole) {
    TestRole* first = ShowRole(2001);
    // This and the next lines dirty everything the second half checks: maximum health, time scale,
    // hit state and life time.
    first->RoleData()->SetMaxHpFixed(1000);
    first->SetScaleTime(0.5f);
    Hit(*first);
    first->EntityData()->SetLifeTime(10.0f);
    first->Release();
    Frame();
    TestRole* second = ShowRole(2001);
    // The rest proves something only if the pool hands out the same instance.
    ASSERT_EQ(second, first);
    EXPECT_EQ(second->StateBits(), 0);
    EXPECT_FLOAT_EQ(second->ScaleTime(), 1.0f);
    // The role's own 100, not the 1000 fixed on its predecessor.
    EXPECT_FLOAT_EQ(second->RoleData()->MaxHp(), 100.0f);
    EXPECT_FLOAT_EQ(second->EntityData()->LifeTime(), 0.0f);
    EXPECT_FALSE(second->RoleData()->IsDie());
    EXPECT_TRUE(second->Visible());
}

} // namespace
} // namespace Kestrune::Testing
