#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Plovy::IO {

// A failure of the scrambled stream: a missing or truncated file, a read past the end of the content.
class AesStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 96-bit decimal as four 32-bit words; the scale is in bits 16 to 23 of `flags`, the sign in bit 31.
struct Decimal {
    uint32_t low = 0;
    uint32_t middle = 0;
    uint32_t high = 0;
    uint32_t flags = 0;
    bool operator==(const Decimal&) const = default;
};

// Base of the scrambled file writer and reader. The file is the header "tool", then the content and 100
// zero bytes XORed with a fixed repeating key. This is obfuscation against casual reading, not encryption:
// the key ships with the program, so nothing secret may be stored this way. The format is kept because
// existing files are read with it.
class AesStreamBase {
public:
    static constexpr std::string_view AesTag = "tool";
    static constexpr size_t SafeByteLen = 100;
    // The fixed key; its first 68 bytes are used in turn.
    static constexpr std::string_view ScrambleKey =
        "Kestrune/plovy-scramble:obfuscation-only_NOT-a-secret#5A;keep-format!";
    static constexpr size_t ScrambleKeyCycle = 68;

    virtual ~AesStreamBase() = default;
    AesStreamBase(const AesStreamBase&) = delete;
    AesStreamBase& operator=(const AesStreamBase&) = delete;

    virtual void Dispose();
    virtual void DisposeStream() { Close(); }
    virtual void Close() {}
    virtual void Flush() {}

    // XORs `size` bytes from `offset` with the key, starting at key byte 0; applying it twice restores them.
    static void Scramble(std::span<uint8_t> bytes, size_t offset, size_t size);
    // Rewrites a plain file in scrambled form; a file already scrambled is logged and left as it is.
    static void EnCryptFile(const std::filesystem::path& path);
    // Rewrites a scrambled file in plain form; a plain file is logged and left as it is.
    static void DeCryptFile(const std::filesystem::path& path);

protected:
    AesStreamBase() = default;
    explicit AesStreamBase(std::string fileName) : mFileName(std::move(fileName)) {}

    bool mClosed = false;
    bool mDisposed = false;
    std::string mFileName;
    std::vector<uint8_t> mBuffer;
};

} // namespace Plovy::IO
