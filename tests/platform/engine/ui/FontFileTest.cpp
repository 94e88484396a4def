/*
 * Feeds the font check one complete font and several damaged inputs, most of them cut or patched
 * from that font. An empty result means the font is accepted; otherwise the text must contain the
 * expected reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/engine/ui/FontFile.h"
#include "tests/support/ResourceRoot.h"

namespace {

// A file that cannot be opened gives an empty string, which the size assertion in the test
// catches.
std::string BuiltFont() {
    std::ifstream in(Kestrune::Testing::BuiltResourceRoot() / "Assets/Res/Fonts/DejaVuSans/DejaVuSans SDF.asset",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(FontFileTest, OnlyAWholeFontWithItsTablesOpens) {
    const std::string font = BuiltFont();
    ASSERT_GT(font.size(), 1000u) << "the built resource font";
    EXPECT_EQ(Engine::UI::FontFileError(font), "");

    // The header is 12 bytes long, with the table count in bytes 4 and 5, high byte first.
    std::string noTables = font.substr(0, 12);
    noTables[4] = noTables[5] = '\0';
    std::string manyTables = font.substr(0, 12);
    // At least 0x7f00 = 32512 tables of 16 bytes each, with no bytes after the header.
    manyTables[4] = '\x7f';
    std::string noCmap = font;
    // Renames the tag only within the first 64 directory entries, so equal bytes in the table data
    // stay as they are.
    for (size_t at = noCmap.find("cmap"); at != std::string::npos; at = noCmap.find("cmap", at + 4))
        if (at < 12 + 16 * 64) noCmap.replace(at, 4, "xxxx");
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } broken[] = {
        {"empty", "", "too short"},
        {"text", std::string(4096, 'G'), "not a TrueType or OpenType font"},
        {"no tables", noTables, "without tables"},
        {"directory past the end", manyTables, "directory runs past the end"},
        {"cut in half", font.substr(0, font.size() / 2), "runs past the end of the file"},
        {"no character map", noCmap, "missing"},
    };
    for (const auto& c : broken)
        EXPECT_NE(Engine::UI::FontFileError(c.bytes).find(c.reason), std::string::npos)
            << c.name << ": " << Engine::UI::FontFileError(c.bytes);
}
