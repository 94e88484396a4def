/*
 * Builds data tables from row files made in memory and checks what DataTableComponent registers,
 * finds, refuses and reports. Row encodes one row and File joins rows, each with its length in
 * front. Tables are made either directly by Build, which returns the error text or an empty
 * string, or by Load, which fetches bytes through the asset reader and reports by an event on the
 * next events.Update. A table is identified by its row type together with a name.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/framework/datatable/DataRowBase.h"
#include "platform/framework/datatable/DataRowReader.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/datatable/LoadDataTableEventArgs.h"
#include "platform/framework/event/EventComponent.h"

using namespace Framework;

namespace {

// A row of an id, a number and a list.
class SampleRow : public DataRowBase {
public:
    // The static local gives one descriptor per process; its Create pointer lets the component
    // build a DataTable of this class without knowing the class.
    static const DataRowType& RowType() {
        static const DataRowType type{"Test.SampleRow", &DataTable<SampleRow>::Create};
        return type;
    }
    // The reader sees only this row's length, so a short row cannot read into the next one. The
    // columns must be read in the order Row writes them. A bad column leaves by exception, so the
    // return value is true whenever the end is reached.
    bool ParseDataRow(const uint8_t* bytes, size_t offset, size_t length) {
        DataRowReader reader(bytes + offset, length);
        m_Id = reader.ReadInt("Id");
        value = reader.ReadInt("Value");
        list = reader.ReadIntArray("List");
        return true;
    }
    int value = 0;
    std::vector<int> list;
};

std::vector<uint8_t> Row(int id, int value, std::vector<int> list = {}, size_t extraBytes = 0) {
    DataRowWriter w;
    w.WriteInt(id);
    w.WriteInt(value);
    w.WriteIntArray(list);
    std::vector<uint8_t> row = w.Bytes();
    // Filler after the last column, which ParseDataRow leaves unread.
    row.resize(row.size() + extraBytes, 0xAB);
    return row;
}

std::vector<uint8_t> File(std::initializer_list<std::vector<uint8_t>> rows) {
    std::vector<uint8_t> file;
    // Puts a four-byte length before each row. A row with an empty list has 12 bytes, so it takes
    // 16 in the file.
    for (const auto& r : rows) AppendDataRow(file, r);
    return file;
}

// Turns each event into one line of text. " mine" is added only when the user data is this very
// object, which shows that the requester's pointer came back unchanged.
struct Reports {
    std::vector<std::string> log;
    void OnSuccess(const void*, GameEventArgs& e) {
        auto* a = e.As<LoadDataTableSuccessEventArgs>();
        log.push_back("ok " + a->dataTableName + " " + a->dataTableAssetName + (a->userData == this ? " mine" : ""));
    }
    void OnFailure(const void*, GameEventArgs& e) {
        auto* a = e.As<LoadDataTableFailureEventArgs>();
        log.push_back("fail " + a->dataTableName + " " + a->dataTableAssetName + " " + a->errorMessage +
                      (a->userData == this ? " mine" : ""));
    }
};

struct DataTableComponentTest : ::testing::Test {
    EventComponent events;
    // Takes the event component by reference, so events must be declared before it.
    DataTableComponent tables{events};
    Reports reports;
    std::map<std::string, std::vector<uint8_t>> assets;

    void SetUp() override {
        events.Subscribe(LoadDataTableSuccessEventArgs::EventId(), EventHandler::Bind<&Reports::OnSuccess>(&reports));
        events.Subscribe(LoadDataTableFailureEventArgs::EventId(), EventHandler::Bind<&Reports::OnFailure>(&reports));
        // Answers from the map during the LoadDataTable call itself, so only the event is left for
        // the next update. The map is searched at that moment, so a test must fill assets before
        // it calls Load.
        tables.SetAssetReader([this](const std::string& path, int, DataTableComponent::AssetLoaded done) {
            auto it = assets.find(path);
            if (it == assets.end()) done({false, {}, "asset not found"});
            else done({true, it->second, {}});
        });
    }
    void Load(const std::string& name, const std::string& path) {
        // "Sample" stands for the unnamed table, the one GetDataTable finds without a name; other
        // names are registered as given.
        tables.LoadDataTable(SampleRow::RowType(), name, name == "Sample" ? "" : name, path, 100, &reports);
    }
    // Builds a table at once and returns the error text.
    std::string Build(std::vector<uint8_t> file, std::string name = "") {
        return tables.CreateDataTable(SampleRow::RowType(), std::move(name), file);
    }
};

} // namespace

TEST_F(DataTableComponentTest, RowsKeepFileOrderAndAreFoundById) {
    ASSERT_EQ("", Build(File({Row(5, 50), Row(1, 10, {7, 8}), Row(3, 30)})));
    // The pointer belongs to the component; the test only borrows it.
    DataTable<SampleRow>* t = tables.GetDataTable<SampleRow>();
    ASSERT_NE(nullptr, t);
    std::vector<int> order;
    for (const SampleRow& r : t->GetAllDataRows()) order.push_back(r.Id());
    EXPECT_EQ((std::vector<int>{5, 1, 3}), order);
    EXPECT_EQ(3, t->Count());
    ASSERT_NE(nullptr, t->GetDataRow(1));
    EXPECT_EQ((std::vector<int>{7, 8}), t->GetDataRow(1)->list);
    EXPECT_EQ(nullptr, t->GetDataRow(2));
    // Rows with 50 and 30 pass, the one with 10 does not; the result keeps file order, so 5 comes
    // before 3.
    auto big = t->GetDataRows([](const SampleRow& r) { return r.value >= 30; });
    ASSERT_EQ(2u, big.size());
    EXPECT_EQ(5, big[0]->Id());
    EXPECT_EQ(3, big[1]->Id());
}

TEST_F(DataTableComponentTest, EmptyFileIsATableWithoutRows) {
    // No bytes at all is a valid file: the table is registered, with a count of 0, and is not
    // reported as an error.
    ASSERT_EQ("", Build({}));
    ASSERT_NE(nullptr, tables.GetDataTable<SampleRow>());
    EXPECT_EQ(0, tables.GetDataTable<SampleRow>()->Count());
}

TEST_F(DataTableComponentTest, BytesAfterTheLastColumnAreSkipped) {
    // The first row is 12 + 9 = 21 bytes long, so the second begins at byte 25. It is found by the
    // length prefix, not by where the parser stopped.
    ASSERT_EQ("", Build(File({Row(1, 10, {}, 9), Row(2, 20, {4})})));
    EXPECT_EQ(20, tables.GetDataTable<SampleRow>()->GetDataRow(2)->value);
    EXPECT_EQ((std::vector<int>{4}), tables.GetDataTable<SampleRow>()->GetDataRow(2)->list);
}

TEST_F(DataTableComponentTest, DamagedFilesFailAndRegisterNothing) {
    std::vector<uint8_t> good = File({Row(1, 10)});
    std::vector<uint8_t> zeroLength = good;
    // An empty row leaves just a length of 0 in the file.
    AppendDataRow(zeroLength, {});
    std::vector<uint8_t> cutPrefix = good;
    // Only two of the four length bytes.
    cutPrefix.insert(cutPrefix.end(), {0x05, 0x00});
    std::vector<uint8_t> overrun = good;
    // Length 0x40 = 64, followed by a single byte.
    overrun.insert(overrun.end(), {0x40, 0x00, 0x00, 0x00, 0x01});
    std::vector<uint8_t> shortRow;
    // Six bytes: a whole id and two bytes of Value, so the second column fails although the row
    // length itself is correct.
    AppendDataRow(shortRow, std::vector<uint8_t>{1, 0, 0, 0, 2, 0});
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* reason;
    };
    // The good row fills bytes 0 to 15, which is why the damage appended to it is reported as row
    // 2 at byte 16.
    const Case cases[] = {
        {"row length 0", zeroLength, "row 2 at byte 16: row length 0 is below 1"},
        {"cut-off length", cutPrefix, "row 2 at byte 16: the row length is cut off"},
        {"row past the end", overrun, "row 2 at byte 16: row length 64 runs past the end"},
        {"columns past the row", shortRow, "row 1 at byte 0: column 'Value' (int) needs 4 bytes"},
        {"duplicate id", File({Row(7, 1), Row(8, 2), Row(7, 3)}), "duplicate id 7 in table Test.SampleRow"},
    };
    for (const Case& c : cases) {
        std::string error = Build(c.file);
        EXPECT_NE(std::string::npos, error.find(c.reason)) << c.what << ": " << error;
        // The good first row must not survive either. All cases use the same table name, so a
        // half-built table left behind would also make the next build fail for the wrong reason.
        EXPECT_EQ(nullptr, tables.GetDataTable<SampleRow>()) << c.what;
    }
}

TEST_F(DataTableComponentTest, LoadsReportOnTheNextUpdateWithTheRequester) {
    assets["Tables/Sample.bytes"] = File({Row(1, 10)});
    Load("Sample", "Tables/Sample.bytes");
    Load("Missing", "Tables/Missing.bytes");
    // The reader has already answered both loads, yet nothing is reported before the event
    // component is updated.
    EXPECT_TRUE(reports.log.empty());
    events.Update(0, 0);
    EXPECT_EQ((std::vector<std::string>{"ok Sample Tables/Sample.bytes mine",
                                        "fail Missing Tables/Missing.bytes asset not found mine"}),
              reports.log);
    EXPECT_TRUE(tables.HasDataTable(SampleRow::RowType()));
    // The failed load leaves no entry under its name.
    EXPECT_FALSE(tables.HasDataTable(SampleRow::RowType(), "Missing"));
}

TEST_F(DataTableComponentTest, ASecondLoadOfTheSameTableFailsAndKeepsTheFirst) {
    assets["A.bytes"] = File({Row(1, 10)});
    assets["B.bytes"] = File({Row(2, 20)});
    Load("Sample", "A.bytes");
    Load("Sample", "B.bytes");
    events.Update(0, 0);
    ASSERT_EQ(2u, reports.log.size());
    EXPECT_EQ("ok Sample A.bytes mine", reports.log[0]);
    // A result of 0 means the line starts with this text; what follows in the message is left
    // open.
    EXPECT_EQ(0u, reports.log[1].find("fail Sample B.bytes the data table is already loaded"));
    // Row 1 comes from A.bytes; the refused file neither replaced the table nor added its row 2.
    EXPECT_NE(nullptr, tables.GetDataTable<SampleRow>()->GetDataRow(1));
    EXPECT_EQ(nullptr, tables.GetDataTable<SampleRow>()->GetDataRow(2));
}

TEST_F(DataTableComponentTest, TablesOfOneRowClassAreKeptApartByName) {
    ASSERT_EQ("", Build(File({Row(1, 10)})));
    // Id 1 appears in both tables, as ids have to be unique only within one table.
    ASSERT_EQ("", Build(File({Row(1, 99)}), "Hard"));
    EXPECT_EQ(10, tables.GetDataTable<SampleRow>()->GetDataRow(1)->value);
    EXPECT_EQ(99, tables.GetDataTable<SampleRow>("Hard")->GetDataRow(1)->value);
    EXPECT_EQ(2, tables.Count());
}

TEST_F(DataTableComponentTest, ALookupAnswersForTheTablesOfTheMoment) {
    // The null answer must not be remembered, or the lookup after the build would still miss the
    // table.
    EXPECT_EQ(nullptr, tables.GetDataTable<SampleRow>()); // asked before the table exists
    ASSERT_EQ("", Build(File({Row(1, 10)})));
    ASSERT_NE(nullptr, tables.GetDataTable<SampleRow>());
    EXPECT_EQ(10, tables.GetDataTable<SampleRow>()->GetDataRow(1)->value);
    // Drops the tables; the component can be used again, and the same name is free for the next
    // build.
    tables.Shutdown();
    EXPECT_EQ(nullptr, tables.GetDataTable<SampleRow>());
    ASSERT_EQ("", Build(File({Row(1, 77)})));
    // 77, not 10: a lookup that kept its earlier result would point to the dropped table.
    EXPECT_EQ(77, tables.GetDataTable<SampleRow>()->GetDataRow(1)->value);
}

TEST_F(DataTableComponentTest, WithoutAReaderALoadFails) {
    // With no reader set the load must still end in a failure event, so the requester gets an
    // answer.
    tables.SetAssetReader(nullptr);
    Load("Sample", "A.bytes");
    events.Update(0, 0);
    ASSERT_EQ(1u, reports.log.size());
    EXPECT_EQ(0u, reports.log[0].find("fail Sample A.bytes"));
}
