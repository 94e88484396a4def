/*
 * Turns font names and code points into metrics and atlas positions for the UI. Glyph opens the
 * face through FontFor, renders the character, has Place reserve a rectangle and uploads the
 * pixels there. Faces and glyphs are cached for the provider's lifetime, failures included, so a
 * lookup does its costly work once. Drawing code later exchanges the atlas id stored in the
 * metrics for a texture through AtlasTexture.
 */
#include "platform/backend/sdl/SdlFontProvider.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Sprite.h"

namespace Backend {

namespace {

constexpr int kAtlasSize = 1024;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::shared_ptr<std::string> ReadFontBytes(std::string_view name) {
    // The family is the part before the first space, so "Foo Bold" gives "Foo"; a name without a
    // space is its own family.
    std::string family(name.substr(0, name.find(' ')));
    for (const std::string& path : {"Assets/Res/Fonts/" + family + "/" + std::string(name) + ".asset", "Builtin/" + std::string(name) + ".ttf",
                                    "Assets/Res/Fonts/" + std::string(name) + ".ttf"}) {
        Engine::LoadResult r = Engine::Resources::LoadNow(path);
        if (r.ok()) return std::make_shared<std::string>(std::move(r.bytes));
    }
    std::ifstream in(kSystemFont, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream s;
    s << in.rdbuf();
    return std::make_shared<std::string>(s.str());
}

} // namespace

SdlFontProvider::SdlFontProvider(SDL_Renderer* renderer) : renderer_(renderer) {
    // Records whether this object started SDL_ttf, so that the destructor shuts it down only in
    // that case and leaves an earlier user's session running.
    ttfStarted_ = TTF_WasInit() == 0 && TTF_Init() == 0;
    if (!ttfStarted_ && TTF_WasInit() == 0) Engine::Log::ErrorF("SDL_ttf could not start: {}", TTF_GetError());
}

SdlFontProvider::~SdlFontProvider() {
    // Fonts must close while their bytes still exist and before TTF_Quit, since SDL_ttf reads
    // glyph data from them on demand.
    for (auto& [key, face] : faces_)
        if (face.font) TTF_CloseFont(face.font);
    for (Atlas& a : atlases_) SDL_DestroyTexture(a.texture);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlFontProvider::FontFor(std::string_view name, int pixelSize) {
    auto key = std::make_pair(std::string(name), pixelSize);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.font;
    Face face;
    face.bytes = ReadFontBytes(name);
    if (face.bytes) {
        // The stream points into the string held by the face. Moving the face into the map moves
        // only the shared pointer, so that address stays valid.
        SDL_RWops* rw = SDL_RWFromConstMem(face.bytes->data(), static_cast<int>(face.bytes->size()));
        face.font = TTF_OpenFontRW(rw, 1, pixelSize);
    }
    if (!face.font) Engine::Log::ErrorF("Font '{}' could not be opened: {}", name, TTF_GetError());
    // A failed face is stored with a null font, so the error is logged once per name and size and
    // callers use their estimates.
    return faces_.emplace(std::move(key), std::move(face)).first->second.font;
}

float SdlFontProvider::Ascent(std::string_view font, int pixelSize) {
    TTF_Font* f = FontFor(font, pixelSize);
    // Without a font the metrics are estimated from the size: at 20 pixels an ascent of 16 here
    // and a line height of 24 below.
    return f ? static_cast<float>(TTF_FontAscent(f)) : 0.8f * static_cast<float>(pixelSize);
}

float SdlFontProvider::LineHeight(std::string_view font, int pixelSize) {
    TTF_Font* f = FontFor(font, pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 1.2f * static_cast<float>(pixelSize);
}

// Packs glyphs left to right in rows on the newest atlas page. Older pages are never revisited but
// stay alive, because cached glyphs still refer to them.
bool SdlFontProvider::Place(int w, int h, Atlas*& atlas, int& x, int& y) {
    if (w > kAtlasSize || h > kAtlasSize) return false;
    Atlas* a = atlases_.empty() ? nullptr : &atlases_.back();
    // A glyph that would cross the right edge opens a new row below the tallest one so far: at x
    // 1000 a width of 30 reaches 1030, past 1024. The height check has to follow, as it depends on
    // the new y.
    if (a && a->x + w > kAtlasSize) {
        a->x = 0;
        a->y += a->rowHeight + 1;
        a->rowHeight = 0;
    }
    if (!a || a->y + h > kAtlasSize) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // A new texture's contents are undefined, so it is zeroed to keep the gaps between glyphs
        // transparent.
        std::vector<uint32_t> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
        SDL_UpdateTexture(t, nullptr, clear.data(), kAtlasSize * 4);
        atlases_.push_back({Engine::UI::Textures::NewGlyphAtlas(), t});
        a = &atlases_.back();
    }
    // This points into the vector, so callers must be done with it before another Place call can
    // add a page.
    atlas = a;
    x = a->x;
    y = a->y;
    // The spare pixel stops texture filtering from picking up the neighbouring glyph.
    a->x += w + 1;
    a->rowHeight = std::max(a->rowHeight, h);
    return true;
}

Engine::UI::GlyphMetrics SdlFontProvider::Glyph(std::string_view font, int pixelSize, char32_t c) {
    auto key = std::make_tuple(std::string(font), pixelSize, c);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Engine::UI::GlyphMetrics g;
    TTF_Font* f = FontFor(font, pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (!f || TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // Characters that can't be measured still advance by half the pixel size, so the text
        // after them keeps its place.
        g.advance = 0.5f * static_cast<float>(pixelSize);
        return glyphs_.emplace(std::move(key), g).first->second;
    }
    g.advance = static_cast<float>(advance);
    // Spaces and control characters only advance and take no atlas room.
    if (c > U' ') {
        // The rendered glyph covers the font's whole line: its top sits at the ascent.
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        // The upload copies raw pixels, so the surface must first match the atlas format.
        SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        Atlas* atlas = nullptr;
        int x = 0, y = 0;
        if (surface && Place(surface->w, surface->h, atlas, x, y)) {
            SDL_Rect at{x, y, surface->w, surface->h};
            SDL_UpdateTexture(atlas->texture, &at, surface->pixels, surface->pitch);
            g.visible = true;
            g.texture = atlas->id;
            g.width = static_cast<float>(surface->w);
            g.height = static_cast<float>(surface->h);
            g.bearingX = 0;
            g.bearingY = static_cast<float>(TTF_FontAscent(f));
            // Texture coordinates are fractions of the page: a glyph at x 512 and 32 wide gets u
            // 0.5 and width 0.03125.
            g.uv = {static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize, g.width / kAtlasSize, g.height / kAtlasSize};
        }
        if (surface) SDL_FreeSurface(surface);
        if (rendered) SDL_FreeSurface(rendered);
    }
    return glyphs_.emplace(std::move(key), g).first->second;
}

SDL_Texture* SdlFontProvider::AtlasTexture(int textureId) const {
    for (const Atlas& a : atlases_)
        if (a.id == textureId) return a.texture;
    return nullptr;
}

} // namespace Backend
