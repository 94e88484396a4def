/*
 * Drives the game clock across midnights, week ends and restarts and checks when the daily and
 * weekly resets fire. StartAt() stores a last-seen time in the player record, moves the clock and
 * starts a fresh ClientTime, whose start-up check compares the two; later checks come from Tick().
 * Resets are observed as "day" and "week" entries in the fixture's hook recorder, and the cleared
 * counters are read back from disk. The week begins on Sunday at 00:00 local time.
 */
#include <gtest/gtest.h>

#include "data/save/records/MetaRecords.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// Holds one ClientTime that StartAt() replaces on each call, so a test can go through many
// start-ups on the same fixture.
class ClientTimeTest : public Testing::MetaFixture {
protected:
    // One gem row and one advertisement row, enough for the daily reset test to have a counter of
    // each kind to clear.
    ClientTimeTest() {
        GameParams("1004\t30\t\n1005\t300\t\n");
        Table("EnergyExchange", "1\t1\t20\t30\tfalse\n2\t1\t10\t0\ttrue\n");
    }
    // A start at `local` after the last check at `last`.
    void StartAt(std::string_view last, std::string_view local) {
        SetLocal(last);
        StartUp();
        // The controllers are initialised before the clock starts, because the start-up check can
        // already run a daily reset, and that reset clears the exchange counters.
        EnergyExchangeCtrl::Instance().InitData();
        ShopCtrl::Instance().Init();
        auto& player = *saves->GetData<PlayerData>();
        // Both times are set while the clock still shows `last`; taken after the next SetLocal()
        // they would equal the new time and no boundary would be crossed.
        player.offlineTime = player.lastSyncTime = DateTime::LocalNow(clock);
        SetLocal(local);
        clientTime = std::make_unique<ClientTime>();
        clientTime->StartTimeTick();
        clientTime->EndOfFrame();
    }
    // Counts over the whole recording, so a test that loops over cases has to clear hooks->calls
    // between them.
    int DayResets() const { return static_cast<int>(std::count(hooks->calls.begin(), hooks->calls.end(), "day")); }
    int WeekResets() const { return static_cast<int>(std::count(hooks->calls.begin(), hooks->calls.end(), "week")); }

    std::unique_ptr<ClientTime> clientTime;
};

TEST_F(ClientTimeTest, DayAndWeekBoundaries) {
    // 2026-12-26 is a Saturday, 2026-12-27 a Sunday.
    struct Case {
        const char* last;
        const char* now;
        bool newDay, newWeek;
    } cases[] = {
        {"2026-12-28T00:00:00", "2026-12-28T23:59:59.5", false, false},
        {"2026-12-28T23:59:59.5", "2026-12-29T00:00:00", true, false},
        {"2026-12-26T23:59:59", "2026-12-27T00:00:00", true, true},
        {"2026-12-26T10:00:00", "2026-12-28T09:00:00", true, true}, // Saturday to Monday, no check on Sunday
        {"2026-12-27T10:00:00", "2027-01-02T23:00:00", true, false}, // Sunday to the next Saturday
        {"2027-01-28T10:00:00", "2027-02-05T10:00:00", true, true},
        {"2026-12-29T10:00:00", "2026-12-28T10:00:00", false, false}, // clock set back
        {"2026-12-27T08:00:00", "2026-12-27T09:00:00", false, false},
    };
    // However many midnights lie between the two times, a start resets the day once: 2027-01-28 to
    // 2027-02-05 passes eight of them and still expects one call. A week reset depends on a Sunday
    // midnight lying in between, not on a check being made on that Sunday.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + " -> " + c.now);
        hooks->calls.clear();
        StartAt(c.last, c.now);
        EXPECT_EQ(DayResets(), c.newDay ? 1 : 0);
        EXPECT_EQ(WeekResets(), c.newWeek ? 1 : 0);
        // When both fall due, the week is reset before the day.
        if (c.newDay && c.newWeek) {
            EXPECT_EQ(hooks->calls.front(), "week");
        }
    }
}

