/*
 * The first group runs the gem job directly over arrays held by a Store, and the second drives the
 * component that owns such a job. In both, gems are queued, a step moves them and adds new ones,
 * and the shared counters or the credit hook tell what was collected. Slots count from 1 within a
 * batch, and a node's Size is the last used slot. A gem's phase is kept in at(2, 3): -1 at rest, 1
 * backing off, 2 heading for the hero, 3 heading for the pick node.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "battle/entities/gems/JumpOrFlyJob.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune {
namespace {

using Engine::Vector3;
using namespace GemStore;

// A store of its own with a job over it.
struct Store {
    std::vector<GemMotion> motions = std::vector<GemMotion>(MAX_INSTANCE, kFreeSlot);
    std::vector<GemTraits> traits = std::vector<GemTraits>(MAX_INSTANCE);
    std::array<MatrixLinkedNode, MAX_INSTANCE_BATCH> nodes{};
    // Entry 0 is the gem count taken as a step starts, entry 1 the number of gems collected, and a
    // kind's own entry the experience gained from it.
    GemSharedData shared{};
    std::array<Engine::Render::InstancedBatch, MAX_INSTANCE_BATCH> batches;
    std::vector<ItemToBeAdded> queue;
    JumpOrFlyJob job;

    // Two stores with the same seed draw the same random numbers, which the comparison of threaded
    // and inline steps needs.
    explicit Store(uint32_t seed = 12345) {
        // The job keeps raw pointers into this object's members, so a Store has to stay in place
        // and its motion and trait vectors must not be resized.
        job.Motions = motions.data();
        job.Traits = traits.data();
        job.SharedData = &shared;
        job.LinkedNodes = nodes.data();
        job.Batches = batches.data();
        job.Random.state = seed;
    }
    // A gem resting at `p` in the next slot of batch 0.
    void Rest(Vector3 p, int exp) {
        // Incrementing first puts the first gem in slot 1; slot 0 is left unused.
        const size_t slot = static_cast<size_t>(++nodes[0].Size);
        // Position, clock, landing point and phase. A resting gem's landing point is where it
        // lies.
        motions[slot] = {p, 0.7f, p, -1.0f};
        // The first -1 says that no jump is running. Kind and experience are stored as floats 0.1
        // above the whole number, so that 3 becomes 3.1 and truncates back to 3.
        traits[slot] = {Vector3::zero(), -1.0f, kIndex5020 + 0.1f, static_cast<float>(exp) + 0.1f, 0.5f, 0.5f};
    }
    void Step(Vector3 hero, float pick, bool threaded = false) {
        job.FlyParam.pickedDistance = pick;
        // Set again for each step, because pushing to the queue may have moved its storage.
        job.ToBeAdded = queue.data();
        job.SpawnSize = static_cast<int>(queue.size());
        job.PlayerPosition = hero;
        // The pick node, the flight's last target, is placed one unit above the hero's position.
        job.PlayerExtensionPickNode = hero + Vector3{0, 1, 0};
        job.DeltaTime = 1.0f / 60.0f;
        // Complete waits for the workers; the queue is cleared below and must not be read after
        // that.
        if (threaded) job.Schedule(Engine::JobSystem::Current()).Complete();
        else job.Execute();
        queue.clear();
    }
    // The index runs over the whole store: slot s of batch b is b * MAX_INSTANCE_PER_BATCH + s.
    GemRecord Slot(int s) const { return JoinRecord(motions[static_cast<size_t>(s)], traits[static_cast<size_t>(s)]); }
};

// The reach is tested as |x| < 1.5 and |z| < 1.5, each on its own. Slot 1 is therefore taken
// although it is farther away than 1.5, and slot 4 is left because 1.5 < 1.5 is false.
TEST(GemJobTest, ThePickSquareIgnoresHeightAndCornersButNotItsEdges) {
    Store store;
    store.Rest({1.4f, 0.0f, 1.4f}, 1);  // about 1.98 away, inside the square
    store.Rest({0.0f, 9.0f, -1.45f}, 1); // far above, inside
    store.Rest({1.6f, 0.0f, 0.0f}, 1);  // outside on x
    store.Rest({0.0f, 0.0f, 1.5f}, 1);  // on the edge: outside
    store.Step(Vector3::zero(), 1.5f);
    EXPECT_TRUE(store.Slot(1).IsFlying());
    EXPECT_TRUE(store.Slot(2).IsFlying());
    EXPECT_FALSE(store.Slot(3).IsFlying());
    EXPECT_FALSE(store.Slot(4).IsFlying());
    // A resting gem's clock is past the back-off: it heads for the hero at once.
    EXPECT_FLOAT_EQ(store.Slot(1).at(2, 3), 2.0f);
    EXPECT_FLOAT_EQ(store.Slot(3).at(0, 3), 0.7f); // resting: its clock stands
}

TEST(GemJobTest, AGemRestingForManyStepsIsPickedWhenTheHeroComesAndSentWhenAllAre) {
    Store store;
    store.Rest({10.0f, 0.0f, 0.0f}, 1);
    store.Rest({-10.0f, 0.0f, 0.0f}, 1);
    // The hero stays 30 away on z, so these steps must leave both gems at rest and still able to
    // be picked later.
    for (int i = 0; i < 5; ++i) store.Step({0.0f, 0.0f, 30.0f}, 1.5f);
    EXPECT_FALSE(store.Slot(1).IsFlying());
    // Gem 1 is now 1.0 away on x and 0.5 on z, both below 1.5; gem 2 is 19 away on x.
    store.Step({9.0f, 0.0f, 0.5f}, 1.5f);
    EXPECT_TRUE(store.Slot(1).IsFlying());
    EXPECT_FALSE(store.Slot(2).IsFlying());
    // The trigger sends resting gems whatever their distance; the hero is out of reach again.
    store.job.TriggerFly = true;
    store.Step({0.0f, 0.0f, 30.0f}, 1.5f);
    EXPECT_TRUE(store.Slot(2).IsFlying());
}

TEST(GemJobTest, AGemReachedInItsJumpLandsThenBacksOffWhileOneOutOfReachRestsWhereItLands) {
    Store store;
    // No kind is given, so the item's default applies; the credit at the end shows that it is
    // kIndex5020.
    store.queue.push_back({.position = {1.0f, 0.0f, 0.0f}, .exp = 2});
    store.queue.push_back({.position = {20.0f, 0.0f, 0.0f}, .exp = 2});
    store.Step(Vector3::zero(), 1.5f); // spawned past the moving slots: they start with the next step
    store.Step(Vector3::zero(), 1.5f);
    // The queue is taken from its back.
    const GemRecord far = store.Slot(1), near = store.Slot(2);
    ASSERT_TRUE(near.IsFlying());
    EXPECT_GT(near.at(1, 3), 0.1f); // still jumping
    // The first moving step has already carried it away from its spawn point.
    EXPECT_NE(near.Column(0), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(far.IsFlying());
    // The jump value drops below 0.1 when the gem lands. The limit of 60 steps, one second, keeps
    // a gem that never lands from hanging the test.
    for (int i = 0; i < 60 && store.Slot(2).at(1, 3) > 0.1f; ++i) store.Step(Vector3::zero(), 1.5f);
    const GemRecord landed = store.Slot(2);
    ASSERT_EQ(landed.at(1, 3), -1.0f);
    EXPECT_EQ(landed.at(0, 3), 0.0f); // the back-off starts from the landing point
    // Landing sets the position to the stored landing point exactly, so equality holds without a
    // tolerance.
    EXPECT_EQ(landed.Column(0), near.Column(2));
    // Being reached in mid-jump does not skip the back-off: phase 1 comes before the flight to the
    // hero.
    EXPECT_EQ(landed.at(2, 3), 1.0f);
    const GemRecord rest = store.Slot(1);
    EXPECT_EQ(rest.at(1, 3), -1.0f);
    EXPECT_EQ(rest.Column(0), far.Column(2));
    for (int i = 0; i < 120 && !store.Slot(2).IsFree(); ++i) store.Step(Vector3::zero(), 1.5f);
    EXPECT_TRUE(store.Slot(2).IsFree());
    EXPECT_EQ(store.shared[kIndex5020].load(), 2);
    // The one out of reach stays on its landing point, its clock standing.
    EXPECT_EQ(store.Slot(1).Column(0), far.Column(2));
    EXPECT_EQ(store.Slot(1).at(0, 3), rest.at(0, 3));
}

TEST(GemJobTest, AGemHeadingForTheHeroTurnsToThePickNodeWithinTheNearDistanceToTheLastBit) {
    // Gems around the hero a few bits inside and outside the near distance: the turn follows the root of the
    // squared distance, rounded as a float.
    Store store;
    const float near = store.job.FlyParam.flyNearDis;
    std::vector<bool> within;
    for (int angle = 0; angle < 64; ++angle)
        for (int bits = -3; bits <= 3; ++bits) {
            // Adding to the bit pattern of a positive float moves it by that many neighbouring
            // values. A negative count wraps as unsigned, and the sum wraps back to the smaller
            // pattern.
            const float r = std::bit_cast<float>(std::bit_cast<uint32_t>(near) + static_cast<uint32_t>(bits));
            // Turning the point changes how the squares and their sum round, so one radius can
            // fall on either side of the limit.
            const Engine::Mathf::SineCosine turn = Engine::Mathf::SinCos(0.1f * static_cast<float>(angle));
            const Vector3 p{r * turn.cos, 0.0f, r * turn.sin};
            const size_t slot = static_cast<size_t>(++store.nodes[0].Size);
            // Starts in phase 2, already heading for the hero, so the single step below has only
            // the turn to phase 3 to decide.
            store.motions[slot] = {p, 1.0f, Vector3::zero(), 2.0f};
            store.traits[slot] = {Vector3::zero(), -1.0f, kIndex5020 + 0.1f, 1.1f, 0.5f, 0.5f};
            // The expected side is computed from the rounded coordinates, not from the sign of
            // bits, since rounding may carry a point across the limit.
            within.push_back(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) <= near);
        }
    // A pick distance of 0 makes the pick square empty, so picking cannot affect the result.
    store.Step(Vector3::zero(), 0.0f);
    for (size_t i = 0; i < within.size(); ++i)
        EXPECT_EQ(store.Slot(static_cast<int>(i) + 1).at(2, 3), within[i] ? 3.0f : 2.0f) << "gem " << i;
}

TEST(GemJobTest, GemsCollectedInOneStepAddUpPerKind) {
    Store store;
    store.Rest({0.2f, 0.0f, 0.0f}, 3);
    // Both gems lie 0.2 from the hero and so arrive in the same step. The loop stops at the first
    // credit and the total must already be 3 + 3 = 6.
    store.Rest({0.0f, 0.0f, 0.2f}, 3);
    for (int i = 0; i < 30 && store.shared[kIndex5020].load() == 0; ++i) store.Step(Vector3::zero(), 1.5f);
    EXPECT_EQ(store.shared[kIndex5020].load(), 6);
    EXPECT_EQ(store.shared[1].load(), 2);
    EXPECT_TRUE(store.Slot(1).IsFree());
    EXPECT_TRUE(store.Slot(2).IsFree());
    // Freed slots at the end of a batch are trimmed from the next count.
    store.Step(Vector3::zero(), 1.5f);
    // The count is taken before the trimming, so this step still reports 2 and the next one 0.
    EXPECT_EQ(store.shared[0].load(), 2);
    store.Step(Vector3::zero(), 1.5f);
    EXPECT_EQ(store.shared[0].load(), 0);
}

TEST(GemJobTest, ThreadedStepsEqualInlineSteps) {
    Engine::JobSystem::Configure(3);
    // Both stores get the same seed, queue, hero and trigger, so a difference can come only from
    // how the job is split.
    Store inlineStore(777), threadedStore(777);
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < MAX_SPAWN_PER_FRAME; ++i) {
            ItemToBeAdded e;
            // The remainders spread the gems over x from -11 to 11 and z from -8 to 8, so some
            // spawn near the hero and others out of reach.
            e.position = {static_cast<float>((frame * 7 + i) % 23) - 11.0f, 0.0f, static_cast<float>(i % 17) - 8.0f};
            e.exp = 1 + i % 3;
            e.itemId = i % 2 ? kIndex5020 : kIndex5022;
            inlineStore.queue.push_back(e);
            threadedStore.queue.push_back(e);
        }
        const Vector3 hero{frame * 0.1f, 0.0f, 0.0f};
        inlineStore.job.TriggerFly = threadedStore.job.TriggerFly = frame % 20 == 5;
        inlineStore.Step(hero, 2.5f, false);
        threadedStore.Step(hero, 2.5f, true);
    }
    Engine::JobSystem::Configure(0);
    // Comparing bytes is stricter than comparing floats: even 0 and -0 would differ.
    EXPECT_EQ(std::memcmp(inlineStore.motions.data(), threadedStore.motions.data(),
                          inlineStore.motions.size() * sizeof(GemMotion)), 0);
    EXPECT_EQ(std::memcmp(inlineStore.traits.data(), threadedStore.traits.data(),
                          inlineStore.traits.size() * sizeof(GemTraits)), 0);
    for (int b = 0; b < MAX_INSTANCE_BATCH; ++b) {
        EXPECT_EQ(inlineStore.nodes[static_cast<size_t>(b)].Size, threadedStore.nodes[static_cast<size_t>(b)].Size);
        const Engine::Render::InstancedBatch& batch = inlineStore.batches[static_cast<size_t>(b)];
        const Engine::Render::InstancedBatch& batchThreaded = threadedStore.batches[static_cast<size_t>(b)];
        const auto& drawn = batch.instances;
        const auto& drawnThreaded = batchThreaded.instances;
        ASSERT_EQ(drawn.size(), drawnThreaded.size());
        // Every used slot's instance is written, whichever range of the split holds it.
        for (size_t s = 0; s < drawn.size(); ++s) {
            EXPECT_EQ(batch.PositionOf(s), batchThreaded.PositionOf(s)) << b << " " << s;
            EXPECT_EQ(drawn[s].uvOffset, drawnThreaded[s].uvOffset) << b << " " << s;
            EXPECT_EQ(drawn[s].color, drawnThreaded[s].color) << b << " " << s;
        }
    }
    for (size_t i = 0; i < inlineStore.shared.size(); ++i)
        EXPECT_EQ(inlineStore.shared[i].load(), threadedStore.shared[i].load());
    // Equal states mean that the split changed neither the number of random draws nor the
    // sequence.
    EXPECT_EQ(inlineStore.job.Random.state, threadedStore.job.Random.state);
    EXPECT_EQ(inlineStore.nodes[MAX_INSTANCE_BATCH - 1].Size, SLOTS_PER_BATCH); // the store filled up
}

// Instances are written only as their gems change: every used slot's must still show its gem after each step,
// through jumps, rests, picks, flights, collection, spawns into freed slots and a cleared store.
TEST(GemJobTest, EveryUsedSlotsInstanceShowsItsGemAfterEachStep) {
    Store store(99);
    for (int frame = 0; frame < 160; ++frame) {
        for (int i = 0; i < 40; ++i) {
            ItemToBeAdded e;
            e.position = {static_cast<float>((frame * 5 + i * 3) % 31) - 15.0f, 0.0f, static_cast<float>(i % 13) - 6.0f};
            e.exp = 1;
            e.itemId = i % 3 ? kIndex5020 : kIndex5022;
            // The two kinds get different texture offsets, so an instance left over from another
            // kind's gem would be noticed.
            e.u = i % 3 ? 0.5f : 0.0f;
            store.queue.push_back(e);
        }
        // Only the nodes are emptied; the old gems stay in the arrays. The slots fill again from
        // the start, and their instances have to be written anew.
        if (frame == 120) store.nodes.fill(EMPTY_NODE);
        store.job.TriggerFly = frame % 50 == 40;
        // The hero sweeps from -10 to 9.5 in 40 frames and jumps back, which picks gems all along
        // x.
        store.Step({static_cast<float>(frame % 40) * 0.5f - 10.0f, 0.0f, 0.0f}, 2.0f);
        for (int b = 0; b < MAX_INSTANCE_BATCH; ++b) {
            const Engine::Render::InstancedBatch& batch = store.batches[static_cast<size_t>(b)];
            const auto& drawn = batch.instances;
            // Instances are packed without the unused slot 0, so slot s is drawn at s - 1.
            ASSERT_EQ(drawn.size(), static_cast<size_t>(store.nodes[static_cast<size_t>(b)].Size));
            ASSERT_EQ(batch.positions.size(), drawn.size());
            for (int s = 1; s <= store.nodes[static_cast<size_t>(b)].Size; ++s) {
                const GemRecord& gem = store.Slot(b * MAX_INSTANCE_PER_BATCH + s);
                const Engine::Render::InstanceData& out = drawn[static_cast<size_t>(s - 1)];
                ASSERT_EQ(batch.PositionOf(static_cast<size_t>(s - 1)), gem.Column(0)) << frame << " " << b << " " << s;
                // A collected gem's slot is still drawn until it is trimmed or reused, and is
                // hidden by a clear colour.
                ASSERT_EQ(out.color, gem.IsFree() ? Engine::Color::clear() : Engine::Color::white()) << frame << " " << s;
                ASSERT_EQ(out.uvOffset, (Engine::Vector4{0.25f, 0.5f, 0.25f + gem.TextureOffset(), 0.5f})) << frame << " " << s;
                ASSERT_EQ(out.size, (Engine::Vector2{1.48f, 1.48f}));
            }
        }
    }
    EXPECT_GT(store.shared[1].load(), 0); // gems were collected
}

TEST(GemJobTest, AFullStoreCreditsTheGemsItCannotTake) {
    Store store;
    for (int b = 0; b < MAX_INSTANCE_BATCH; ++b)
        for (int s = 1; s <= SLOTS_PER_BATCH; ++s) {
            const size_t slot = static_cast<size_t>(b * MAX_INSTANCE_PER_BATCH + s);
            // Far out of reach and at rest, so no slot comes free during the step.
            store.motions[slot] = {{50, 0, 50}, 0.7f, {}, -1.0f};
            store.traits[slot] = {{}, -1.0f, kIndex5020 + 0.1f, 0.0f, 0.0f, 0.0f};
            store.nodes[static_cast<size_t>(b)].Size = SLOTS_PER_BATCH;
        }
    store.queue.push_back({.position = {}, .itemId = kIndex5020, .exp = 4});
    store.queue.push_back({.position = {}, .itemId = kIndex5022, .exp = 7});
    // With no slot left, both queued gems go straight to their kinds' totals, 4 and 7, instead of
    // being lost.
    store.Step(Vector3::zero(), 1.5f);
    EXPECT_EQ(store.shared[kIndex5020].load(), 4);
    EXPECT_EQ(store.shared[kIndex5022].load(), 7);
    EXPECT_EQ(store.shared[1].load(), 0); // no gem was collected
}

class GemManagerTest : public ::testing::Test {
protected:
    GemManagerTest() {
        Engine::Time::Reset();
        manager = Engine::GameObject::Create("Gems")->AddComponent<PickableItemManager>();
        // The hooks are static and this one captures the fixture, so it must not outlive the test.
        PickableItemManager::hooks.credit = [this](int item, int total) { credits.push_back({item, total}); };
    }
    ~GemManagerTest() override {
        // Cleared before the world is reset, so that nothing run during the teardown can call into
        // the fixture.
        PickableItemManager::hooks = GemHooks();
        Engine::World::Reset();
    }
    void Step() {
        manager->ScheduleStep(1.0f / 60.0f, Vector3::zero(), Vector3::zero(), 1.5f);
        // Completes the job before the test reads its results or queues more gems.
        manager->CompleteStep();
    }
    struct Credit {
        int item, total;
        bool operator==(const Credit&) const = default;
    };
    PickableItemManager* manager = nullptr;
    std::vector<Credit> credits;
};

TEST_F(GemManagerTest, The129thGemQueuedInAFrameIsCreditedAfterTheNextJob) {
    // Fills the frame's quota with gems 30 away, where the hero cannot collect them, so a credit
    // can only come from the extra gem.
    for (int i = 0; i < MAX_SPAWN_PER_FRAME; ++i) manager->CreatePickableExp({30, 0, 0}, 1, PickableItemManager::kItem5020);
    manager->CreatePickableExp({30, 0, 0}, 5, PickableItemManager::kItem5022);
    // Going over the quota does not credit at once; that waits for the next completed step.
    EXPECT_TRUE(credits.empty());
    Step();
    EXPECT_EQ(credits, (std::vector<Credit>{{PickableItemManager::kItem5022, 5}}));
    EXPECT_EQ(manager->BatchSize(0), MAX_SPAWN_PER_FRAME);
    EXPECT_EQ(manager->ExpItemCount(), 0); // counted at the start of the step
    Step();
    EXPECT_EQ(manager->ExpItemCount(), MAX_SPAWN_PER_FRAME);
    ASSERT_EQ(manager->batches()[0].instances.size(), static_cast<size_t>(MAX_SPAWN_PER_FRAME));
    EXPECT_EQ(manager->batches()[0].instances[0].uvOffset.z, 0.75f); // item 5020 shows the right half
    EXPECT_EQ(Engine::UI::Textures::Describe(manager->batches()[0].texture).path, PickableItemManager::kGemImage);
}

TEST_F(GemManagerTest, ClearDropsGemsUncreditedButKeepsTheDirectCredit) {
    // One more than the quota, all on the hero's position: a gem that survived the clearing would
    // soon be collected and credited.
    for (int i = 0; i <= MAX_SPAWN_PER_FRAME; ++i) manager->CreatePickableExp({0, 0, 0}, 2, PickableItemManager::kItem5020);
    manager->Clear();
    // A frame of the world is run without Step, so the manager's own update has to deliver the
    // outstanding credit.
    Engine::Time::BeginFrame(1.0f / 60.0f);
    Engine::World::Current().Update();
    Engine::World::Current().LateUpdateAndCleanup();
    EXPECT_EQ(credits, (std::vector<Credit>{{PickableItemManager::kItem5020, 2}}));
    // One second of steps gives a leftover gem the time to reach the hero; the credit count must
    // stay at 1.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(manager->BatchSize(0), 0);
    EXPECT_EQ(credits.size(), 1u);
}

TEST_F(GemManagerTest, SuckToHeroCatchesGemsQueuedInTheFollowingFrames) {
    int drained = 0;
    PickableItemManager::hooks.drained = [&drained] { ++drained; };
    manager->SuckToHero();
    // The request has to stay in force through 29 steps without a gem, so that it still catches
    // the one queued next.
    for (int frame = 0; frame < 29; ++frame) Step();
    // At 40 away this gem is far outside the pick distance of 1.5; only the earlier request can
    // bring it in.
    manager->CreatePickableExp({40, 0, 0}, 4, PickableItemManager::kItem5020);
    for (int frame = 0; frame < 200 && credits.empty(); ++frame) Step();
    EXPECT_EQ(credits, (std::vector<Credit>{{PickableItemManager::kItem5020, 4}}));
    for (int frame = 0; frame < 3; ++frame) Step();
    // Counted over the whole test: the empty steps before the gem and the three after its credit
    // must not add further calls.
    EXPECT_EQ(drained, 1);
}

} // namespace
} // namespace Kestrune
