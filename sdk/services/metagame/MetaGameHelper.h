#pragma once

#include <string>
#include <string_view>

namespace Plovy::MetaGame {

class MetaGameHelper {
public:
    // The text's UTF-8 bytes as lower-case two-digit hexadecimal, concatenated.
    static std::string GetX2String(std::string_view text) {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(text.size() * 2);
        for (unsigned char c : text) {
            hex.push_back(kDigits[c >> 4]);
            hex.push_back(kDigits[c & 0xf]);
        }
        return hex;
    }
};

} // namespace Plovy::MetaGame
