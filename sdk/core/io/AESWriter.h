#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "sdk/core/io/AesStreamBase.h"

namespace Plovy::IO {

// Collects little-endian values in memory and writes the scrambled file when closed (once). Disposing a
// writer that was never closed closes it.
class AESWriter : public AesStreamBase {
public:
    enum class SeekOrigin { Begin, Current, End };

    explicit AESWriter(const std::filesystem::path& fileName);
    ~AESWriter() override;

    // Moves the write position; returns the new position.
    virtual int64_t Seek(int64_t offset, SeekOrigin origin);
    virtual void WriteDouble(double value);
    // A 32-bit byte count, then the UTF-8 bytes; an empty text is the count 0 alone.
    virtual void WriteString(std::string_view value);
    virtual void WriteFloat(float value);
    virtual void WriteULong(uint64_t value);
    virtual void WriteLong(int64_t value);
    virtual void WriteUInt(uint32_t value);
    virtual void WriteInt(int32_t value);
    virtual void WriteUShort(uint16_t value);
    virtual void WriteShort(int16_t value);
    // The character's UTF-8 encoding.
    virtual void WriteChar(char32_t value);
    virtual void WriteCharsWhere(std::u32string_view chars, size_t start, size_t count);
    virtual void WriteChars(std::u32string_view chars);
    virtual void WriteBytesWhere(std::span<const uint8_t> bytes, size_t start, size_t count);
    virtual void WriteBytes(std::span<const uint8_t> bytes);
    virtual void WriteSByte(int8_t value);
    virtual void WriteByte(uint8_t value);
    virtual void WriteBool(bool value);
    virtual void WriteDecimal(const Decimal& value);

    // Builds the scrambled body from what was written so far, without writing the file.
    void Flush() override;
    // Writes the file: the header, then the scrambled body.
    void Close() override;

private:
    void Put(const void* data, size_t size);
    template <typename T>
    void PutLittleEndian(T value);

    std::vector<uint8_t> mMemorystream;
    size_t position_ = 0;
    std::filesystem::path path_;
};

} // namespace Plovy::IO
