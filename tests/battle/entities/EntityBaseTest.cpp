/*
 * These tests show entities through the fixture, run frames or release them by hand, and then ask
 * by id whether they are still shown. Ids are read before a release, because the instance is
 * pooled and the next show hands it out again under a new id. The tests build on that reuse:
 * children, attached records and the release guard must all start afresh when the same object
 * returns.
 */
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

using EntityBaseTest = EntitiesFixture;

// An attached record of another kind.
class NoteData : public DataOf<NoteData> {
public:
    int note = 0;
};
// A kind of note, found as a note too.
class LaterNoteData : public DataOf<LaterNoteData, NoteData> {};

// A child that counts how often its owner let it go.
class Follower : public BaseEntity {
public:
    // Counts calls, so a child registered twice or an owner released twice would show up as 2.
    int offOwner = 0;
    void OnOffOwner() override { ++offOwner; }
};

TEST_F(EntityBaseTest, LifetimeEndsTheEntityOnTheFrameItRunsOut) {
    TestRole* role = ShowRole(1001, EntityType::Role);
    ASSERT_NE(role, nullptr);
    const int id = role->Id();
    // Zero means no limit, not immediate expiry: fifty one-second frames leave the role shown.
    role->EntityData()->SetLifeTime(0.0f);
    for (int i = 0; i < 50; ++i) Frame(1.0f);
    EXPECT_TRUE(Shown(id));

    // A role is only marked; the entity base releases.
    role->EntityData()->SetLifeTime(3.0f);
    // Three frames of 1.0 use up the 3.0 exactly, so the end counts as reached at zero remaining
    // time.
    for (int i = 0; i < 3; ++i) Frame(1.0f);
    EXPECT_TRUE(Shown(id));
    EXPECT_TRUE(role->LiveTimeOver());

    auto* record = Framework::ReferencePool::Acquire<BaseEntityData>();
    record->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 0);
    record->SetEntityAssetId(1);
    record->SetLifeTime(3.0f);
    // The Role type is pointed at Follower here, so the next show builds a plain entity without
    // the role's own handling of its end of life.
    EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<Follower>());
    Follower* plain = Show<Follower>(record);
    ASSERT_NE(plain, nullptr);
    int fired = 0;
    // 2.95 lies between the end of the second frame (2.0) and of the third (3.0), so the timer
    // falls due in the very frame that uses up the lifetime.
    plain->timerMgr.Acquire(2.95f, [&](const SPTime::SPTimerArgs&) { ++fired; });
    Frame(1.0f);
    Frame(1.0f);
    Frame(1.0f);
    EXPECT_FALSE(Shown(record->m_EntityId));
    // The timer was due on the last frame, but the entity was released before its timers ran.
    EXPECT_EQ(fired, 0);
}

TEST_F(EntityBaseTest, EndOfLifeBlinkAlternatesWithTheRemainderCarriedOver) {
    TestRole* role = ShowRole(1001, EntityType::Role);
    role->wantsBlink = true;
    // From 3.0, the first half second leaves 2.5, still above BeforeTime, and nothing changes. The
    // second leaves exactly 2.0, and the alpha drops to 0.3 at once, without waiting for an
    // interval.
    role->EntityData()->SetLifeTime(3.0f);
    struct Step {
        float dt;
        // Total changes since the start, not those of this step.
        size_t changes;
        float alpha;
    };
    // BeforeTime 2, IntervalTime 0.2, Alpha 0.3 (GameParam 7200).
    for (const Step& s : {Step{0.5f, 0, 1}, Step{0.5f, 1, 0.3f}, Step{0.125f, 1, 0.3f}, Step{0.125f, 2, 1},
                          Step{0.125f, 2, 1}, Step{0.125f, 3, 0.3f}}) {
        Frame(s.dt);
        EXPECT_EQ(role->blinkAlphas.size(), s.changes);
        EXPECT_FLOAT_EQ(role->EntityData()->m_dieTipCurrentAlpha, s.alpha);
    }
    EXPECT_TRUE(role->EntityData()->m_NoDieEffect);
    // 0.25 changed with 0.05 left over, then 0.05 + 0.25 = 0.3 changed with 0.1 left over.
    EXPECT_NEAR(role->EntityData()->m_dieTipedTime, 0.1f, 1e-4f);
}

TEST_F(EntityBaseTest, ReleaseActsOncePerShowAndAgainAfterTheNextShow) {
    TestRole* role = ShowRole(1001, EntityType::Role);
    auto* child = Engine::GameObject::Create("Child")->AddComponent<Follower>();
    role->AddChildEntity(child);
    // Adding the same child again and adding null are both ignored, which leaves one entry.
    role->AddChildEntity(child);
    role->AddChildEntity(nullptr);
    EXPECT_EQ(role->ChildEntities().size(), 1u);
    const int id = role->Id();
    role->Release();
    // The second call must do nothing: the child is told once, and hiding the id afterwards
    // reports false.
    role->Release();
    EXPECT_EQ(child->offOwner, 1);
    EXPECT_TRUE(role->ChildEntities().empty());
    EXPECT_FALSE(Shown(id));
    EXPECT_EQ(EntityUtility::HideEntity(id), false);
    Frame();

    TestRole* again = ShowRole(1001, EntityType::Role);
    EXPECT_EQ(again, role);
    const int second = again->Id();
    // Hiding works again on the reused instance, so the guard against a double release was reset
    // by the new show.
    EXPECT_TRUE(EntityUtility::HideEntity(second));
    EXPECT_FALSE(Shown(second));
}

