#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sdk/core/io/AesStreamBase.h"

namespace Plovy::IO {

// Reads a scrambled file (or a plain one) and hands back little-endian values. Reads stop at the end of
// the content: reading past it fails with AesStreamError.
class AESReader : public AesStreamBase {
public:
    // Reads the whole file; a missing file fails with fileName + "Can not found.".
    explicit AESReader(const std::filesystem::path& fileName);
    explicit AESReader(std::vector<uint8_t> bytes);
    ~AESReader() override;

    // Whether the data had the header.
    bool IsEncrypt() const { return isEncrypt_; }
    // The content length, or the whole length of plain data.
    int64_t Length() const { return static_cast<int64_t>(contentLength_); }

    // The content: for a scrambled file its content bytes, for a plain file all of them.
    virtual std::vector<uint8_t> ReadAllBytes();
    virtual bool ReadBoolean();
    virtual uint8_t ReadByte();
    // Up to `count` bytes into buffer[start...]; the number read, fewer at the end of the content.
    virtual size_t Read(std::span<uint8_t> buffer, size_t start, size_t count);
    // Up to `count` bytes, fewer at the end of the content.
    virtual std::vector<uint8_t> ReadBytes(size_t count);
    virtual char32_t ReadChar();
    // Up to `count` characters, fewer at the end of the content.
    virtual std::u32string ReadChars(size_t count);
    virtual Decimal ReadDecimal();
    virtual double ReadDouble();
    virtual int16_t ReadInt16();
    virtual int32_t ReadInt32();
    virtual int64_t ReadInt64();
    virtual int8_t ReadSByte();
    virtual float ReadSingle();
    // None for the count 0, so an empty text reads back as absent.
    virtual std::optional<std::string> ReadString();
    virtual uint16_t ReadUInt16();
    virtual uint32_t ReadUInt32();
    virtual uint64_t ReadUInt64();

    void Close() override;

private:
    void SetUp();
    size_t Remaining() const { return contentEnd_ - position_; }
    void Take(void* out, size_t size);
    template <typename T>
    T TakeLittleEndian();
    char32_t DecodeChar();

    bool isEncrypt_ = false;
    size_t contentStart_ = 0;
    size_t contentEnd_ = 0;
    size_t contentLength_ = 0;
    size_t position_ = 0;
};

} // namespace Plovy::IO
