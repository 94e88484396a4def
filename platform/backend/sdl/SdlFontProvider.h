#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/ui/Font.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Backend {

// Real glyphs through SDL_ttf, rendered once into atlas textures (a glyph cache per font and pixel size).
// A font name is looked up as "Assets/Res/Fonts/<family>/<name>.asset", "Builtin/<name>.ttf" and
// "Assets/Res/Fonts/<name>.ttf" under the resource root, then falls back to the system's DejaVu Sans.
class SdlFontProvider final : public Engine::UI::FontProvider {
public:
    explicit SdlFontProvider(SDL_Renderer* renderer);
    ~SdlFontProvider() override;
    SdlFontProvider(const SdlFontProvider&) = delete;
    SdlFontProvider& operator=(const SdlFontProvider&) = delete;

    float Ascent(std::string_view font, int pixelSize) override;
    float LineHeight(std::string_view font, int pixelSize) override;
    Engine::UI::GlyphMetrics Glyph(std::string_view font, int pixelSize, char32_t codepoint) override;

    // The atlas texture of a glyph-atlas id, or nullptr.
    SDL_Texture* AtlasTexture(int textureId) const;
    size_t cachedGlyphCount() const { return glyphs_.size(); }

private:
    struct Face {
        std::shared_ptr<std::string> bytes; // kept alive while the font is open
        TTF_Font* font = nullptr;
    };
    struct Atlas {
        int id;
        SDL_Texture* texture;
        int x = 0, y = 0, rowHeight = 0;
    };
    TTF_Font* FontFor(std::string_view name, int pixelSize);
    bool Place(int w, int h, Atlas*& atlas, int& x, int& y);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, Face> faces_;
    std::map<std::tuple<std::string, int, char32_t>, Engine::UI::GlyphMetrics> glyphs_;
    std::vector<Atlas> atlases_;
    bool ttfStarted_ = false;
};

} // namespace Backend
