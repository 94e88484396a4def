/*
 * Exercises the scrambled file format from both ends: AESWriter's output is checked as raw bytes
 * on disk and read back through AESReader, and AesStreamBase converts whole files in place. A
 * scrambled file is 104 bytes longer than its content, for the marker "tool" and 100 bytes of
 * padding, and the reader's Length leaves these out. Input without the marker is read as plain.
 * Written files go to the fixture's dataFolder and are read after their writer has been closed or
 * destroyed, since that is when the file is written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sdk/core/io/AESReader.h"
#include "sdk/core/io/AESWriter.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;
using namespace Plovy::IO;

namespace {

class AesStreamTest : public Testing::SdkTest {
protected:
    std::filesystem::path File(const char* name) const { return dataFolder / name; }
    // A file that cannot be opened gives an empty vector, because the stream iterator then equals
    // the end iterator, so a missing file shows up as a wrong size and not as an exception.
    static std::vector<uint8_t> Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a reader opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

} // namespace

TEST_F(AesStreamTest, EmptyWriterGivesTheHeaderAndOneHundredScrambledZeros) {
    {
        AESWriter writer(File("empty.bin"));
        writer.Close();
        // The second Close, and the destructor after it, must add nothing; the size check below
        // would catch a repeated header or padding.
        writer.Close();
    }
    const auto bytes = Bytes(File("empty.bin"));
    ASSERT_EQ(bytes.size(), 104u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "tool");
    for (size_t i = 0; i < 100; ++i) {
        // A scrambled zero comes out as the key byte itself, and the key repeats every 68 bytes:
        // padding byte 70 must equal ScrambleKey[2].
        ASSERT_EQ(bytes[4 + i], static_cast<uint8_t>(AesStreamBase::ScrambleKey[i % 68])) << i;
    }
    AESReader reader(File("empty.bin"));
    EXPECT_TRUE(reader.IsEncrypt());
    EXPECT_EQ(reader.Length(), 0);
    EXPECT_THROW(reader.ReadByte(), AesStreamError) << "the padding is not content";
}

TEST_F(AesStreamTest, EveryValueKindRoundTripsAndTheContentIsNotPlain) {
    const Decimal price{12345, 0, 0, (2u << 16) | 0x80000000u};
    {
        AESWriter writer(File("values.bin"));
        writer.WriteBool(true);
        writer.WriteByte(0xAB);
        writer.WriteSByte(-5);
        writer.WriteShort(-1234);
        writer.WriteUShort(65000);
        writer.WriteInt(-70000);
        writer.WriteUInt(4000000000u);
        writer.WriteLong(-9000000000LL);
        writer.WriteULong(18000000000000000000ULL);
        writer.WriteFloat(1.5f);
        writer.WriteDouble(-2.25);
        writer.WriteDecimal(price);
        writer.WriteString("plain text marker");
        writer.WriteString("");
        writer.WriteChar(U'é');
        writer.WriteChars(U"a€𝄞");
        const uint8_t raw[] = {1, 2, 3, 4, 5};
        // Offset 1 and count 3 pick 2, 3, 4 out of raw.
        writer.WriteBytesWhere(raw, 1, 3);
        // Seeking back overwrites: the first byte becomes false.
        writer.Seek(0, AESWriter::SeekOrigin::Begin);
        writer.WriteBool(false);
    } // disposed without Close: the file is written now
    const auto bytes = Bytes(File("values.bin"));
    const std::string asText(bytes.begin(), bytes.end());
    EXPECT_EQ(asText.find("plain text marker"), std::string::npos);

    AESReader reader(File("values.bin"));
    // The last write left the position just after the first byte, yet the whole content must be
    // saved: the length follows the end of the content, not the writer's position.
    EXPECT_EQ(reader.Length(), static_cast<int64_t>(bytes.size()) - 104);
    EXPECT_FALSE(reader.ReadBoolean());
    EXPECT_EQ(reader.ReadByte(), 0xAB);
    EXPECT_EQ(reader.ReadSByte(), -5);
    EXPECT_EQ(reader.ReadInt16(), -1234);
    EXPECT_EQ(reader.ReadUInt16(), 65000);
    EXPECT_EQ(reader.ReadInt32(), -70000);
    EXPECT_EQ(reader.ReadUInt32(), 4000000000u);
    EXPECT_EQ(reader.ReadInt64(), -9000000000LL);
    EXPECT_EQ(reader.ReadUInt64(), 18000000000000000000ULL);
    EXPECT_EQ(reader.ReadSingle(), 1.5f);
    EXPECT_EQ(reader.ReadDouble(), -2.25);
    EXPECT_EQ(reader.ReadDecimal(), price);
    EXPECT_EQ(reader.ReadString(), "plain text marker");
    // The empty string written above comes back as nullopt, so a caller cannot tell empty text
    // from none.
    EXPECT_EQ(reader.ReadString(), std::nullopt);
    EXPECT_EQ(reader.ReadChar(), U'é');
    // ReadChars counts code points: 3 covers characters whose UTF-8 forms take 1, 3 and 4 bytes.
    EXPECT_EQ(reader.ReadChars(3), U"a€𝄞");
    // Asking for 10 bytes with 3 left returns those 3, whereas a fixed-size read at the end
    // throws.
    EXPECT_EQ(reader.ReadBytes(10), (std::vector<uint8_t>{2, 3, 4}));
    EXPECT_THROW(reader.ReadInt32(), AesStreamError);
}

TEST_F(AesStreamTest, TextLengthCountsUtf8Bytes) {
    AESWriter writer(File("text.bin"));
    // Five characters, but é takes two bytes in UTF-8, so the stored count is 6 and the content is
    // 4 + 6 = 10 bytes.
    writer.WriteString("caf\xC3\xA9s");
    writer.Close();
    AESReader reader(File("text.bin"));
    const auto content = reader.ReadAllBytes();
    ASSERT_EQ(content.size(), 10u);
    EXPECT_EQ(content[0], 6);
    // The three high bytes are zero, which shows the count is stored as 32 bits with the low byte
    // first.
    EXPECT_EQ(content[1] | content[2] | content[3], 0);
}

TEST_F(AesStreamTest, ShortOrForeignFilesAreReadAsPlainAndATruncatedOneIsRejected) {
    // Three bytes are too few to hold the marker, so the file counts as plain.
    WriteBytes(File("three.bin"), "abc");
    AESReader three(File("three.bin"));
    EXPECT_FALSE(three.IsEncrypt());
    EXPECT_EQ(three.Length(), 3);
    EXPECT_EQ(three.ReadBytes(3), (std::vector<uint8_t>{'a', 'b', 'c'}));

    WriteBytes(File("plain.txt"), "hello, plain file");
    AESReader plain(File("plain.txt"));
    EXPECT_FALSE(plain.IsEncrypt());
    EXPECT_EQ(plain.Length(), 17);

    // The marker matches, but 7 bytes cannot hold the 104 of header and padding, so the
    // constructor throws instead of falling back to plain.
    WriteBytes(File("cut.bin"), "toolXYZ");
    EXPECT_THROW(AESReader(File("cut.bin")), AesStreamError);
    try {
        AESReader missing(File("missing.bin"));
        FAIL();
    } catch (const AesStreamError& error) {
        EXPECT_EQ(std::string(error.what()), File("missing.bin").string() + "Can not found.");
    }
}

TEST_F(AesStreamTest, FileConversionRoundTripsAndRefusesASecondScramble) {
    const std::string original = "line one\nline two\n\x01\x02";
    WriteBytes(File("doc.txt"), original);
    AesStreamBase::EnCryptFile(File("doc.txt"));
    EXPECT_EQ(Bytes(File("doc.txt")).size(), original.size() + 104);
    const auto scrambled = Bytes(File("doc.txt"));

    // Scrambling twice would take two decryptions to undo, so the second call must leave the bytes
    // alone and just log.
    AesStreamBase::EnCryptFile(File("doc.txt"));
    EXPECT_EQ(Bytes(File("doc.txt")), scrambled);
    EXPECT_TRUE(log->Contains("尝试对已经加密的文件进行2次加密.sourceFileName = " + File("doc.txt").string()));

    AesStreamBase::DeCryptFile(File("doc.txt"));
    const auto restored = Bytes(File("doc.txt"));
    EXPECT_EQ(std::string(restored.begin(), restored.end()), original);
    AesStreamBase::DeCryptFile(File("doc.txt"));
    EXPECT_TRUE(log->Contains("试图解密一个非加密文件或文件无法解密."));
    // No .temp file may be left beside the source, neither by the conversions that worked nor by
    // the two that were refused.
    EXPECT_FALSE(std::filesystem::exists(File("doc.txt.temp")));
    EXPECT_THROW(AesStreamBase::EnCryptFile(File("none.txt")), AesStreamError);
}

TEST_F(AesStreamTest, ATextLengthPastTheContentIsRefusedBeforeItIsAllocated) {
    struct Case {
        const char* name;
        uint32_t declared;
        std::string rest;
    };
    const Case cases[] = {
        {"the largest positive count", 0x7FFFFFFFu, "abc"},
        {"one byte more than is left", 4u, "abc"},
        {"a count with nothing after it", 1u, ""},
    };
    for (const Case& c : cases) {
        // Lays out the count low byte first, so 4 becomes 4, 0, 0, 0. The reader takes these bytes
        // from memory as plain content, without marker or padding.
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(c.declared), static_cast<uint8_t>(c.declared >> 8),
                                      static_cast<uint8_t>(c.declared >> 16), static_cast<uint8_t>(c.declared >> 24)};
        bytes.insert(bytes.end(), c.rest.begin(), c.rest.end());
        AESReader reader(bytes);
        try {
            reader.ReadString();
            ADD_FAILURE() << c.name;
        } catch (const AesStreamError& error) {
            EXPECT_EQ(std::string(error.what()), "The text length " + std::to_string(c.declared) +
                                                     " is past the end of the stream (" +
                                                     std::to_string(c.rest.size()) + " bytes left).")
                << c.name;
        }
        // The failed read has used up the 4 count bytes and nothing more, so "abc" can still be
        // read.
        EXPECT_EQ(reader.ReadBytes(10).size(), c.rest.size()) << c.name << ": the bytes after the count stay";
    }
    // A count equal to what is left is the boundary that must still be accepted.
    AESReader exact(std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c'});
    EXPECT_EQ(exact.ReadString(), "abc");
}
