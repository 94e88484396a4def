#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Framework {

// Cursor over the bytes of one row. Reads the column encodings of the data-table format and raises
// DataRowParseError (naming the column) when the row runs out of bytes or holds a bad length prefix.
// An array whose count is 0 or less is absent: it reads as an empty list and nothing follows its count.
class DataRowReader {
public:
    DataRowReader(const uint8_t* data, size_t length) : cursor_(data), end_(data + length) {}

    int32_t ReadInt(const char* column);
    float ReadFloat(const char* column);
    bool ReadBool(const char* column);
    std::string ReadString(const char* column);
    std::vector<int32_t> ReadIntArray(const char* column);
    std::vector<float> ReadFloatArray(const char* column);
    std::vector<std::string> ReadStringArray(const char* column);

    size_t Remaining() const { return static_cast<size_t>(end_ - cursor_); }

private:
    void Need(size_t bytes, const char* column, const char* what) const;
    uint32_t ReadStringLength(const char* column);
    // Element count of an array; 0 when absent. Checks that `elementBytes` per element can follow.
    size_t ReadCount(size_t elementBytes, const char* column);
    template <typename T>
    std::vector<T> ReadNumbers(const char* column);

    const uint8_t* cursor_;
    const uint8_t* end_;
};

// Appends `bytes` to `out` as UTF-8, each invalid sequence replaced by U+FFFD.
void AppendUtf8Lossy(const uint8_t* bytes, size_t length, std::string& out);

} // namespace Framework
