/*
 * Checks the plain data behind timed effects and entities: how a duration and a run time become
 * progress, how animation ids and names convert, and what an entity record takes from its table
 * row. The first three tests work on bare values. The EntityRecordTest cases need the fixture's
 * tables: InitData sets the ids, SetEntityAssetId then looks the row up through Game::DataTable
 * and sets the scale from it, and Clear prepares the record for its next use.
 */
#include <climits>

#include "battle/entities/data/AnimationNames.h"
#include "battle/entities/data/TimerData.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

TEST(TimerDataTest, ProgressLeftTimeAndEndByDuration) {
    struct Case {
        float duration, run, progress, left;
        bool end;
    };
    // Timer progress is not clamped: 3 s run over 2 s gives 1.5, while LeftTime stops at 0. A
    // duration of -1 has still not ended after 50 s and keeps progress 0; a duration of 0 is over
    // at once with progress 1.
    for (const Case& c : {Case{2, 3, 1.5f, 0, true}, Case{2, 1, 0.5f, 1, false}, Case{-1, 50, 0, -1, false},
                          Case{0, 0, 1, 0, true}}) {
        StateTime::TimerData timer;
        timer.Duration = c.duration;
        timer.Start();
        timer.OnUpdate(c.run, 0.0f);
        EXPECT_FLOAT_EQ(timer.Progress(), c.progress) << c.duration;
        EXPECT_FLOAT_EQ(timer.LeftTime(), c.left) << c.duration;
        EXPECT_EQ(timer.IsEnd(), c.end) << c.duration;
    }
    StateTime::TimerData real;
    // With real time on, the second argument of OnUpdate is the one that counts: 0.25, not 5.
    real.SetUseRealTime(true);
    real.OnUpdate(5.0f, 0.25f);
    EXPECT_FLOAT_EQ(real.RunedTime(), 0.25f);
}

TEST(TimeDataTest, ContainerProgressAndCurveSampling) {
    CurveData data;
    data.Duration = 1.0f;
    data.curve = Engine::AnimationCurve({{0, 10}, {1, 20}});
    // Unlike the timer above, a curve record clamps its progress to 0..1.
    EXPECT_FLOAT_EQ(data.Progress(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(data.Progress(3.0f), 1.0f);
    EXPECT_FLOAT_EQ(data.ProgressWithContainer(-1.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(data.ProgressWithContainer(0.0f, 0.1f), 1.0f);
    // A container of duration 0 samples the end of the curve; the run time is over the record's own duration.
    EXPECT_FLOAT_EQ(data.CurveEvaluateWithContainerProgress(0.0f, 0.0f), 20.0f);
    EXPECT_FLOAT_EQ(data.CurveEvaluateWithContainerProgress(-1.0f, 0.7f), 10.0f);
    TimeData plain;
    plain.Duration = 2.0f;
    // With no curve the bare progress comes back: 1 s over the record's own 2 s is 0.5, not 1 over
    // the container's 5.
    EXPECT_FLOAT_EQ(plain.CurveEvaluateWithContainerProgress(nullptr, 5.0f, 1.0f), 0.5f);
}

TEST(AnimationNameTest, IdsAndNamesConvertBothWays) {
    EXPECT_EQ(AnimationName::FromId(AnimationInt::Born), "Born");
    EXPECT_EQ(AnimationName::FromId(AnimationInt::FallGround), "FallGround");
    EXPECT_EQ(AnimationName::ToId("Walk_3"), 19);
    // Unknown input is answered, not refused: -1 for a name, an empty string for an id.
    EXPECT_EQ(AnimationName::ToId("Dance"), -1);
    EXPECT_EQ(AnimationName::FromId(50), "");
}

using EntityRecordTest = EntitiesFixture;

TEST_F(EntityRecordTest, AssetScaleAndWhatTheRecordKeepsInThePool) {
    BaseEntityData record;
    record.InitData(7, EntityType::Enemy, 2001);
    record.SetEntityAssetId(2);
    EXPECT_EQ(record.Name(), "7-2001");
    // One Scale value is the x scale only.
    EXPECT_EQ(record.m_Scale, (Engine::Vector3{1.5f, 1, 1}));
    record.SetEntityAssetId(3);
    EXPECT_EQ(record.m_Scale, (Engine::Vector3{2, 2, 2}));
    record.m_Position = {4, 0, 5};
    record.m_LeftTime = 3.0f;
    record.m_isInEndLifeTiping = true;
    record.m_dieTipCurrentAlpha = 0.3f;
    record.m_IsReleased = true;
    // Clear keeps both ids and the position, but drops the row and puts scale and tip alpha back
    // to their defaults.
    record.Clear();
    EXPECT_EQ(record.EntityId(), 7);
    EXPECT_EQ(record.EntityTypeId(), 2001);
    EXPECT_EQ(record.m_Position, (Engine::Vector3{4, 0, 5}));
    EXPECT_EQ(record.EntityTable(), nullptr);
    EXPECT_EQ(record.m_Scale, Engine::Vector3::one());
    EXPECT_FLOAT_EQ(record.LifeTime(), 0.0f);
    EXPECT_FLOAT_EQ(record.m_dieTipCurrentAlpha, 1.0f);
    record.InitData(8, EntityType::Enemy, 2001);
    EXPECT_FALSE(record.m_IsReleased);
}

TEST_F(EntityRecordTest, RowsFollowTheTablesWhenTheyAreBuiltAgainOrSwapped) {
    BaseEntityData record;
    record.InitData(7, EntityType::Enemy, 2001);
    record.SetEntityAssetId(3);
    EXPECT_EQ(record.m_Scale, (Engine::Vector3{2, 2, 2}));
    tables.Shutdown();
    // The same id must be looked up again here; a row remembered from before Shutdown would still
    // give a table.
    record.SetEntityAssetId(3);
    EXPECT_EQ(record.EntityTable(), nullptr);
    ASSERT_EQ(AddTestTable(tables, "Entity", "3\tBoss\t1\t4\n"), "");
    record.SetEntityAssetId(3);
    EXPECT_EQ(record.m_Scale, (Engine::Vector3{4, 1, 1}));
    Framework::DataTableComponent other(events);
    ASSERT_EQ(AddTestTable(other, "Entity", "3\tBoss\t1\t5;6;7\n"), "");
    Game::DataTable = &other;
    record.SetEntityAssetId(3);
    EXPECT_EQ(record.m_Scale, (Engine::Vector3{5, 6, 7}));
    // The global must not outlive the local table it points to. Going back also shows that a
    // lookup remembered by id alone, which would answer 5, 6, 7, is not enough.
    Game::DataTable = &tables;
    record.SetEntityAssetId(3);
    EXPECT_EQ(record.m_Scale, (Engine::Vector3{4, 1, 1}));
}

TEST_F(EntityRecordTest, NameJoinsEntityIdAndTypeIdWhateverTheirSign) {
    struct Case {
        int entityId, typeId;
        const char* name;
    };
    // The dash is a plain separator, so a negative type id gives two in a row. Two INT_MIN ids
    // make the longest name, 23 characters.
    for (const Case& c : {Case{0, 0, "0-0"}, Case{-5, 2001, "-5-2001"},
                          Case{INT_MIN, INT_MIN, "-2147483648--2147483648"},
                          Case{INT_MAX, 4101, "2147483647-4101"}}) {
        BaseEntityData record;
        record.InitData(c.entityId, EntityType::Bullet, c.typeId);
        record.SetEntityAssetId(2);
        EXPECT_EQ(record.Name(), c.name);
    }
}

} // namespace
} // namespace Kestrune::Testing
