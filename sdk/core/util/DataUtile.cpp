/*
 * Converts between date-times and Unix milliseconds, and hashes text through OpenSSL. The methods
 * share no state.
 */
#include "sdk/core/util/DataUtile.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace Plovy {

int64_t DataUtile::GetTimestamp(PlovyDateTime dateTime) {
    // Drops ticks below a millisecond: 15,000 ticks give 1, and -15,000 give -1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(dateTime.time_since_epoch()).count();
}

int64_t DataUtile::GetTimestamp(int64_t millisecondsSinceYearOne) {
    return millisecondsSinceYearOne - EpochMillisecondsSinceYearOne;
}

PlovyDateTime DataUtile::NewDate(int64_t timestamp) {
    // One millisecond is 10,000 ticks, so GetTimestamp returns the same number again.
    return PlovyDateTime(std::chrono::duration_cast<PlovyTicks>(std::chrono::milliseconds(timestamp)));
}

std::string DataUtile::GetMD5(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, and always two digits per byte: 0x0A becomes "0a".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}

} // namespace Plovy
