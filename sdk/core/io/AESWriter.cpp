#include "sdk/core/io/AESWriter.h"

#include <bit>
#include <cstring>
#include <fstream>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::IO {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

AESWriter::AESWriter(const std::filesystem::path& fileName) : AesStreamBase(fileName.string()), path_(fileName) {}

AESWriter::~AESWriter() {
    try {
        Dispose();
    } catch (...) {
        Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error, DescribeCurrentException());
    }
}

int64_t AESWriter::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    if (origin == SeekOrigin::Current) base = static_cast<int64_t>(position_);
    if (origin == SeekOrigin::End) base = static_cast<int64_t>(mMemorystream.size());
    const int64_t target = base + offset;
    if (target < 0) throw AesStreamError("An attempt was made to move the position before the beginning.");
    position_ = static_cast<size_t>(target);
    return target;
}

void AESWriter::Put(const void* data, size_t size) {
    if (mClosed) throw AesStreamError("Cannot write to a closed stream.");
    if (position_ + size > mMemorystream.size()) mMemorystream.resize(position_ + size);
    if (size > 0) std::memcpy(mMemorystream.data() + position_, data, size);
    position_ += size;
}

template <typename T>
void AESWriter::PutLittleEndian(T value) {
    static_assert(std::endian::native == std::endian::little, "the stream format is little-endian");
    Put(&value, sizeof(T));
}

void AESWriter::WriteDouble(double value) { PutLittleEndian(value); }
void AESWriter::WriteFloat(float value) { PutLittleEndian(value); }
void AESWriter::WriteULong(uint64_t value) { PutLittleEndian(value); }
void AESWriter::WriteLong(int64_t value) { PutLittleEndian(value); }
void AESWriter::WriteUInt(uint32_t value) { PutLittleEndian(value); }
void AESWriter::WriteInt(int32_t value) { PutLittleEndian(value); }
void AESWriter::WriteUShort(uint16_t value) { PutLittleEndian(value); }
void AESWriter::WriteShort(int16_t value) { PutLittleEndian(value); }
void AESWriter::WriteSByte(int8_t value) { PutLittleEndian(value); }
void AESWriter::WriteByte(uint8_t value) { PutLittleEndian(value); }
void AESWriter::WriteBool(bool value) { WriteByte(value ? 1 : 0); }

void AESWriter::WriteString(std::string_view value) {
    WriteInt(static_cast<int32_t>(value.size()));
    Put(value.data(), value.size());
}

void AESWriter::WriteChar(char32_t value) {
    std::string encoded;
    AppendUtf8(encoded, value);
    Put(encoded.data(), encoded.size());
}

void AESWriter::WriteCharsWhere(std::u32string_view chars, size_t start, size_t count) {
    if (start > chars.size() || count > chars.size() - start) throw AesStreamError("character range out of bounds");
    std::string encoded;
    for (char32_t c : chars.substr(start, count)) AppendUtf8(encoded, c);
    Put(encoded.data(), encoded.size());
}

void AESWriter::WriteChars(std::u32string_view chars) { WriteCharsWhere(chars, 0, chars.size()); }

void AESWriter::WriteBytesWhere(std::span<const uint8_t> bytes, size_t start, size_t count) {
    if (start > bytes.size() || count > bytes.size() - start) throw AesStreamError("byte range out of bounds");
    Put(bytes.data() + start, count);
}

void AESWriter::WriteBytes(std::span<const uint8_t> bytes) { Put(bytes.data(), bytes.size()); }

void AESWriter::WriteDecimal(const Decimal& value) {
    WriteUInt(value.low);
    WriteUInt(value.middle);
    WriteUInt(value.high);
    WriteUInt(value.flags);
}

void AESWriter::Flush() {
    mBuffer.assign(mMemorystream.size() + SafeByteLen, 0);
    std::copy(mMemorystream.begin(), mMemorystream.end(), mBuffer.begin());
    Scramble(mBuffer, 0, mBuffer.size());
}

void AESWriter::Close() {
    if (mClosed) return;
    mClosed = true;
    Flush();
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(AesTag.data(), static_cast<std::streamsize>(AesTag.size()));
    out.write(reinterpret_cast<const char*>(mBuffer.data()), static_cast<std::streamsize>(mBuffer.size()));
    out.flush();
    if (!out) throw AesStreamError(mFileName + " could not be written.");
}

} // namespace Plovy::IO
