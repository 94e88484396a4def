#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math/Rect.h"

namespace Engine::UI {

// One glyph at one pixel size. Distances in pixels; `bearingY` is the top of the glyph above the baseline.
struct GlyphMetrics {
    float advance = 0;
    float bearingX = 0;
    float bearingY = 0;
    float width = 0;
    float height = 0;
    int texture = 0;
    Rect uv; // in the texture, origin top left
    bool visible = false;
};

// Font metrics and glyph images. The headless one estimates metrics and draws glyphs as blocks; the SDL
// backend installs one that renders real glyphs into a cache.
class FontProvider {
public:
    virtual ~FontProvider() = default;
    virtual float Ascent(std::string_view font, int pixelSize) = 0;
    virtual float LineHeight(std::string_view font, int pixelSize) = 0;
    virtual GlyphMetrics Glyph(std::string_view font, int pixelSize, char32_t codepoint) = 0;

    static FontProvider& Current();
    // nullptr restores the headless provider.
    static void Install(std::shared_ptr<FontProvider> provider);
};

class EstimatedFontProvider final : public FontProvider {
public:
    float Ascent(std::string_view font, int pixelSize) override;
    float LineHeight(std::string_view font, int pixelSize) override;
    GlyphMetrics Glyph(std::string_view font, int pixelSize, char32_t codepoint) override;
};

// UTF-8 to code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace Engine::UI
