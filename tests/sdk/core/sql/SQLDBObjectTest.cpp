/*
 * Tests the layer that turns record descriptions into column definitions and runs statements on an
 * SQLite file. Databases are requested by name from the manager and land in the test's data
 * folder, where plain SQLite connections prepare or inspect the same files from outside. The later
 * tests set a file up before it is opened: damaged ones must be moved aside and replaced, while
 * locked or unopenable ones must stay where they are. Databases are closed between steps so that
 * the next request goes through opening and its checks again.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "sdk/core/sql/SQLDBManager.h"
#include "sdk/core/sql/SQLRecordColumns.h"
#include "tests/sdk/core/sql/SqlRecords.h"
#include "tests/sdk/core/sql/SqlTestSupport.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;
using namespace Plovy::SQL;
using Plovy::Testing::ActionRow;
using Plovy::Testing::ConfigRow;
using Plovy::Testing::QueryColumn;

namespace {

class SQLDBObjectTest : public Testing::SdkTest {
protected:
    std::shared_ptr<SQLDBObject> Open(const char* name = "store.db") { return SQLDBManager::GetDB(name); }
    std::filesystem::path DbFile(const char* name = "store.db") const { return dataFolder / "PlovyDB" / name; }
};

} // namespace

TEST_F(SQLDBObjectTest, InvalidAttributesGiveNoColumnsAndTheirErrorLine) {
    // A record that breaks a key rule gives no result at all, not a partial column list, so
    // callers have to test the result before using keyMap.
    EXPECT_FALSE(GetTypeList<Testing::TwoPrimaries>());
    EXPECT_FALSE(GetTypeList<Testing::TwoMapKeys>());
    EXPECT_FALSE(GetTypeList<Testing::NoPrimary>());
    EXPECT_TRUE(log->Contains("[SQL] There are too many primary keys. type = TwoPrimaries"));
    EXPECT_TRUE(log->Contains("[SQL] There are too many mapkey keys. type = TwoMapKeys"));
    EXPECT_TRUE(log->Contains("[SQL] There must be a primary key. type = NoPrimary"));
}

TEST_F(SQLDBObjectTest, ColumnsFollowFieldOrderAndTheTableDefinitionReadsAsSpecified) {
    const auto actions = GetTypeList<ActionRow>();
    ASSERT_TRUE(actions);
    const SQLColumnMap& columns = actions->keyMap;
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[0].typeAdd, "PRIMARY KEY NOT NULL");
    EXPECT_FALSE(columns[0].IsMapKey);
    EXPECT_EQ(columns[1].typeAdd, "UNIQUE NOT NULL");
    EXPECT_TRUE(columns[1].IsMapKey);
    // actionName is a plain string, yet its column may be NULL, whereas the numeric timestamp gets
    // NOT NULL, as the table text below shows.
    EXPECT_EQ(columns[2].typeAdd, "");
    EXPECT_EQ(columns[5].typeAdd, "NOT NULL DEFAULT 1.5");

    const auto config = GetTypeList<ConfigRow>();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->keyMap[0].IsMapKey) << "the primary column keys the rows without a map key";
    EXPECT_EQ(config->keyMap[0].typeAdd, "PRIMARY KEY NOT NULL");
    // A default becomes part of the CREATE TABLE text, where values cannot be bound, so it is
    // written as an SQL literal with its quote doubled.
    EXPECT_EQ(config->keyMap[2].typeAdd, "DEFAULT 'it''s'");

    auto db = Open();
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->CreateTable("actions", columns));
    EXPECT_TRUE(db->CreateTable("config", config->keyMap));
    EXPECT_FALSE(db->CreateTable("empty", {}));
    // SQLite stores the text of the statement, so this comparison fixes spacing and quoting as
    // well as the columns.
    EXPECT_EQ(QueryColumn(DbFile(), "SELECT sql FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{
                  R"(CREATE TABLE "actions" ("Id" integer PRIMARY KEY NOT NULL, "transId" integer UNIQUE NOT NULL, )"
                  R"("actionName" text, "timestamp" integer NOT NULL, "stringData" text, "weight" real NOT NULL DEFAULT 1.5))",
                  R"(CREATE TABLE "config" ("key" text PRIMARY KEY NOT NULL, "userId" text, "customConfig" text DEFAULT 'it''s'))"}));
    // WAL mode is recorded in the database file, which is why a separate connection sees it too.
    EXPECT_EQ(QueryColumn(DbFile(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_TRUE(log->Contains("[SQL] SQL:ExecuteNonQuery CREATE TABLE \"actions\""));
}

TEST_F(SQLDBObjectTest, ValuesAreBoundAndNamesQuotedSoOutsideTextCannotChangeAStatement) {
    auto db = Open();
    ASSERT_TRUE(db);
    const auto columns = GetTypeList<ConfigRow>()->keyMap;
    // If the quote in this name were not doubled, it would end the identifier and the DROP would
    // run as a statement of its own. The victim table exists to show that this does not happen.
    const std::string userTable = R"(user"; DROP TABLE "victim"; --)";
    ASSERT_TRUE(db->CreateTable("victim", columns));
    ASSERT_TRUE(db->CreateTable(userTable, columns));
    const std::string tricky = "O'Brien\"; DELETE FROM victim; --";
    EXPECT_TRUE(db->InsertRow(userTable, {{"key", std::string("k")}, {"userId", tricky}}));
    EXPECT_TRUE(db->InsertRow("victim", {{"key", std::string("v")}}));
    EXPECT_TRUE(db->ExistTable(userTable));
    EXPECT_TRUE(db->ExistTable("victim"));
    EXPECT_FALSE(log->Contains(tricky)) << "values are never written into a logged statement";

    const SQLTableData rows = db->GetTableData(userTable, columns);
    ASSERT_EQ(rows.Count(), 1u);
    EXPECT_EQ(rows.Get(std::string("k"))->GetValue<std::string>("userId"), tricky);
    // The insert left customConfig out, so SQLite filled in the column default.
    EXPECT_EQ(rows.Get(std::string("k"))->GetValue<std::string>("customConfig"), "it's");
    EXPECT_TRUE(db->SelectRow("victim", "key", std::string("v")));
    // SQLite can take an unknown name in double quotes for a text literal, and the select would
    // then succeed with that text. It has to count as a failure here.
    EXPECT_FALSE(db->SelectCol("victim", std::vector<std::string>{"no such column"}));
    // A column type is part of the statement text and cannot be bound. One that carries on with
    // further SQL is refused, while a type followed by constraints and a default is accepted.
    EXPECT_FALSE(db->AddCol("victim", "extra", "text); DROP TABLE victim; --"));
    EXPECT_TRUE(db->AddCol("victim", "extra", "integer NOT NULL DEFAULT 0"));
    // The explicit length of 8 keeps the zero byte and the text after it in the string; without it
    // the name would simply be bad.
    EXPECT_FALSE(db->CreateTable(std::string("bad\0name", 8), columns));
}

TEST_F(SQLDBObjectTest, StatementsReportFailuresAndMissingTablesAreNotRenamed) {
    auto db = Open();
    ASSERT_TRUE(db);
    EXPECT_FALSE(db->ExistTable("missing"));
    // Drops the earlier lines so that the ALTER TABLE check covers the rename alone, which must
    // give up before it issues that statement.
    log->Clear();
    EXPECT_FALSE(db->RenameTable("missing", "other"));
    EXPECT_FALSE(log->Contains("ALTER TABLE"));
    EXPECT_FALSE(db->RenameTable("", "other"));
    EXPECT_FALSE(db->InsertRow("missing", {{"a", 1}}));
    EXPECT_TRUE(log->Contains("no such table: missing"));
    EXPECT_FALSE(db->UpdateValue("missing", "a", 1, "b", SQLValue{}));

    ASSERT_TRUE(db->CreateTable("t", GetTypeList<ConfigRow>()->keyMap));
    EXPECT_TRUE(db->RenameTable("t", "u"));
    EXPECT_TRUE(db->ExistTable("u"));
    EXPECT_FALSE(db->ExistTable("t"));
    // An empty key list counts as success with nothing to delete.
    EXPECT_TRUE(db->DeleteList("u", "key", {}));

    // A pointer may be held past the close: the object lives on but reports itself closed, and its
    // calls fail even though table u is still in the file. Because db keeps the old object alive,
    // the new one cannot have the same address, which makes the comparison below reliable.
    SQLDBManager::CloseDB("store.db");
    EXPECT_FALSE(db->IsOpen());
    EXPECT_FALSE(db->ExistTable("u"));
    EXPECT_NE(SQLDBManager::GetDB("store.db"), db);
}

TEST_F(SQLDBObjectTest, DatabaseNamesStayInsideTheStoreFolder) {
    // Seen from the store folder PlovyDB, this name leads one level up into the data folder.
    EXPECT_EQ(SQLDBManager::GetDB("../escape.db"), nullptr);
    EXPECT_EQ(SQLDBManager::GetDB(""), nullptr);
    EXPECT_TRUE(log->Contains("[SQL] Creat db failed.name = ../escape.db"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "escape.db"));
}

TEST_F(SQLDBObjectTest, DamagedFileIsMovedAsideAndANewDatabaseIsCreatedEvenWhenTheNameIsTaken) {
    std::filesystem::create_directories(DbFile().parent_path());
    // Round 0 moves the file to store.db.brokenFile. Round 1 finds that name taken and uses
    // store.db.brokenFile.1, so the first damaged file is not overwritten.
    for (int round = 0; round < 2; ++round) {
        // A file of 4096 x characters lacks the SQLite header, so it is not recognised as a
        // database.
        std::ofstream(DbFile(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
        auto db = Open();
        ASSERT_TRUE(db) << round;
        EXPECT_TRUE(db->CreateTable("t", GetTypeList<ConfigRow>()->keyMap));
        SQLDBManager::CloseAll();
    }
    EXPECT_TRUE(std::filesystem::exists(DbFile("store.db.brokenFile")));
    EXPECT_TRUE(std::filesystem::exists(DbFile("store.db.brokenFile.1")));
    EXPECT_EQ(std::filesystem::file_size(DbFile("store.db.brokenFile")), 4096u);
    EXPECT_EQ(log->Matching("[SQL] Open DB failed. err = ").size(), 2u);
    EXPECT_EQ(log->Matching("was damaged; it was moved to").size(), 2u);
    EXPECT_EQ(QueryColumn(DbFile(), "SELECT name FROM sqlite_master WHERE type = 'table'"),
              std::vector<std::string>{"t"});
}

TEST_F(SQLDBObjectTest, CorruptedPagesAreFoundByTheCheckOnOpen) {
    {
        auto db = Open();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->CreateTable("t", GetTypeList<ConfigRow>()->keyMap));
        // 200 rows with 300 characters each make about 60 KB, which spreads the table over many
        // pages, including those overwritten below.
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(db->InsertRow("t", {{"key", std::to_string(i)}, {"userId", std::string(300, 'u')}}));
        }
        // Closing the last connection moves the WAL contents into the database file. Intact page
        // copies left in the WAL could otherwise hide the damage.
        SQLDBManager::CloseAll();
    }
    {
        // Scribble over the pages after the first one; the header stays intact.
        std::fstream file(DbFile(), std::ios::in | std::ios::out | std::ios::binary);
        // With 4096-byte pages the write starts 100 bytes into the second page and ends at 12388,
        // just inside the fourth.
        file.seekp(4096 + 100);
        const std::string garbage(8192, '\x5A');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    auto db = Open();
    ASSERT_TRUE(db);
    EXPECT_TRUE(std::filesystem::exists(DbFile("store.db.brokenFile")));
    EXPECT_FALSE(db->ExistTable("t"));
}

namespace {

// A database in rollback-journal mode, as an older store or another tool leaves it, with one row.
void WriteRollbackDatabase(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; CREATE TABLE t (\"key\" text PRIMARY KEY); "
                               "INSERT INTO t VALUES ('kept');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// Another connection in the middle of a write transaction on the file.
class WriteLockHolder {
public:
    // The begin statement chooses the lock. In rollback-journal mode BEGIN IMMEDIATE still lets
    // other connections read, while BEGIN EXCLUSIVE shuts readers out as well.
    WriteLockHolder(const std::filesystem::path& file, const char* begin) {
        sqlite3_open(file.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "INSERT INTO t VALUES ('pending')", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHolder() { Release(); }
    // Rolls back, so the pending row never reaches the file. Clearing the pointer lets the
    // destructor run after an early release without closing the connection twice.
    void Release() {
        if (db_ == nullptr) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// The timeout is shared by the whole SQLDBObject class, so it is put back at the end of the scope.
// The old value is read in the initialiser, before the body replaces it.
struct BusyTimeout {
    explicit BusyTimeout(int milliseconds) : saved(SQLDBObject::BusyTimeoutMs()) {
        SQLDBObject::SetBusyTimeoutMs(milliseconds);
    }
    ~BusyTimeout() { SQLDBObject::SetBusyTimeoutMs(saved); }
    int saved;
};

} // namespace

TEST_F(SQLDBObjectTest, AFileLockedByAnotherConnectionIsWaitedForAndNeverTakenForDamaged) {
    const auto columns = GetTypeList<ConfigRow>()->keyMap;
    for (const char* begin : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        SCOPED_TRACE(begin);
        std::filesystem::remove_all(DbFile().parent_path());
        WriteRollbackDatabase(DbFile());
        {
            // Still locked when the wait ends: the open fails and the file stays where it is.
            BusyTimeout shortWait(50);
            WriteLockHolder holder(DbFile(), begin);
            EXPECT_EQ(Open(), nullptr);
            EXPECT_FALSE(std::filesystem::exists(DbFile("store.db.brokenFile")));
            EXPECT_TRUE(log->Contains("database is locked"));
        }
        {
            // Released while the open waits: the open succeeds with every row.
            WriteLockHolder holder(DbFile(), begin);
            std::thread release([&] {
                // This block runs with the restored timeout, which has to be longer than these 100
                // ms for the open to succeed.
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                holder.Release();
            });
            auto db = Open();
            // Joined before an ASSERT can leave the scope: destroying a thread that is still
            // joinable terminates the program, and holder must not be released by two threads at
            // once.
            release.join();
            ASSERT_TRUE(db);
            const SQLTableData rows = db->GetTableData("t", columns);
            EXPECT_EQ(rows.Count(), 1u);
            EXPECT_TRUE(rows.ContainsKey(std::string("kept")));
            SQLDBManager::CloseAll();
        }
        EXPECT_FALSE(std::filesystem::exists(DbFile("store.db.brokenFile")));
        // Without this, the message about the locked database from the first round would satisfy
        // the check in the second.
        log->Clear();
    }
}

TEST_F(SQLDBObjectTest, AFileThatCannotBeOpenedFailsTheOpenWithoutBeingMoved) {
    // A directory where the file should be: SQLite cannot open it, and it is not damaged data.
    std::filesystem::create_directories(DbFile() / "inside");
    EXPECT_EQ(Open(), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(DbFile() / "inside"));
    EXPECT_FALSE(std::filesystem::exists(DbFile("store.db.brokenFile")));
    EXPECT_TRUE(log->Contains("[SQL] Open DB failed. err = "));
    EXPECT_TRUE(log->Matching("was damaged").empty());
}