TEST_F(EntityBaseTest, SerialIdsAreSharedConsecutiveAndNeverReused) {
    TestRole* a = ShowRole(1001, EntityType::Role);
    TestRole* b = ShowRole(2001);
    // The effect draws its id from the same counter as the roles, so it follows 1 and 2 with 3.
    const std::vector<int> effects = EntityExpand::ShowOwnerEffectEntity(50001, a);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(a->Id(), 1);
    EXPECT_EQ(b->Id(), 2);
    EXPECT_EQ(effects[0], 3);
    a->Release();
    Frame();
    // Role a was released, yet its id 1 is not handed out again; the next show gets 4.
    EXPECT_EQ(ShowRole(1001, EntityType::Role)->Id(), 4);
}

TEST_F(EntityBaseTest, AttachedRecordsByExactTypeAndByBaseType) {
    TestRole* role = ShowRole(1001, EntityType::Role);
    auto* first = Framework::ReferencePool::Acquire<NoteData>();
    auto* second = Framework::ReferencePool::Acquire<NoteData>();
    first->note = 1;
    second->note = 2;
    EXPECT_TRUE(role->AddData(first, false));
    // With false, a second record of the same exact type is refused and the first stays. With
    // true, the new record takes its place.
    EXPECT_FALSE(role->AddData(second, false));
    EXPECT_EQ(role->GetData<NoteData>()->note, 1);
    EXPECT_TRUE(role->AddData(second, true));
    EXPECT_EQ(role->GetData<NoteData>()->note, 2);
    // The replaced record comes back to the caller, who has to release it; the role no longer
    // holds it.
    Framework::ReferencePool::Release(first);
    // GetData matches the exact type only. The role's own record is of a derived type, so asking
    // for the base finds nothing, while GetSubData accepts it.
    EXPECT_EQ(role->GetData<BaseEntityData>(), nullptr);
    EXPECT_EQ(role->GetSubData<BaseEntityData>(), role->EntityData());
    EXPECT_TRUE(role->HasSubData<BaseRoleData>());
    EXPECT_TRUE(role->RemoveData<NoteData>());
    EXPECT_FALSE(role->HasData<NoteData>());
}

TEST_F(EntityBaseTest, RecordsKeepTheirOrderThroughRemovalsAndGoBackToThePoolOnRelease) {
    TestRole* role = ShowRole(1001, EntityType::Role);
    auto* later = Framework::ReferencePool::Acquire<LaterNoteData>();
    auto* note = Framework::ReferencePool::Acquire<NoteData>();
    ASSERT_TRUE(role->AddData(later, false));
    ASSERT_TRUE(role->AddData(note, false));
    EXPECT_EQ(role->GetSubData<Data>(), role->EntityData());
    // Both records count as NoteData, and the one added first wins.
    EXPECT_EQ(role->GetSubData<NoteData>(), later);
    ASSERT_TRUE(role->RemoveData<LaterNoteData>());
    EXPECT_EQ(role->GetSubData<NoteData>(), note);
    later = Framework::ReferencePool::Acquire<LaterNoteData>();
    // A record added again goes to the end, so note stays ahead of it in the lookup by base type.
    ASSERT_TRUE(role->AddData(later, false));
    EXPECT_EQ(role->GetSubData<NoteData>(), note);
    EXPECT_EQ(role->GetData<LaterNoteData>(), later);

    // Taken while both records are still attached, so the rise by one each must come from the
    // role's release.
    const size_t notesFree = Framework::ReferencePool::Info<NoteData>().unusedCount();
    const size_t latersFree = Framework::ReferencePool::Info<LaterNoteData>().unusedCount();
    role->Release();
    Frame();
    EXPECT_EQ(Framework::ReferencePool::Info<NoteData>().unusedCount(), notesFree + 1);
    EXPECT_EQ(Framework::ReferencePool::Info<LaterNoteData>().unusedCount(), latersFree + 1);
    TestRole* again = ShowRole(1001, EntityType::Role);
    ASSERT_EQ(again, role);
    // The reused role holds its own new record first and none of the notes from its last show.
    EXPECT_EQ(again->GetSubData<Data>(), again->EntityData());
    EXPECT_FALSE(again->HasSubData<NoteData>());
}

struct LongStaggerTest : EntitiesFixture {
    LongStaggerTest() : EntitiesFixture("1009\t10\t\n") {}
};

TEST_F(LongStaggerTest, ADyingEntityKeepsItsStatesButNotItsFrameLogicOrTimers) {
    TestRole* boss = ShowRole(3001, EntityType::Boss);
    int fired = 0;
    // Due halfway through the first frame after the death, so it would fire if the dying boss
    // still ran its timers.
    boss->timerMgr.Acquire(0.5f, [&](const SPTime::SPTimerArgs&) { ++fired; });
    boss->Dead(nullptr, true);
    // Read after Dead, so updates made before or during the death do not count.
    const int updates = boss->aliveUpdates;
    State* die = boss->LastState();
    ASSERT_NE(die, nullptr);
    Frame(1.0f);
    Frame(1.0f);
    // Two frames of 1.0 reached the state's timer: states go on running while the entity dies.
    EXPECT_FLOAT_EQ(die->Timer.RunedTime(), 2.0f);
    EXPECT_EQ(boss->aliveUpdates, updates);
    EXPECT_EQ(fired, 0);
}

} // namespace
} // namespace Kestrune::Testing
