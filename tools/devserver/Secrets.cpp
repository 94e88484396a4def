/*
 * Makes random tokens and digests, both as lowercase hexadecimal text that can be stored and
 * compared as strings.
 */
#include "tools/devserver/Secrets.h"

#include <array>
#include <stdexcept>

#include <openssl/rand.h>
#include <openssl/sha.h>

namespace DevServer {

namespace {

// Writes the high half of each byte first: 0xa5 becomes "a5".
std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0f];
    }
    return text;
}

} // namespace

std::string RandomToken() {
    std::array<unsigned char, 32> bytes{};
    // Without this check a failure would hand out a token of zero bytes.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
    return Hex(bytes.data(), bytes.size());
}

// No salt goes in, so equal texts give equal digests and a digest can serve as a lookup key.
std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return Hex(digest.data(), digest.size());
}

} // namespace DevServer
