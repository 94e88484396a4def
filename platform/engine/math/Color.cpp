/*
 * Reads HTML colour text into float channels, writes it back through bytes, and blends colours.
 * ParseHtml gives nullopt for text it cannot read, and a six-digit colour it accepts comes back
 * from ToHtmlRGB with the same digits in upper case.
 */
#include "platform/engine/math/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping first keeps the cast in range; halves round up, so 0.5 gives 127.5, then 128, written
// "80".
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::string Hex(uint8_t v) {
    static const char* digits = "0123456789ABCDEF";
    return {digits[v >> 4], digits[v & 15]};
}

} // namespace

Color Color::Lerp(Color x, Color y, float t) {
    // A t outside 0 to 1 is held at the nearer end, so the blend never overshoots.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

std::optional<Color> Color::ParseHtml(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string name(text);
        // Names match in any letter case; tolower needs the unsigned char, as a negative char
        // would be out of its domain.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name == "red") return red();
        if (name == "green") return Color(0, 1, 0, 1);
        if (name == "blue") return Color(0, 0, 1, 1);
        if (name == "white") return white();
        if (name == "black") return black();
        // Pure yellow, unlike the constant yellow(), whose green is about 0.92.
        if (name == "yellow") return Color(1, 1, 0, 1);
        if (name == "cyan") return Color(0, 1, 1, 1);
        if (name == "magenta") return Color(1, 0, 1, 1);
        if (name == "grey" || name == "gray") return Color(0.5f, 0.5f, 0.5f, 1);
        if (name == "clear") return clear();
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Rejecting bad digits here keeps HexDigit's -1 out of the arithmetic in pair and single.
    for (char c : hex)
        if (HexDigit(c) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
    // Times 17 doubles the digit: A is 10, giving 170, the same as AA.
    auto single = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 17); };
    switch (hex.size()) {
    case 3: return FromBytes(single(0), single(1), single(2));
    case 4: return FromBytes(single(0), single(1), single(2), single(3));
    case 6: return FromBytes(pair(0), pair(2), pair(4));
    case 8: return FromBytes(pair(0), pair(2), pair(4), pair(6));
    default: return std::nullopt;
    }
}

std::string Color::ToHtmlRGB() const { return Hex(ToByte(r)) + Hex(ToByte(g)) + Hex(ToByte(b)); }
std::string Color::ToHtmlRGBA() const { return ToHtmlRGB() + Hex(ToByte(a)); }

} // namespace Engine
