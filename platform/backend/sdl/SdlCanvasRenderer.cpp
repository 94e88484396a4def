/*
 * Draws a frame in two layers, the world through SdlWorldRenderer and then the UI draw list as
 * clipped triangle batches. Both layers resolve texture ids through TextureFor, which keeps images
 * and placeholders in one cache but asks the font provider for glyph atlases and the world
 * renderer for render targets. Install connects the object to a backend, whose Present then calls
 * DrawFrame. The SDL renderer must outlive this object, because the destructor still releases
 * textures made with it.
 */
#include "platform/backend/sdl/SdlCanvasRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <functional>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlFontProvider.h"
#include "platform/backend/sdl/SdlWorldRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UISystem.h"

namespace Backend {

namespace {

constexpr int kPlaceholderSize = 64;
constexpr const char* kPlaceholderFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Typed text for the focused input field.
int FeedTextEntry(void*, SDL_Event* e) {
    // As an event watch this sees events when they are queued, so it takes nothing away from the
    // backend's polling loop.
    if (e->type == SDL_TEXTINPUT) {
        Engine::UI::TextEntry::PushCharacters(e->text.text);
    } else if (e->type == SDL_KEYDOWN) {
        if (e->key.keysym.sym == SDLK_BACKSPACE) Engine::UI::TextEntry::PushBackspace();
        if (e->key.keysym.sym == SDLK_RETURN || e->key.keysym.sym == SDLK_KP_ENTER) Engine::UI::TextEntry::PushSubmit();
    }
    return 0;
}

// Hashing the name gives an image the same colour each time it is made in a run, which keeps
// missing images distinguishable on screen.
SDL_Color PlaceholderColour(const std::string& name) {
    size_t h = std::hash<std::string>{}(name);
    // A saturated colour from the hue of the name.
    float hue = static_cast<float>(h % 360);
    // HSV-style conversion with chroma c, second component x and base m. Hue 90 falls in sector 1
    // with x = 0.55 * 0.5 = 0.275, giving roughly (133, 204, 63). The largest component is c + m =
    // 0.8, so the byte conversion can't overflow.
    float c = 0.55f, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = 0.25f;
    float r = 0, g = 0, b = 0;
    int sector = static_cast<int>(hue / 60.0f);
    switch (sector) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    auto byte = [m](float v) { return static_cast<Uint8>((v + m) * 255.0f); };
    return {byte(r), byte(g), byte(b), 255};
}

} // namespace

SdlCanvasRenderer::SdlCanvasRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    IMG_Init(IMG_INIT_PNG);
    fonts_ = std::make_shared<SdlFontProvider>(renderer);
    Engine::UI::FontProvider::Install(fonts_);
    // A single white texel lets untextured batches take the same path as textured ones, with the
    // vertex colour showing unchanged.
    SDL_Texture* white = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    Uint32 pixel = 0xFFFFFFFF;
    SDL_UpdateTexture(white, nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    textures_[Engine::UI::Textures::kWhite] = white;
    SDL_AddEventWatch(&FeedTextEntry, nullptr);
    // The callback captures this, so the world renderer must not outlive the canvas; the
    // destructor resets it before touching the textures.
    world_ = std::make_unique<SdlWorldRenderer>(renderer_, [this](int id) { return TextureFor(id); });
}

SdlCanvasRenderer::~SdlCanvasRenderer() {
    SDL_DelEventWatch(&FeedTextEntry, nullptr);
    world_.reset();
    for (auto& [id, t] : textures_)
        if (t) SDL_DestroyTexture(t);
    // The global provider is cleared before the local reference is dropped, so the installed
    // pointer does not keep the fonts alive past this object.
    Engine::UI::FontProvider::Install(nullptr);
    fonts_.reset();
    IMG_Quit();
}

std::shared_ptr<SdlCanvasRenderer> SdlCanvasRenderer::Install(SdlBackend& backend) {
    Engine::Screen::SetSize(backend.screenWidth(), backend.screenHeight());
    auto canvas = std::make_shared<SdlCanvasRenderer>(backend.renderer());
    std::weak_ptr<SdlCanvasRenderer> weak = canvas;
    // The backend keeps its drawers for good, so the lambda holds only a weak pointer. Once the
    // last owner releases the canvas, the drawer does nothing.
    backend.AddDrawer([weak](SDL_Renderer*) {
        if (auto c = weak.lock()) c->DrawFrame();
    });
    return canvas;
}

void SdlCanvasRenderer::DrawFrame() {
    world_->Draw(Engine::Render::RenderSystem::frame());
    Engine::UI::UISystem::BuildDrawList(list_);
    Draw(list_);
}

void SdlCanvasRenderer::Draw(const Engine::UI::DrawList& list) {
    geometryCalls_ = 0;
    if (list.batches.empty()) return;
    float height = static_cast<float>(Engine::Screen::height());
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(list.vertices.size());
    // Vertices are converted once for the whole list, flipping y from the engine's bottom-left
    // origin to SDL's top-left one. Every batch passes the full array and selects its triangles by
    // index range.
    for (const Engine::UI::UIVertex& v : list.vertices)
        vertices.push_back({{v.position.x, height - v.position.y}, {v.r, v.g, v.b, v.a}, {v.uv.x, v.uv.y}});
    for (const Engine::UI::DrawBatch& b : list.batches) {
        if (b.clipped) {
            // The top edge in SDL is the clip's yMax flipped: with height 960, a clip at y 100 and
            // 200 high starts at row 960 - 300 = 660. Adding 0.5 rounds the size to the nearest
            // pixel.
            SDL_Rect clip{static_cast<int>(b.clip.x), static_cast<int>(height - b.clip.yMax()), static_cast<int>(b.clip.width + 0.5f),
                          static_cast<int>(b.clip.height + 0.5f)};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_RenderGeometry(renderer_, TextureFor(b.texture), vertices.data(), static_cast<int>(vertices.size()),
                           list.indices.data() + b.firstIndex, b.indexCount);
        ++geometryCalls_;
    }
    // The clip rectangle is renderer state and would otherwise cut off whatever is drawn next,
    // including the next frame's world.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

std::vector<uint32_t> SdlCanvasRenderer::ReadPixels(int& width, int& height) {
    std::vector<uint32_t> pixels;
    // The buffer is sized by the real output, which can differ from the logical size in a resized
    // or high-DPI window.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return pixels;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0) pixels.clear();
    return pixels;
}

bool SdlCanvasRenderer::SaveScreenshot(const std::string& path) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = ReadPixels(width, height);
    if (pixels.empty()) return false;
    // The surface borrows the vector's memory, so pixels has to stay alive and unchanged until the
    // surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

SDL_Texture* SdlCanvasRenderer::TextureFor(int id) {
    // A cached null is returned as well, so a texture that could not be made is not attempted
    // again every frame.
    if (auto it = textures_.find(id); it != textures_.end()) return it->second;
    Engine::UI::TextureInfo info = Engine::UI::Textures::Describe(id);
    switch (info.kind) {
    // Atlases belong to the font provider. Caching them here would make the destructor destroy
    // them a second time.
    case Engine::UI::TextureKind::GlyphAtlas: return fonts_->AtlasTexture(id);
    case Engine::UI::TextureKind::RenderTarget:
        // Never cached: a camera may not have drawn into it yet, and its size may change.
        if (SDL_Texture* t = world_->Target(info.path)) return t;
        // Sources are tried in order: a camera's target, a painted texture, then the callback from
        // SetRenderTargetSource. With none of them the result is null.
        if (SDL_Texture* t = world_->Painted(info.path)) return t;
        return renderTargets_ ? renderTargets_(info.path) : nullptr;
    default: break;
    }
    SDL_Texture* texture = nullptr;
    if (info.kind == Engine::UI::TextureKind::ImageFile) texture = LoadImage(info.path);
    // Reached for images that failed to load and for other kinds without a branch above. Storing
    // the result means a missing file is looked up once, not per frame.
    if (!texture && info.kind != Engine::UI::TextureKind::White) texture = MakePlaceholder(info.path);
    textures_[id] = texture;
    return texture;
}

SDL_Texture* SdlCanvasRenderer::LoadImage(const std::string& path) {
    Engine::LoadResult file = Engine::Resources::LoadNow(path);
    if (!file.ok()) return nullptr;
    // The second argument lets SDL_image close the stream, also on failure. The stream reads from
    // file.bytes, which stays in scope until decoding is done.
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
    if (!surface) {
        Engine::Log::WarningF("Image '{}' could not be decoded: {}", path, IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SdlCanvasRenderer::MakePlaceholder(const std::string& name) {
    SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!tile) return nullptr;
    SDL_Color c = PlaceholderColour(name);
    // The whole tile is filled at half brightness, then a 58 by 58 square is painted inside it,
    // leaving a 3-pixel darker border.
    SDL_FillRect(tile, nullptr, SDL_MapRGBA(tile->format, c.r / 2, c.g / 2, c.b / 2, 255));
    SDL_Rect inner{3, 3, kPlaceholderSize - 6, kPlaceholderSize - 6};
    SDL_FillRect(tile, &inner, SDL_MapRGBA(tile->format, c.r, c.g, c.b, 255));
    std::string stem = std::filesystem::path(name).stem().string();
    if (!stem.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
        // Without this font the tile simply stays unlettered.
        if (TTF_Font* font = TTF_OpenFont(kPlaceholderFont, 36)) {
            char letter[2] = {static_cast<char>(std::toupper(static_cast<unsigned char>(stem[0]))), 0};
            if (SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, letter, SDL_Color{255, 255, 255, 255})) {
                // Centres the initial: a 24 by 42 glyph lands at (20, 11) in the 64-pixel tile.
                SDL_Rect at{(kPlaceholderSize - glyph->w) / 2, (kPlaceholderSize - glyph->h) / 2, glyph->w, glyph->h};
                SDL_BlitSurface(glyph, nullptr, tile, &at);
                SDL_FreeSurface(glyph);
            }
            TTF_CloseFont(font);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, tile);
    SDL_FreeSurface(tile);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace Backend
