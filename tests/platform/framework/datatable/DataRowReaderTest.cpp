/*
 * Pins down the byte format of a data row by writing with DataRowWriter, reading with
 * DataRowReader and feeding in bytes made by hand. Ints and floats take four bytes, strings have a
 * LEB128 byte length in front, arrays an int count. The reader moves forward through the buffer,
 * so columns must be read in the order they were written. Bad input raises a DataRowParseError
 * that names the column passed to the read call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/datatable/DataRowParseError.h"
#include "platform/framework/datatable/DataRowReader.h"
#include "platform/framework/datatable/DataRowWriter.h"

using namespace Framework;

namespace {

// Taking ints lets a list mix characters and values above 127 without narrowing errors; the cast
// keeps the low eight bits.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

} // namespace

TEST(DataRowReaderTest, StringLengthsAreLeb128) {
    DataRowWriter w;
    w.WriteString(std::string(200, 'x'));
    ASSERT_GE(w.Bytes().size(), 2u);
    // 200 is 0xC8: its low seven bits are 0x48, and the continuation bit 0x80 makes that 0xC8
    // again. The rest, 200 >> 7 = 1, is the second byte. With 200 characters that makes 202 bytes.
    EXPECT_EQ(0xC8, w.Bytes()[0]);
    EXPECT_EQ(0x01, w.Bytes()[1]);
    EXPECT_EQ(202u, w.Bytes().size());
    w.WriteString("");
    EXPECT_EQ(0x00, w.Bytes().back());

    // Created after the last write, since the reader gets a raw pointer and a growing buffer may
    // move.
    DataRowReader r(w.Bytes().data(), w.Bytes().size());
    EXPECT_EQ(std::string(200, 'x'), r.ReadString("A"));
    EXPECT_EQ("", r.ReadString("B"));
    EXPECT_EQ(0u, r.Remaining());
}

TEST(DataRowReaderTest, BoolIsTrueForAnyNonZeroByte) {
    auto bytes = Bytes({0x00, 0x01, 0x02, 0xFF});
    DataRowReader r(bytes.data(), bytes.size());
    EXPECT_FALSE(r.ReadBool("A"));
    EXPECT_TRUE(r.ReadBool("B"));
    EXPECT_TRUE(r.ReadBool("C"));
    EXPECT_TRUE(r.ReadBool("D"));
}

TEST(DataRowReaderTest, CountsOfZeroOrLessAreAbsentAndConsumeOnlyTheCount) {
    // The last value is the smallest int, written as a subtraction because the literal 2147483648
    // does not fit in an int.
    for (int count : {0, -1, -2147483647 - 1}) {
        DataRowWriter w;
        w.WriteInt(count);
        // Reading 77 next proves that only the four count bytes were consumed and the count was
        // not used to skip.
        w.WriteInt(77);
        DataRowReader r(w.Bytes().data(), w.Bytes().size());
        EXPECT_TRUE(r.ReadIntArray("List").empty()) << count;
        EXPECT_EQ(77, r.ReadInt("Next")) << count;
    }
    DataRowWriter w;
    w.WriteInt(-1);
    w.WriteInt(0);
    w.WriteInt(2);
    w.WriteString("a");
    w.WriteString("b");
    DataRowReader r(w.Bytes().data(), w.Bytes().size());
    EXPECT_TRUE(r.ReadFloatArray("F").empty());
    EXPECT_TRUE(r.ReadStringArray("S").empty());
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), r.ReadStringArray("T"));
}

TEST(DataRowReaderTest, NumbersAreLittleEndian) {
    DataRowWriter w;
    w.WriteInt(-2);
    w.WriteFloat(1.5f);
    const float values[] = {0.25f, -3.0f};
    w.WriteFloatArray(values);
    // -2 is 0xFFFFFFFE and 1.5f is 0x3FC00000, both with the lowest byte first.
    EXPECT_EQ(Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F}),
              std::vector<uint8_t>(w.Bytes().begin(), w.Bytes().begin() + 8));
    DataRowReader r(w.Bytes().data(), w.Bytes().size());
    EXPECT_EQ(-2, r.ReadInt("I"));
    // Exact comparison works because 1.5, 0.25 and -3 have exact binary forms.
    EXPECT_EQ(1.5f, r.ReadFloat("F"));
    EXPECT_EQ((std::vector<float>{0.25f, -3.0f}), r.ReadFloatArray("L"));
}

TEST(DataRowReaderTest, BadBytesRaiseAnErrorNamingTheColumn) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int column; // 0 int, 1 string, 2 int[], 3 string[]
    };
    // The length 80 80 80 80 08 decodes to 8 << 28 = 2^31, one more than an int can hold. The int
    // array claims 3 items, 12 bytes, with only 4 left. The string count is 2147483647 with one
    // byte left; it must be refused as a parse error, since a failed allocation would get past the
    // catch below.
    const Case cases[] = {
        {"int cut off", Bytes({1, 2, 3}), 0},
        {"string longer than the row", Bytes({5, 'a', 'b'}), 1},
        {"length prefix of 6 bytes", Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), 1},
        {"length of 2^31", Bytes({0x80, 0x80, 0x80, 0x80, 0x08}), 1},
        {"length prefix cut off", Bytes({0x80}), 1},
        {"array count beyond the row", Bytes({3, 0, 0, 0, 1, 0, 0, 0}), 2},
        {"huge string count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0}), 3},
    };
    for (const Case& c : cases) {
        DataRowReader r(c.bytes.data(), c.bytes.size());
        try {
            switch (c.column) {
            case 0: r.ReadInt("Col"); break;
            case 1: r.ReadString("Col"); break;
            case 2: r.ReadIntArray("Col"); break;
            default: r.ReadStringArray("Col"); break;
            }
            // Reached only if the read did not throw.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DataRowParseError& e) {
            EXPECT_NE(std::string(e.what()).find("'Col'"), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(DataRowReaderTest, FiveByteLengthBelowTwoToTheThirtyFirstIsAccepted) {
    // 0x7FFFFFFF in five bytes: accepted as a length, then refused for the missing text.
    auto bytes = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    // Four bytes of seven set bits fill bits 0 to 27, and 0x07 fills bits 28 to 30. The size in
    // the message shows that the prefix was decoded, not refused as too large.
    DataRowReader r(bytes.data(), bytes.size());
    try {
        r.ReadString("Col");
        FAIL();
    } catch (const DataRowParseError& e) {
        EXPECT_NE(std::string(e.what()).find("2147483647 bytes"), std::string::npos) << e.what();
    }
}

TEST(DataRowReaderTest, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::vector<uint8_t> in;
        std::string out;
    };
    // U+FFFD, the replacement character, in UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    // One replacement stands for each byte that cannot continue a sequence: 0xA0 may not follow
    // 0xED, so the surrogate gives three. E2 82 is the valid start of a longer sequence and gives
    // only one. The first literal is split because "\xA9b" would be read as a single hex escape.
    const Case cases[] = {
        {Bytes({'a', 0xC3, 0xA9, 'b'}), "a\xC3\xA9" "b"},
        {Bytes({'a', 0xFF, 'b'}), "a" + fffd + "b"},
        {Bytes({0xC0, 0xAF}), fffd + fffd},           // overlong
        {Bytes({0xED, 0xA0, 0x80}), fffd + fffd + fffd}, // surrogate
        {Bytes({0xE2, 0x82}), fffd},                   // cut-off sequence
        {Bytes({0xF0, 0x9F, 0x98, 0x80}), "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        // The function appends, so each case needs its own empty string.
        std::string out;
        AppendUtf8Lossy(c.in.data(), c.in.size(), out);
        EXPECT_EQ(c.out, out);
    }
}
