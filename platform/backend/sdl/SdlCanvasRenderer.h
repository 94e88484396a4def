#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ui/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Backend {

class SdlBackend;
class SdlFontProvider;
class SdlWorldRenderer;

// Draws the world's render frame (SdlWorldRenderer) and over it the UI canvases with SDL_RenderGeometry, one call per batch of the draw list (a texture and a clip
// rectangle). Images come from PNG files through SDL2_image; missing art is a generated placeholder (a
// coloured tile with the image's initial).
class SdlCanvasRenderer {
public:
    explicit SdlCanvasRenderer(SDL_Renderer* renderer);
    ~SdlCanvasRenderer();
    SdlCanvasRenderer(const SdlCanvasRenderer&) = delete;
    SdlCanvasRenderer& operator=(const SdlCanvasRenderer&) = delete;

    // Installs the font provider and the per-frame drawer on the backend and sets the screen size.
    static std::shared_ptr<SdlCanvasRenderer> Install(SdlBackend& backend);

    // Draws the world, then builds the frame's UI draw list and draws it.
    void DrawFrame();
    void Draw(const Engine::UI::DrawList& list);
    // Supplies the textures of render targets by name (previews drawn by the renderer).
    void SetRenderTargetSource(std::function<SDL_Texture*(const std::string& name)> source) { renderTargets_ = std::move(source); }
    int geometryCalls() const { return geometryCalls_; }
    const SdlWorldRenderer& world() const { return *world_; }
    // The current frame's pixels as PNG (call after drawing, before presenting); false on failure.
    bool SaveScreenshot(const std::string& path);
    // The current frame's pixels, ARGB, row by row from the top; empty on failure.
    std::vector<uint32_t> ReadPixels(int& width, int& height);

private:
    SDL_Texture* TextureFor(int id);
    SDL_Texture* LoadImage(const std::string& path);
    SDL_Texture* MakePlaceholder(const std::string& name);

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlFontProvider> fonts_;
    std::unique_ptr<SdlWorldRenderer> world_;
    std::map<int, SDL_Texture*> textures_;
    std::function<SDL_Texture*(const std::string&)> renderTargets_;
    Engine::UI::DrawList list_;
    int geometryCalls_ = 0;
    int screenHeight_ = 0;
};

} // namespace Backend
