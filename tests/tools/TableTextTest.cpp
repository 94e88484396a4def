/*
 * Checks the conversion between table text and binary rows in both directions: sources compile and
 * dump back to the same bytes, cells match what DataRowWriter produces, and bad input yields an
 * exact error position. Compiled, DumpTableText and Build report success as "", which lets one
 * comparison cover both the outcome and the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/tables/DataTables.h"
#include "data/tables/TableSchema.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTable.h"
#include "tools/tables/TableTextCompiler.h"
#include "tools/tables/TableTextDumper.h"

using namespace Kestrune;

namespace {

// The name must be one that FindTableSchema knows, because a null result would be dereferenced.
const TableSchema& Schema(const char* name) { return *FindTableSchema(name); }

std::string Compiled(const char* table, const std::string& text, std::vector<uint8_t>& file) {
    auto error = CompileTableText(Schema(table), text, file);
    return error ? std::to_string(error->line) + ":" + std::to_string(error->column) + " " + error->message : "";
}

const std::string kSoundHeader =
    "Id:int\tGroupID:int\tAssetName:string[]\tPriority:int\tLoop:bool\tVolume:float\tSpatialBlend:float\tMinInterval:float\n";

} // namespace

TEST(TableTextTest, EveryDefaultSourceCompilesAndDumpsBackToItself) {
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KESTRUNE_TABLE_SOURCES)) {
        if (entry.path().extension() != ".tsv") continue;
        std::string name = entry.path().stem().string();
        const TableSchema* schema = FindTableSchema(name);
        ASSERT_NE(nullptr, schema) << name;
        // Binary mode keeps the line ends as they are, so the comparison below is byte for byte.
        std::ifstream in(entry.path(), std::ios::binary);
        std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<uint8_t> file;
        auto error = CompileTableText(*schema, source, file);
        // The text after << is evaluated when the assertion fails, so error is set wherever it is
        // dereferenced.
        ASSERT_FALSE(error) << name << ":" << error->line << ":" << error->column << " " << error->message;
        std::string dumped;
        ASSERT_EQ("", DumpTableText(*schema, file, dumped)) << name;
        // Equality also asks the sources to be in the dumper's own spelling, with 1 rather than
        // 1.0.
        EXPECT_EQ(source, dumped) << name;
        ++tables;
    }
    // Without a count, an empty folder would pass. Adding or removing a .tsv table changes this
    // number.
    EXPECT_EQ(76, tables);
}

TEST(TableTextTest, CellsCompileToTheirEncodings) {
    std::vector<uint8_t> file;
    // After C++ unescaping, the first row's third cell reads a\;b;\\c: the bare semicolon
    // separates two elements, a;b and \c.
    ASSERT_EQ("", Compiled("Sound", kSoundHeader + "7\t2\ta\\;b;\\\\c\t-3\ttrue\t0.5\t1e+05\t0\n8\t1\t\\e\t0\tfalse\t1\t0\t0.25\n", file));
    Framework::DataRowWriter expected;
    expected.WriteInt(7);
    expected.WriteInt(2);
    const std::vector<std::string> names = {"a;b", "\\c"};
    expected.WriteStringArray(names);
    expected.WriteInt(-3);
    expected.WriteBool(true);
    expected.WriteFloat(0.5f);
    expected.WriteFloat(100000.0f);
    expected.WriteFloat(0.0f);
    std::vector<uint8_t> firstRow;
    Framework::AppendDataRow(firstRow, expected.Bytes());
    ASSERT_GE(file.size(), firstRow.size());
    // The second row follows in the same file, so the first row's bytes are compared as a prefix.
    EXPECT_EQ(firstRow, std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(firstRow.size())));

    std::string text;
    ASSERT_EQ("", DumpTableText(Schema("Sound"), file, text));
    EXPECT_EQ(kSoundHeader + "7\t2\ta\\;b;\\\\c\t-3\ttrue\t0.5\t1e+05\t0\n8\t1\t\\e\t0\tfalse\t1\t0\t0.25\n", text);
}

TEST(TableTextTest, AnEmptyArrayCellIsAbsent) {
    std::vector<uint8_t> file;
    ASSERT_EQ("", Compiled("Entity", "Id:int\tAssetName:string\tPreload:int\tScale:float[]\n1\tA\t0\t\n2\tB\t1\t2\n", file));
    Framework::DataTable<DataTable_Entity> table(DataTable_Entity::RowType(), "");
    ASSERT_EQ("", table.Build(file));
    EXPECT_TRUE(table.GetDataRow(1)->Scale().empty());
    EXPECT_EQ(std::vector<float>{2.0f}, table.GetDataRow(2)->Scale());
}

TEST(TableTextTest, BadSourcesNameLineAndColumn) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string header = "Id:int\tSceneName:string\tAssetName:string\n";
    // A short row is reported at the first absent cell (2:3), a long one at the first extra cell
    // (2:4), and a duplicate id at its second use.
    const Case cases[] = {
        {"", "1:0 the header line is missing"},
        {"Id:int\tSceneName:string\n", "1:3 the header lacks column 'AssetName:string'"},
        {"Id:int\tSceneName:int\tAssetName:string\n", "1:2 the header names 'SceneName:int' where the table has 'SceneName:string'"},
        {header + "1\ta\tb\tc\n", "2:4 the row has 4 cells; the table has 3 columns"},
        {header + "1\ta\n", "2:3 the row has 2 cells; the table has 3 columns"},
        {header + "x\ta\tb\n", "2:1 column 'Id' (int): 'x' is not an integer"},
        {header + "007\ta\tb\n", "2:1 column 'Id' (int): write the integer '007' as 7"},
        {header + "99999999999\ta\tb\n", "2:1 column 'Id' (int): '99999999999' is out of the 32-bit range"},
        {header + "1\ta\tb\n\n2\ta\tb\n", "3:0 empty line"},
        {header + "1\ta\tb\r\n", "2:0 carriage return in the line (use LF line ends)"},
        {header + "1\ta\tb\n1\tc\td\n", "3:1 duplicate id 1 (first on line 2)"},
        {header + "1\ta\t\xC3\n", "2:3 the text is not valid UTF-8"},
        {"\xEF\xBB\xBF" + header, "1:0 the file starts with a byte-order mark"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file;
        EXPECT_EQ(c.error, Compiled("Scene", c.text, file)) << c.text;
    }
    // Array, bool and float columns are checked with Sound, as Scene has just an int and strings.
    // Refusing 1.0 in favour of 1 leaves the number one spelling, which the dump can reproduce.
    const Case typed[] = {
        {kSoundHeader + "1\t1\ta\\b\t0\ttrue\t1\t0\t0\n", "2:3 column 'AssetName' (string[]): a '\\' in a text array stands before '\\' or ';' (write '\\\\' for a backslash)"},
        {kSoundHeader + "1\t1\ta\t0\tyes\t1\t0\t0\n", "2:5 column 'Loop' (bool): 'yes' is not true or false"},
        {kSoundHeader + "1\t1\ta\t0\ttrue\t1.0\t0\t0\n", "2:6 column 'Volume' (float): write the number '1.0' as 1"},
        {kSoundHeader + "1\t1\ta\t0\ttrue\t1\t0\tfast\n", "2:8 column 'MinInterval' (float): 'fast' is not a number"},
    };
    for (const Case& c : typed) {
        std::vector<uint8_t> file;
        EXPECT_EQ(c.error, Compiled("Sound", c.text, file)) << c.text;
    }
    std::vector<uint8_t> file;
    // 1;;2 splits into 1, an empty element and 2. An entirely empty cell is accepted as an absent
    // array, but an empty element within one is not a number.
    EXPECT_EQ("2:4 column 'Scale' (float[]): element '' is not a number",
              Compiled("Entity", "Id:int\tAssetName:string\tPreload:int\tScale:float[]\n1\tA\t0\t1;;2\n", file));
}

TEST(TableTextTest, DumpRefusesTextsThatTheFormatCannotHold) {
    // The row is written directly because table text would read this tab as a cell boundary.
    Framework::DataRowWriter row;
    row.WriteInt(1);
    row.WriteString("two\tcells");
    row.WriteString("b");
    std::vector<uint8_t> file;
    Framework::AppendDataRow(file, row.Bytes());
    std::string text;
    EXPECT_EQ("row 1, column 'SceneName': a text holds a tab or a line break", DumpTableText(Schema("Scene"), file, text));
}
