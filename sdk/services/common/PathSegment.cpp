/*
 * Percent-encodes a text byte by byte, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "sdk/services/common/PathSegment.h"

#include <cctype>

namespace Plovy::Services {

std::string EscapePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    // Unsigned bytes keep isalnum's argument and the table index in range. A slash, 0x2F, becomes
    // "%2F".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0x0f];
        }
    }
    return escaped;
}

} // namespace Plovy::Services
