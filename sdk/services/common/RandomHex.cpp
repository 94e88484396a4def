/*
 * Fills a buffer from OpenSSL's generator and writes two digits per byte, high half first: 0xA3
 * becomes "a3".
 */
#include "sdk/services/common/RandomHex.h"

#include <stdexcept>
#include <vector>

#include <openssl/rand.h>

namespace Plovy::Services {

std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    // Failure throws, so a caller never receives text made from an unfilled buffer.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) throw std::runtime_error("no random bytes");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes * 2);
    for (unsigned char byte : buffer) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0f];
    }
    return text;
}

} // namespace Plovy::Services
