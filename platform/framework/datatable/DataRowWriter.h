#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// Encodes columns in the data-table format (the inverse of DataRowReader). An empty array is written as
// count 0, which readers take as absent.
class DataRowWriter {
public:
    void WriteInt(int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteString(std::string_view text);
    void WriteIntArray(std::span<const int32_t> values);
    void WriteFloatArray(std::span<const float> values);
    void WriteStringArray(std::span<const std::string> values);
    // The unsigned LEB128 form of a string length.
    void WriteStringLength(uint32_t length);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

private:
    std::vector<uint8_t> bytes_;
};

// Appends a row to a table file: its 4-byte little-endian length, then its bytes.
void AppendDataRow(std::vector<uint8_t>& file, std::span<const uint8_t> row);

} // namespace Framework
