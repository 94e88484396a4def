/*
 * Exercises a table object that keeps the rows of an SQLite table in memory under their map key,
 * and compares the two sides after changes. Memory is read through the object itself; the file is
 * read through a second object made after a close, or by a plain SQLite query. The tests share one
 * database name, but the fixture gives each its own data folder, so no rows carry over. The last
 * test kills a forked writer to see which rows survive.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "sdk/core/sql/DataDictionary.h"
#include "tests/sdk/core/sql/SqlRecords.h"
#include "tests/sdk/core/sql/SqlTestSupport.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;
using namespace Plovy::SQL;
using Plovy::Testing::ActionRow;
using Plovy::Testing::ConfigRow;
using Plovy::Testing::QueryColumn;

namespace {

constexpr const char* kDb = "PlovySQLData.db";

// Id stays 0 because its column is automatic and the table assigns the number. transId is the map
// key, the value the tests look rows up by.
std::shared_ptr<ActionRow> Action(int64_t transId, std::string name = "buy") {
    auto row = std::make_shared<ActionRow>();
    row->transId = transId;
    row->actionName = std::move(name);
    row->timestamp = 1700000000;
    return row;
}

class DataDictionaryTest : public Testing::SdkTest {
protected:
    // Has to match the place where the database manager puts its files, since QueryColumn opens
    // this path directly.
    std::filesystem::path DbFile() const { return dataFolder / "PlovyDB" / kDb; }
    // A new table object over the same file, as after a restart.
    template <typename T>
    DataDictionary<T> Reopen(const char* table) {
        // Closing first makes the constructor open the file again, so the rows it loads come from
        // disk.
        SQLDBManager::CloseAll();
        return DataDictionary<T>(table, kDb);
    }
};

} // namespace

TEST_F(DataDictionaryTest, AutomaticIdsComeFromTheTableAndMemoryKeepsItsObjects) {
    {
        DataDictionary<ActionRow> actions("actions", kDb);
        EXPECT_TRUE(log->Contains("[SQL] created = True"));
        actions.Add(Action(10));
        actions.Add(Action(11));
        EXPECT_EQ(actions.Count(), 2u);
        // Add keeps the caller's object and does not copy the assigned row id back into it. The
        // ids 1 and 2 appear only after a reload.
        EXPECT_EQ(actions.GetRow(int64_t{10})->Id, 0);
        EXPECT_EQ(actions.GetMaxKey(), SQLValue(int64_t{11}));
    }
    auto reloaded = Reopen<ActionRow>("actions");
    ASSERT_EQ(reloaded.Count(), 2u);
    EXPECT_EQ(reloaded.GetRow(int64_t{10})->Id, 1);
    EXPECT_EQ(reloaded.GetRow(int64_t{11})->Id, 2);
    EXPECT_EQ(reloaded.GetRow(int64_t{11})->weight, 0.0f) << "the value written, not the column default";
    EXPECT_EQ(reloaded.GetRow(int32_t{10}), nullptr) << "a 32-bit key never finds a 64-bit one";
    EXPECT_FALSE(reloaded.ExitsRow(int32_t{10}));
}

TEST_F(DataDictionaryTest, DuplicateKeyFailsAtTheUniqueConstraintAndKeepsTheEarlierRow) {
    DataDictionary<ActionRow> actions("actions", kDb);
    // Made while the table is still empty, so it knows nothing of rows added through the other
    // object. Its insert can only be turned down by the database, which is why two constraint
    // errors are expected: one for second, one for third.
    DataDictionary<ActionRow> stale("actions", kDb);
    actions.Add(Action(5, "first"));
    actions.Add(Action(5, "second"));
    stale.Add(Action(5, "third"));
    EXPECT_EQ(log->Matching("UNIQUE constraint failed").size(), 2u);
    EXPECT_FALSE(stale.ExitsRow(int64_t{5}));
    EXPECT_EQ(actions.GetRow(int64_t{5})->actionName, "first");
    EXPECT_EQ(QueryColumn(DbFile(), R"(SELECT "actionName" FROM "actions")"), std::vector<std::string>{"first"});
}

TEST_F(DataDictionaryTest, UpdatesWriteTheChosenColumnsAndNeverTheKeyOrAutomaticOnes) {
    DataDictionary<ActionRow> actions("actions", kDb);
    actions.Add(Action(1));
    // GetRow returns the object held in memory, not a copy. The edits below are therefore what
    // UpdateRowValues writes, as it is given just a key and column names.
    auto row = actions.GetRow(int64_t{1});
    row->actionName = "it's renamed";
    row->stringData = R"({"gold":5})";
    // Changes the object only. The row is still found under 1, in memory and after the reload,
    // although transId is among the names passed on.
    row->transId = 99;
    const std::string names[] = {"actionName", "stringData", "Id", "transId", "unknown"};
    actions.UpdateRowValues(int64_t{1}, names);
    // Id is left out as automatic, so no column remains to be set.
    const std::string none[] = {"Id"};
    actions.UpdateRowValues(int64_t{1}, none);
    EXPECT_TRUE(log->Contains("[SQL] nothing can update."));
    actions.UpdateRowValue(int64_t{1}, "transId");
    EXPECT_TRUE(log->Contains("[SQL] cant change mainkey or automatic."));

    auto reloaded = Reopen<ActionRow>("actions");
    const auto stored = reloaded.GetRow(int64_t{1});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->actionName, "it's renamed");
    EXPECT_EQ(stored->stringData, R"({"gold":5})");

    stored->timestamp = 42;
    reloaded.UpdateRowValue(int64_t{1}, "timestamp");
    // A separate copy, so the pointer comparison below proves that AddOrUpdate puts the new object
    // in place of the old one instead of copying values across.
    auto updated = std::make_shared<ActionRow>(*stored);
    updated->actionName = "whole row";
    reloaded.AddOrUpdate(updated);
    reloaded.AddOrUpdate(Action(2, "inserted"));
    EXPECT_EQ(reloaded.GetRow(int64_t{1}), updated);
    EXPECT_EQ(QueryColumn(DbFile(), R"(SELECT "actionName" || ':' || "timestamp" FROM "actions" ORDER BY "Id")"),
              (std::vector<std::string>{"whole row:42", "inserted:1700000000"}));
}

TEST_F(DataDictionaryTest, RemovalsDeleteExactlyTheRowsKnownInMemory) {
    DataDictionary<ActionRow> actions("actions", kDb);
    for (int64_t id = 1; id <= 4; ++id) actions.Add(Action(id));
    // Only 3 and 1 match: 7 was never added, and the 32-bit 2 is a different key from the stored
    // 64-bit 2. Rows 2 and 4 stay, both in memory and in the file.
    const SQLValue keys[] = {int64_t{3}, int64_t{7}, int64_t{1}, int32_t{2}};
    actions.RemoveList(keys);
    EXPECT_EQ(actions.Count(), 2u);
    EXPECT_EQ(QueryColumn(DbFile(), R"(SELECT "transId" FROM "actions" ORDER BY "transId")"),
              (std::vector<std::string>{"2", "4"}));
    actions.Remove(int64_t{4});
    // Removing a key that is already gone changes nothing, so row 2 is still counted.
    actions.Remove(int64_t{4});
    EXPECT_EQ(actions.Count(), 1u);
    actions.Clear();
    EXPECT_EQ(actions.Count(), 0u);
    EXPECT_EQ(QueryColumn(DbFile(), R"(SELECT count(*) FROM "actions")"), std::vector<std::string>{"0"});
    EXPECT_EQ(actions.GetMaxKey(), SQLValue{});
}

TEST_F(DataDictionaryTest, TextKeysAndNullTextsRoundTrip) {
    {
        DataDictionary<ConfigRow> config("Config", kDb);
        auto row = std::make_shared<ConfigRow>();
        row->key = "default";
        row->userId = "user 'quoted'";
        config.Add(row);
        EXPECT_EQ(config.MainKey(), "key");
    }
    auto reloaded = Reopen<ConfigRow>("Config");
    const auto row = reloaded.GetRow(std::string("default"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->userId, "user 'quoted'");
    EXPECT_EQ(row->customConfig, std::nullopt) << "a NULL written explicitly stays none";
}

TEST_F(DataDictionaryTest, OlderTablesLoadWithDefaultsAndUnknownColumnsIgnored) {
    {
        auto db = SQLDBManager::GetDB(kDb);
        ASSERT_TRUE(db);
        SQLColumnMap old = GetTypeList<ActionRow>()->keyMap;
        // Keeps Id, transId, actionName and timestamp. The table thus lacks stringData and weight
        // and gains a column the record does not know.
        old.erase(old.begin() + 4, old.end());
        SQLTypeObject legacy;
        legacy.key = "legacy";
        old.push_back(legacy);
        ASSERT_TRUE(db->CreateTable("actions", old));
        ASSERT_TRUE(db->InsertRow("actions", {{"transId", int64_t{8}}, {"actionName", std::string("old")},
                                              {"timestamp", int64_t{1}}, {"legacy", std::string("x")}}));
    }
    auto actions = Reopen<ActionRow>("actions");
    const auto row = actions.GetRow(int64_t{8});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->actionName, "old");
    EXPECT_EQ(row->stringData, std::nullopt);
    // Loading did not add the missing columns to the table, so SQLite rejects an insert that names
    // stringData. A row whose insert failed is not kept in memory either.
    actions.Add(Action(9));
    EXPECT_FALSE(actions.ExitsRow(int64_t{9}));
    EXPECT_TRUE(log->Contains("has no column named stringData"));
}

TEST_F(DataDictionaryTest, RecordWithoutPrimaryOrDatabaseKeepsNothingAndSaysWhy) {
    DataDictionary<Testing::NoPrimary> broken("broken", kDb);
    EXPECT_EQ(broken.Count(), 0u);
    broken.Add(std::make_shared<Testing::NoPrimary>());
    EXPECT_TRUE(log->Contains("[SQL] cant found mainkey in keyMap."));
    // The result 0 also shows that the file exists without any table, because a file that cannot
    // be opened would give an empty list.
    EXPECT_EQ(QueryColumn(DbFile(), "SELECT count(*) FROM sqlite_master"), std::vector<std::string>{"0"});

    DataDictionary<ActionRow> nowhere("actions", "../outside.db");
    nowhere.Add(Action(1));
    EXPECT_EQ(nowhere.Count(), 0u);
    EXPECT_TRUE(log->Contains("[SQL] No database ../outside.db for the table actions."));
}

// The child inserts without end and reports an id only once the dictionary holds it, that is,
// after its insert succeeded. Each reported id must be in the file after the kill. The reverse is
// not required: a row may be stored before its id was sent, so the final count may be higher.
TEST_F(DataDictionaryTest, RowsReportedAsInsertedSurviveAKilledProcess) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The inherited capturing log keeps each line in memory, which an endless loop of inserts
        // would keep growing.
        Platform::SdkPlatform::SetLog(std::make_shared<Platform::NullLogOutput>());
        DataDictionary<ActionRow> actions("burst", kDb);
        for (int64_t id = 1;; ++id) {
            actions.Add(Action(id));
            // An id is 8 bytes, well below the size up to which pipe writes are atomic, so the
            // parent never reads part of one. Leaving through _exit keeps the child out of the
            // test code that follows.
            if (actions.ExitsRow(id) && ::write(pipeFds[1], &id, sizeof id) != sizeof id) ::_exit(1);
        }
    }
    ::close(pipeFds[1]);
    // The parent's own write end had to be closed first; while it is open, the reads after the
    // kill would block instead of seeing the end of the pipe.
    std::set<int64_t> reported;
    int64_t id = 0;
    while (reported.size() < 3000 && ::read(pipeFds[0], &id, sizeof id) == sizeof id) reported.insert(id);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(pipeFds[0], &id, sizeof id) == sizeof id) reported.insert(id);
    ::close(pipeFds[0]);
    // Proves that the child was still inserting when the signal ended it, rather than having left
    // by itself after a failed write.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(reported.size(), 3000u);

    // The parent opens this database here for the first time, so it starts from whatever the
    // killed process left on disk.
    DataDictionary<ActionRow> actions("burst", kDb);
    for (int64_t key : reported) ASSERT_TRUE(actions.ExitsRow(key)) << key;
    EXPECT_GE(actions.Count(), reported.size());
}
