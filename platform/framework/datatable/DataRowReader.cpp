/*
 * Decodes one row from front to back. The reads share a cursor, so columns must be read in the
 * order they are stored. Need checks the bytes left before they are touched, and a failure throws,
 * possibly with the cursor part way through a column. Numbers are little-endian, strings follow a
 * variable-length byte count, and arrays follow a 32-bit element count.
 */
#include "platform/framework/datatable/DataRowReader.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

#include "platform/framework/datatable/DataRowParseError.h"

namespace Framework {

namespace {

// Built byte by byte, so neither the machine's byte order nor the alignment of p matters: 2C 01 00
// 00 gives 300.
uint32_t LoadLittleEndian32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool IsAscii(const uint8_t* bytes, size_t length) {
    size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        // The mask tests the top bit of eight bytes at once, which works in either byte order.
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < length; ++i)
        if (bytes[i] & 0x80) return false;
    return true;
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";

} // namespace

void AppendUtf8Lossy(const uint8_t* bytes, size_t length, std::string& out) {
    if (IsAscii(bytes, length)) {
        out.append(reinterpret_cast<const char*>(bytes), length);
        return;
    }
    size_t i = 0;
    while (i < length) {
        uint8_t lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Sequence length and the range allowed for the second byte (no overlongs, surrogates or > U+10FFFF).
        size_t need = 0;
        uint8_t low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) need = 1;
        else if (lead == 0xE0) need = 2, low = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEC) need = 2;
        else if (lead == 0xED) need = 2, high = 0x9F;
        else if (lead >= 0xEE && lead <= 0xEF) need = 2;
        else if (lead == 0xF0) need = 3, low = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) need = 3;
        else if (lead == 0xF4) need = 3, high = 0x8F;
        size_t taken = 1;
        // A lead byte that matched no range, such as 0x80 or 0xFF, leaves need at 0 and is
        // replaced on its own.
        bool valid = need > 0;
        for (size_t k = 0; valid && k < need; ++k) {
            if (i + taken >= length) {
                valid = false;
                break;
            }
            uint8_t next = bytes[i + taken];
            uint8_t lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xBF;
            // The offending byte is not counted in taken, so it is read again as a new lead: E2 82
            // 41 gives one U+FFFD and then 'A'.
            if (next < lo || next > hi) {
                valid = false;
                break;
            }
            ++taken;
        }
        if (valid) out.append(reinterpret_cast<const char*>(bytes + i), taken);
        else out.append(kReplacement, 3);
        // taken is at least 1, so the loop moves on even after an invalid byte.
        i += taken;
    }
}

void DataRowReader::Need(size_t bytes, const char* column, const char* what) const {
    // Comparing sizes avoids forming a pointer beyond the end of the row when a length is huge.
    if (Remaining() < bytes)
        throw DataRowParseError(fmt::format("column '{}' ({}) needs {} bytes, {} left in the row", column, what,
                                            bytes, Remaining()));
}

int32_t DataRowReader::ReadInt(const char* column) {
    Need(4, column, "int");
    uint32_t raw = LoadLittleEndian32(cursor_);
    cursor_ += 4;
    return static_cast<int32_t>(raw);
}

float DataRowReader::ReadFloat(const char* column) {
    Need(4, column, "float");
    uint32_t raw = LoadLittleEndian32(cursor_);
    cursor_ += 4;
    return std::bit_cast<float>(raw);
}

bool DataRowReader::ReadBool(const char* column) {
    Need(1, column, "bool");
    return *cursor_++ != 0;
}

uint32_t DataRowReader::ReadStringLength(const char* column) {
    uint32_t value = 0;
    // Each byte adds seven bits, lowest first, and a set top bit means another follows: AC 02
    // gives 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        Need(1, column, "string length");
        uint8_t byte = *cursor_++;
        value |= uint32_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80)) {
            // The fifth byte carries bits 28 to 34; the length must stay below 2^31.
            if (shift == 28 && byte > 0x07)
                throw DataRowParseError(fmt::format("column '{}' (string) has a negative length", column));
            return value;
        }
    }
    // Reached when the fifth byte still has its top bit set.
    throw DataRowParseError(fmt::format("column '{}' (string) has a length prefix longer than 5 bytes", column));
}

std::string DataRowReader::ReadString(const char* column) {
    uint32_t length = ReadStringLength(column);
    // The length counts bytes in the row, not characters. The decoded text can be longer, as one
    // invalid byte becomes three.
    Need(length, column, "string");
    std::string text;
    AppendUtf8Lossy(cursor_, length, text);
    cursor_ += length;
    return text;
}

size_t DataRowReader::ReadCount(size_t elementBytes, const char* column) {
    int32_t count = ReadInt(column);
    if (count <= 0) return 0;
    size_t n = static_cast<size_t>(count);
    // Dividing avoids an overflowing product, and the check comes before the caller allocates.
    // With 10 bytes left and 4-byte elements, a count of 2 passes and 3 throws.
    if (n > Remaining() / elementBytes)
        throw DataRowParseError(fmt::format("column '{}' (array) counts {} elements, {} bytes left in the row",
                                            column, count, Remaining()));
    return n;
}

// T must be four bytes wide, as both branches step through the row in fours.
template <typename T>
std::vector<T> DataRowReader::ReadNumbers(const char* column) {
    size_t n = ReadCount(4, column);
    if constexpr (std::endian::native == std::endian::little) {
        // The file's layout is the memory layout: copy the elements as they stand.
        std::vector<T> values(n);
        // An empty vector may return a null data pointer, which memcpy should not be given.
        if (n > 0) std::memcpy(values.data(), cursor_, 4 * n);
        cursor_ += 4 * n;
        return values;
    } else {
        std::vector<T> values(n);
        for (size_t i = 0; i < n; ++i, cursor_ += 4) values[i] = std::bit_cast<T>(LoadLittleEndian32(cursor_));
        return values;
    }
}

std::vector<int32_t> DataRowReader::ReadIntArray(const char* column) { return ReadNumbers<int32_t>(column); }

std::vector<float> DataRowReader::ReadFloatArray(const char* column) { return ReadNumbers<float>(column); }

std::vector<std::string> DataRowReader::ReadStringArray(const char* column) {
    // A string takes at least one byte, its length prefix, so a count above the bytes left is
    // refused before reserve runs.
    size_t n = ReadCount(1, column);
    std::vector<std::string> values;
    values.reserve(n);
    for (size_t i = 0; i < n; ++i) values.push_back(ReadString(column));
    return values;
}

} // namespace Framework
