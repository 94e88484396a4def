#include "sdk/core/io/AESReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Plovy::IO {

namespace {

constexpr size_t kHeaderLength = AesStreamBase::AesTag.size();

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) throw AesStreamError(path.string() + "Can not found.");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AesStreamError(path.string() + "Can not found.");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

AESReader::AESReader(const std::filesystem::path& fileName) : AesStreamBase(fileName.string()) {
    mBuffer = ReadFile(fileName);
    SetUp();
}

AESReader::AESReader(std::vector<uint8_t> bytes) {
    mBuffer = std::move(bytes);
    SetUp();
}

AESReader::~AESReader() { Dispose(); }

void AESReader::SetUp() {
    const bool hasHeader = mBuffer.size() >= kHeaderLength &&
                           std::equal(AesTag.begin(), AesTag.end(), mBuffer.begin(),
                                      [](char tag, uint8_t byte) { return static_cast<uint8_t>(tag) == byte; });
    if (!hasHeader) {
        isEncrypt_ = false;
        contentStart_ = 0;
        contentLength_ = mBuffer.size();
    } else {
        if (mBuffer.size() < kHeaderLength + SafeByteLen) {
            throw AesStreamError(mFileName + " is too short for a scrambled file.");
        }
        isEncrypt_ = true;
        contentStart_ = kHeaderLength;
        contentLength_ = mBuffer.size() - kHeaderLength - SafeByteLen;
        Scramble(mBuffer, kHeaderLength, mBuffer.size() - kHeaderLength);
    }
    contentEnd_ = contentStart_ + contentLength_;
    position_ = contentStart_;
}

void AESReader::Close() {
    if (mClosed) return;
    mClosed = true;
    position_ = contentEnd_;
}

void AESReader::Take(void* out, size_t size) {
    if (mClosed) throw AesStreamError("Cannot read from a closed stream.");
    if (size > Remaining()) throw AesStreamError("Unable to read beyond the end of the stream.");
    if (size > 0) std::memcpy(out, mBuffer.data() + position_, size);
    position_ += size;
}

template <typename T>
T AESReader::TakeLittleEndian() {
    static_assert(std::endian::native == std::endian::little, "the stream format is little-endian");
    T value;
    Take(&value, sizeof(T));
    return value;
}

std::vector<uint8_t> AESReader::ReadAllBytes() {
    return std::vector<uint8_t>(mBuffer.begin() + static_cast<std::ptrdiff_t>(contentStart_),
                                mBuffer.begin() + static_cast<std::ptrdiff_t>(contentEnd_));
}

bool AESReader::ReadBoolean() { return ReadByte() != 0; }
uint8_t AESReader::ReadByte() { return TakeLittleEndian<uint8_t>(); }
int8_t AESReader::ReadSByte() { return TakeLittleEndian<int8_t>(); }
int16_t AESReader::ReadInt16() { return TakeLittleEndian<int16_t>(); }
uint16_t AESReader::ReadUInt16() { return TakeLittleEndian<uint16_t>(); }
int32_t AESReader::ReadInt32() { return TakeLittleEndian<int32_t>(); }
uint32_t AESReader::ReadUInt32() { return TakeLittleEndian<uint32_t>(); }
int64_t AESReader::ReadInt64() { return TakeLittleEndian<int64_t>(); }
uint64_t AESReader::ReadUInt64() { return TakeLittleEndian<uint64_t>(); }
float AESReader::ReadSingle() { return TakeLittleEndian<float>(); }
double AESReader::ReadDouble() { return TakeLittleEndian<double>(); }

Decimal AESReader::ReadDecimal() {
    Decimal value;
    value.low = ReadUInt32();
    value.middle = ReadUInt32();
    value.high = ReadUInt32();
    value.flags = ReadUInt32();
    return value;
}

size_t AESReader::Read(std::span<uint8_t> buffer, size_t start, size_t count) {
    if (start > buffer.size() || count > buffer.size() - start) throw AesStreamError("buffer range out of bounds");
    const size_t taken = std::min(count, mClosed ? size_t{0} : Remaining());
    Take(buffer.data() + start, taken);
    return taken;
}

std::vector<uint8_t> AESReader::ReadBytes(size_t count) {
    std::vector<uint8_t> bytes(std::min(count, mClosed ? size_t{0} : Remaining()));
    Take(bytes.data(), bytes.size());
    return bytes;
}

char32_t AESReader::DecodeChar() {
    const uint8_t lead = ReadByte();
    size_t extra = 0;
    char32_t c = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (size_t i = 0; i < extra; ++i) {
        if (Remaining() == 0 || (mBuffer[position_] & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (ReadByte() & 0x3F);
    }
    return c;
}

char32_t AESReader::ReadChar() { return DecodeChar(); }

std::u32string AESReader::ReadChars(size_t count) {
    std::u32string chars;
    while (chars.size() < count && !mClosed && Remaining() > 0) chars.push_back(DecodeChar());
    return chars;
}

std::optional<std::string> AESReader::ReadString() {
    const int32_t count = ReadInt32();
    if (count == 0) return std::nullopt;
    if (count < 0) throw AesStreamError("The text length is negative.");
    // The declared length comes from the file: checked before anything is allocated for it.
    if (mClosed) throw AesStreamError("Cannot read from a closed stream.");
    if (static_cast<size_t>(count) > Remaining()) {
        throw AesStreamError("The text length " + std::to_string(count) + " is past the end of the stream (" +
                             std::to_string(Remaining()) + " bytes left).");
    }
    std::string text(static_cast<size_t>(count), '\0');
    Take(text.data(), text.size());
    return text;
}

} // namespace Plovy::IO
