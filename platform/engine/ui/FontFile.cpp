/*
 * Checks a font file's table directory without parsing the tables themselves. It finds the
 * directory, directly or through the first entry of a collection, verifies that the records and
 * their tables lie inside the file while collecting the tags, then looks for the needed ones. Each
 * size check must stay ahead of the reads it covers, since U32 and U16 do no bounds checks.
 */
#include "platform/engine/ui/FontFile.h"

#include <array>
#include <cstdint>
#include <set>

namespace Engine::UI {

namespace {

uint32_t U32(std::string_view b, size_t at) {
    return (uint32_t{static_cast<uint8_t>(b[at])} << 24) | (uint32_t{static_cast<uint8_t>(b[at + 1])} << 16) |
           (uint32_t{static_cast<uint8_t>(b[at + 2])} << 8) | uint32_t{static_cast<uint8_t>(b[at + 3])};
}

uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>((static_cast<uint8_t>(b[at]) << 8) | static_cast<uint8_t>(b[at + 1]));
}

constexpr uint32_t Tag(const char (&t)[5]) {
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint32_t(uint8_t(t[3]));
}

constexpr size_t kHeaderSize = 12;
constexpr size_t kRecordSize = 16;

} // namespace

std::string FontFileError(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) return "too short to be a font file";
    size_t start = 0;
    if (U32(bytes, 0) == Tag("ttcf")) {
        if (U32(bytes, 8) == 0 || bytes.size() < 16) return "a font collection without fonts";
        start = U32(bytes, 12);
        // The size is at least 12 here, so the subtraction cannot wrap, and passing leaves room
        // for a whole header at start.
        if (start > bytes.size() - kHeaderSize) return "the first font of the collection lies past the end";
    }
    const uint32_t version = U32(bytes, start);
    if (version != 0x00010000 && version != Tag("true") && version != Tag("OTTO"))
        return "not a TrueType or OpenType font";
    const size_t count = U16(bytes, start + 4);
    if (count == 0) return "a font without tables";
    if (count * kRecordSize > bytes.size() - start - kHeaderSize) return "the table directory runs past the end";
    std::set<uint32_t> tags;
    for (size_t i = 0; i < count; ++i) {
        const size_t record = start + kHeaderSize + i * kRecordSize;
        // Widened to 64 bits so that the sum of two large 32-bit values cannot wrap and pass the
        // test.
        const uint64_t offset = U32(bytes, record + 8), length = U32(bytes, record + 12);
        if (offset + length > bytes.size()) return "a table runs past the end of the file";
        tags.insert(U32(bytes, record));
    }
    constexpr std::array<uint32_t, 5> required = {Tag("cmap"), Tag("head"), Tag("hhea"), Tag("hmtx"), Tag("maxp")};
    for (uint32_t tag : required)
        if (!tags.contains(tag)) return "a table that text drawing needs is missing";
    // Outlines come either as glyf with its loca index or as a CFF table, whose tag is padded with
    // a space.
    if (!(tags.contains(Tag("glyf")) && tags.contains(Tag("loca"))) && !tags.contains(Tag("CFF ")))
        return "the font has no glyph outlines";
    return {};
}

} // namespace Engine::UI