TEST_F(ClientTimeTest, ClockBackThenForwardCountsEachDayOnce) {
    StartAt("2026-12-28T23:00:00", "2026-12-28T23:59:59");
    EXPECT_EQ(DayResets(), 0);
    SetLocal("2026-12-29T00:00:01");
    clientTime->Tick(1.0f);
    EXPECT_EQ(DayResets(), 1);
    // The next two ticks cross the same midnight backwards and forwards. Days are counted against
    // the latest time seen, not the previous check, so the 29th is not counted again.
    SetLocal("2026-12-28T22:00:00"); // back across midnight
    clientTime->Tick(1.0f);
    SetLocal("2026-12-29T00:30:00"); // and forward again
    clientTime->Tick(1.0f);
    EXPECT_EQ(DayResets(), 1);

    // The latest time seen survives a restart with the clock still set back.
    saves->GetData<PlayerData>()->Save();
    // This second save is made with the clock at 21:00 on the 28th and must not lower the stored
    // latest time. If it did, the start at 01:00 on the 29th would look like a new day.
    SetLocal("2026-12-28T21:00:00");
    saves->GetData<PlayerData>()->Save();
    Restart();
    EnergyExchangeCtrl::Instance().InitData();
    ShopCtrl::Instance().Init();
    SetLocal("2026-12-29T01:00:00");
    ClientTime again;
    again.StartTimeTick();
    again.EndOfFrame();
    // The recorder keeps its entries over the restart, so 1 is still the reset from before it. The
    // next midnight, to the 30th, brings the total to 2.
    EXPECT_EQ(DayResets(), 1);
    SetLocal("2026-12-30T00:00:00");
    again.Tick(1.0f);
    EXPECT_EQ(DayResets(), 2);
}

TEST_F(ClientTimeTest, DailyResetClearsCountersAndWritesThemWithThePlayerRecord) {
    StartAt("2026-12-28T10:00:00", "2026-12-28T11:00:00");
    auto& exchange = *saves->GetData<EngergyExchangeData>();
    // Sets the counters directly in the records, so that no real purchase or claim is needed
    // before the reset.
    exchange.EngergyExchangeByGemTime(1);
    exchange.EngergyExchangeByAdsTime(1);
    saves->GetData<PassAfkData>()->QucikPickedCountAddOne();
    saves->GetData<PlayerData>()->HasGetRewardIdle = true;
    SetLocal("2026-12-29T00:00:00");
    clientTime->Tick(1.0f);
    ASSERT_EQ(DayResets(), 1);
    // The start itself crossed no day, and after the reset the recorder holds two progress
    // reports, with parameter 1 first and 2 second.
    ASSERT_EQ(hooks->progress.size(), 2u);
    EXPECT_EQ(hooks->progress[0].params, std::vector<int>{1});
    EXPECT_EQ(hooks->progress[1].params, std::vector<int>{2});
    // What a start-up after a crash right now would read.
    auto onDisk = [&](std::string_view key) { return SaveJson::Json::parse(OnDisk(key)); };
    // No Save() is called in this test, so the zeros on disk show that the reset writes all three
    // records itself. Clearing them in memory alone would bring the old counters back at the next
    // start.
    EXPECT_EQ(onDisk("Kestrune.EngergyExchangeData")["EngergyExchangeByGemTime"], 0);
    EXPECT_EQ(onDisk("Kestrune.EngergyExchangeData")["EngergyExchangeByAdsTime"], 0);
    EXPECT_EQ(onDisk("Kestrune.PassAfkData")["quick_PickedCount"], 0);
    EXPECT_EQ(onDisk("Kestrune.PlayerData")["HasGetRewardIdle"], false);
}

TEST_F(ClientTimeTest, CountdownsToMidnightAndTheNextWeek) {
    StartAt("2026-12-27T10:00:00", "2026-12-27T10:00:00");
    struct Case {
        const char* now;
        int toDay, toWeek;
    } cases[] = {
        {"2026-12-28T00:00:00", 86400, 6 * 86400},
        {"2026-12-28T23:59:59.5", 0, 5 * 86400},
        {"2026-12-28T12:00:00", 43200, 5 * 86400 + 43200},
        {"2026-12-27T10:00:00", 50400, 6 * 86400 + 14 * 3600}, // Sunday
        {"2027-01-02T23:00:00", 3600, 3600},                     // Saturday
    };
    // Fractions are cut off: half a second before midnight gives 0. Exactly at midnight the count
    // is a full 86400, never 0. On Monday the 28th at 12:00 the next Sunday is 43200 s plus five
    // days away, and on Saturday at 23:00 both countdowns meet at 3600.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        SetLocal(c.now);
        EXPECT_EQ(clientTime->GetSecond2NextDay(), c.toDay);
        EXPECT_EQ(clientTime->GetSecond2NexWeek(), c.toWeek);
    }
    // The clock still stands at the last case, 23:00 on 2027-01-02, so this is the midnight that
    // began that day, in the fixture's one-hour offset.
    EXPECT_EQ(clientTime->GetCurrentDay0Time(false).ToIsoText(), "2027-01-02T00:00:00+01:00");
}

} // namespace
} // namespace Kestrune
