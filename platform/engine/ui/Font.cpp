/*
 * Holds the process-wide font provider, with a default that derives its metrics from the pixel
 * size, and converts text between UTF-8 and code points. The slot is never empty: it starts with
 * the estimating provider, and Install puts a new one back for null. Replacing a provider releases
 * the slot's share of it, so references from Current must not be kept across Install.
 */
#include "platform/engine/ui/Font.h"

#include "platform/engine/ui/Sprite.h"

namespace Engine::UI {

namespace {

std::shared_ptr<FontProvider>& Installed() {
    static std::shared_ptr<FontProvider> provider = std::make_shared<EstimatedFontProvider>();
    return provider;
}

bool IsWide(char32_t c) { return c >= 0x2E80; }

} // namespace

FontProvider& FontProvider::Current() { return *Installed(); }

void FontProvider::Install(std::shared_ptr<FontProvider> provider) {
    Installed() = provider ? std::move(provider) : std::make_shared<EstimatedFontProvider>();
}

float EstimatedFontProvider::Ascent(std::string_view, int pixelSize) { return 0.8f * static_cast<float>(pixelSize); }

float EstimatedFontProvider::LineHeight(std::string_view, int pixelSize) { return 1.2f * static_cast<float>(pixelSize); }

GlyphMetrics EstimatedFontProvider::Glyph(std::string_view, int pixelSize, char32_t c) {
    float px = static_cast<float>(pixelSize);
    GlyphMetrics g;
    // At 20 pixels a space advances 6, a narrow letter 11 and a wide one 20; the drawn block takes
    // 90 percent of that, leaving a gap.
    g.advance = c == U' ' ? 0.3f * px : (IsWide(c) ? 1.0f : 0.55f) * px;
    g.visible = c > U' ';
    g.width = g.advance * 0.9f;
    g.height = 0.7f * px;
    g.bearingY = g.height;
    g.texture = Textures::kWhite;
    g.uv = {0, 0, 1, 1};
    return g;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra == 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
        // The mask keeps the lead byte's payload bits: 5, 4 or 3 for 1, 2 or 3 following bytes. E2
        // 82 AC starts at 2, then becomes 0x82 and 0x20AC.
        char32_t cp = ok ? (c & (0x3F >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped, so a valid character right after a broken one is still read;
        // E2 82 at the end of the text gives two U+FFFD.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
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
    return out;
}

} // namespace Engine::UI
