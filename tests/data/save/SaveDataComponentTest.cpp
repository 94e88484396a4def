/*
 * Runs SaveDataComponent through whole start-ups against the fixture's preferences: first run,
 * restart, new version and damaged records. Start() builds and loads a component, and Reopen()
 * between two of them makes the next one read from storage. The later tests follow a save report
 * from the event queue through pendingCount() to the write in Update(), and compare it with
 * records that save themselves directly.
 */
#include <gtest/gtest.h>

#include "common/events/ItemEvents.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/FightSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "tests/data/save/SaveFixture.h"

namespace Kestrune {
namespace {

using Testing::SaveFixture;

// A record that counts its writes and knows an upgrade step.
class CountingRecord : public SaveRecord<CountingRecord> {
public:
    static constexpr std::string_view kClassName = "CountingRecord";
    // Static, so it is shared by all instances and lives on between tests; a test must set it to 0
    // before counting.
    static inline int writes = 0;
    int value = 0;
    std::string upgradedFrom;
    // Only value is stored. upgradedFrom stays out of the JSON, so it shows just what happened
    // during the current start-up.
    KESTRUNE_SAVE_MEMBERS(value)
    void UpgradeFromVersion(const std::string& previous) override { upgradedFrom = previous; }

protected:
    void BeforeWrite() override { ++writes; }
};

class SaveDataComponentTest : public SaveFixture {
protected:
    // The type list can be cut down to the records a test needs, which is also how CountingRecord
    // gets in.
    std::unique_ptr<SaveDataComponent> Start(const std::string& version, std::vector<SaveType> types = DefaultSaveTypes()) {
        auto component = std::make_unique<SaveDataComponent>(*env, version, std::move(types));
        component->Load();
        return component;
    }
};

TEST_F(SaveDataComponentTest, FirstRunCreatesEveryRecordAndStoresOnlyTheVersion) {
    auto saves = Start("1.0");
    EXPECT_EQ(saves->dataTypes().size(), 19u);
    EXPECT_EQ(prefs->GetString("version"), "1.0");
    for (auto type : saves->dataTypes()) {
        SaveData* record = saves->GetData(type);
        ASSERT_NE(record, nullptr);
        // Creating a record does not store it; its key appears only with its first write.
        EXPECT_FALSE(prefs->HasKey(record->Key())) << record->Key();
    }
    // The record is not in the default list, so the lookup gives null.
    EXPECT_EQ(saves->GetData<CountingRecord>(), nullptr);
    auto* player = saves->GetData<PlayerData>();
    EXPECT_EQ(player->level, 1);
    EXPECT_EQ(player->offlineTime, DateTime::LocalNow(clock));
    EXPECT_EQ(player->registTime, DateTime::MinValue());
    EXPECT_EQ(saves->GetData<PlayerItemData>()->Key(), "Kestrune.PlayerItemData");
}

TEST_F(SaveDataComponentTest, SecondStartUpReadsBackWhatTheFirstWrote) {
    {
        // The block destroys the first component before the preferences are reopened, like a real
        // restart.
        auto saves = Start("1.0");
        auto* player = saves->GetData<PlayerData>();
        player->level = 4;
        player->stagePlayTime[101] = 35;
        player->registTime = DateTime::UtcNow(clock);
        player->randomTypeAndResult.typeItemsHistory[1][2000] = 5;
        player->talentData.talentDatas.push_back({3, 2});
        saves->GetData<PlayerItemData>()->ItemPool()[3000] = ItemData(3000, 42);
        saves->Save(); // at quit, 10:00 local
    }
    // An hour is added so that the previous run's time, 10:00, can be told apart from the current
    // 11:00.
    clock.Advance(3'600'000);
    Reopen();
    auto saves = Start("1.0");
    auto* player = saves->GetData<PlayerData>();
    EXPECT_EQ(player->level, 4);
    EXPECT_EQ(player->stagePlayTime.at(101), 35);
    EXPECT_EQ(player->registTime.ToIsoText(), "2026-12-27T09:00:00Z");
    EXPECT_EQ(player->randomTypeAndResult.typeItemsHistory[1][2000], 5);
    EXPECT_EQ(player->randomTypeAndResult.resultRecordType, RandomGroupResultRecordType::Items);
    EXPECT_EQ(player->talentData.talentDatas.at(0).Level, 2);
    // There is no offset in this text, unlike the Z of registTime, because offlineTime is stored
    // as bare ticks.
    EXPECT_EQ(player->offlineTime.ToIsoText(), "2026-12-27T10:00:00"); // the previous run's last write
    EXPECT_EQ(saves->GetData<PlayerItemData>()->GetItemCountById(3000), 42);
}

TEST_F(SaveDataComponentTest, NewVersionKeepsRecordsAndRunsTheirUpgradeStep) {
    // A key that belongs to no record; it must outlive the version change.
    prefs->SetString("Saved", "blob");
    {
        auto saves = Start("1.0", {SaveType::Of<CountingRecord>(), SaveType::Of<PlayerData>()});
        saves->GetData<CountingRecord>()->value = 9;
        saves->Save();
    }
    Reopen();
    auto saves = Start("1.1", {SaveType::Of<CountingRecord>(), SaveType::Of<PlayerData>()});
    EXPECT_EQ(saves->GetData<CountingRecord>()->value, 9);
    // The upgrade step receives the version that was stored before, and the record's own data is
    // already kept. A start with an unchanged version, as below, does not run it.
    EXPECT_EQ(saves->GetData<CountingRecord>()->upgradedFrom, "1.0");
    EXPECT_EQ(prefs->GetString("version"), "1.1");
    EXPECT_EQ(prefs->GetString("Saved"), "blob");

    Reopen();
    auto same = Start("1.1", {SaveType::Of<CountingRecord>()});
    EXPECT_EQ(same->GetData<CountingRecord>()->upgradedFrom, "");
}

TEST_F(SaveDataComponentTest, UnreadableRecordIsKeptAsideAndOnlyItStartsNew) {
    {
        auto saves = Start("1.0");
        saves->GetData<PlayerData>()->level = 7;
        saves->GetData<PlayerItemData>()->ItemPool()[2000] = ItemData(2000, 10);
        saves->Save();
    }
    // Text cut off in the middle cannot be parsed. It is saved to storage so that the reopened
    // preferences find it there.
    prefs->SetString("Kestrune.PlayerData", "{\"level\": 7,");
    prefs->Save();
    Reopen();
    auto saves = Start("1.0");
    // The damaged record falls back to its starting level while the item record, read in the same
    // start-up, keeps its 10.
    EXPECT_EQ(saves->GetData<PlayerData>()->level, 1);
    EXPECT_EQ(saves->GetData<PlayerItemData>()->GetItemCountById(2000), 10);
    EXPECT_TRUE(Logged("Kestrune.PlayerData cannot be read"));
    EXPECT_EQ(OnDisk("Kestrune.PlayerData.backup"), "{\"level\": 7,"); // the backup reached storage
    EXPECT_EQ(OnDisk("Kestrune.PlayerData"), "");
}

TEST_F(SaveDataComponentTest, RecordStoredAsANumberIsKeptUnderItsBackupKeyAndStartsNew) {
    {
        auto saves = Start("1.0");
        saves->GetData<PlayerItemData>()->ItemPool()[2000] = ItemData(2000, 10);
        saves->Save();
    }
    // Here the key holds a valid value of the wrong type, so there is no text to parse at all.
    prefs->SetInt("Kestrune.PlayerData", 7);
    prefs->Save();
    Reopen();
    auto saves = Start("1.0");
    EXPECT_EQ(saves->GetData<PlayerData>()->level, 1);
    EXPECT_EQ(saves->GetData<PlayerItemData>()->GetItemCountById(2000), 10);
    EXPECT_TRUE(Logged("Kestrune.PlayerData is stored as a value that is not text"));
    // Reopening again proves that the backup and the removal of the old key reached storage and
    // not just memory.
    Reopen();
    EXPECT_EQ(prefs->GetInt("Kestrune.PlayerData.backup"), 7); // on disk, with its type
    EXPECT_FALSE(prefs->HasKey("Kestrune.PlayerData"));
}

TEST_F(SaveDataComponentTest, ReportsBetweenTwoFramesCostOneWrite) {
    auto saves = Start("1.0", {SaveType::Of<CountingRecord>()});
    auto* record = saves->GetData<CountingRecord>();
    CountingRecord::writes = 0;
    // Five reports about one record collapse into a single pending entry once they are delivered.
    for (int i = 0; i < 5; ++i) events.Fire(this, OnDataSaveChangedEventArgs::Create(record));
    saves->Update(); // not delivered yet
    EXPECT_EQ(CountingRecord::writes, 0);
    events.Update(0.0f, 0.0f);
    EXPECT_EQ(saves->pendingCount(), 1u);
    // The value changes after the reports, yet it is the one stored: a record is turned into text
    // at the write, not when it is reported.
    record->value = 3;
    saves->Update();
    EXPECT_EQ(CountingRecord::writes, 1);
    EXPECT_EQ(saves->pendingCount(), 0u);
    EXPECT_EQ(OnDisk("Kestrune.CountingRecord"), R"({"value":3})"); // flushed

    events.Fire(this, OnDataSaveChangedEventArgs::Create(record));
    // A direct save writes at once and does not cancel the queued report, so the count goes from 1
    // to 2 here and to 3 on the update.
    record->Save();
    events.Update(0.0f, 0.0f);
    saves->Update();
    EXPECT_EQ(CountingRecord::writes, 3);
}

// There are two talent pages: one is a record with its own key, the other a member of PlayerData.
// Saving the nested one writes the whole player record, so the two pages keep separate values, 2
// and 5.
TEST_F(SaveDataComponentTest, NestedTalentPageSavesItsHolder) {
    auto saves = Start("1.0");
    auto* player = saves->GetData<PlayerData>();
    saves->GetData<TalentPageData>()->TalentPageId = 2;
    saves->GetData<TalentPageData>()->Save();
    player->talentData.TalentPageId = 5;
    player->talentData.Save();
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.TalentPageData"))["TalentPageId"], 2);
    const auto stored = SaveJson::Json::parse(OnDisk("Kestrune.PlayerData"));
    EXPECT_EQ(stored["talentData"]["TalentPageId"], 5);
    // Each write stamps the current local time, stored as ticks under a different name from the
    // member's.
    EXPECT_EQ(stored["offlineTimeTiks"], DateTime::LocalNow(clock).ticks);
    EXPECT_FALSE(stored.contains("offlineTime"));
}

// With nothing to keep, the record still writes its key at once, holding an explicit null.
TEST_F(SaveDataComponentTest, FightRecordWithoutSnapshotStoresNull) {
    auto saves = Start("1.0");
    saves->GetData<FightSaveData>()->CleanSave();
    EXPECT_EQ(OnDisk("Kestrune.FightSaveData"), R"({"savedData":null})");
}

} // namespace
} // namespace Kestrune
