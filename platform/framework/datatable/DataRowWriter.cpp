#include "platform/framework/datatable/DataRowWriter.h"

#include <bit>

namespace Framework {

namespace {

void StoreLittleEndian32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 24));
}

} // namespace

void DataRowWriter::WriteInt(int32_t value) { StoreLittleEndian32(bytes_, static_cast<uint32_t>(value)); }

void DataRowWriter::WriteFloat(float value) { StoreLittleEndian32(bytes_, std::bit_cast<uint32_t>(value)); }

void DataRowWriter::WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }

void DataRowWriter::WriteStringLength(uint32_t length) {
    while (length >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(length));
}

void DataRowWriter::WriteString(std::string_view text) {
    WriteStringLength(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void DataRowWriter::WriteIntArray(std::span<const int32_t> values) {
    WriteInt(static_cast<int32_t>(values.size()));
    for (int32_t v : values) WriteInt(v);
}

void DataRowWriter::WriteFloatArray(std::span<const float> values) {
    WriteInt(static_cast<int32_t>(values.size()));
    for (float v : values) WriteFloat(v);
}

void DataRowWriter::WriteStringArray(std::span<const std::string> values) {
    WriteInt(static_cast<int32_t>(values.size()));
    for (const std::string& v : values) WriteString(v);
}

void AppendDataRow(std::vector<uint8_t>& file, std::span<const uint8_t> row) {
    StoreLittleEndian32(file, static_cast<uint32_t>(row.size()));
    file.insert(file.end(), row.begin(), row.end());
}

} // namespace Framework
