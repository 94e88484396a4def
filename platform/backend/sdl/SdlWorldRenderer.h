#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/RenderSystem.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Backend {

// Draws the world's render frame with SDL_RenderGeometry: every camera pass projected through its camera,
// triangles clipped at the near plane, painter's order as the queue sorted it. Passes with a target texture
// draw into an SDL texture of that name (for RawImages); the others draw to the screen, under the UI.
class SdlWorldRenderer {
public:
    using TextureLookup = std::function<SDL_Texture*(int textureId)>;

    SdlWorldRenderer(SDL_Renderer* renderer, TextureLookup textures);
    ~SdlWorldRenderer();
    SdlWorldRenderer(const SdlWorldRenderer&) = delete;
    SdlWorldRenderer& operator=(const SdlWorldRenderer&) = delete;

    void Draw(const Engine::Render::RenderFrame& frame);
    // The texture a camera drew into, by render texture name; null when none drew.
    SDL_Texture* Target(const std::string& name) const;
    // The texture painted in software under that name (decal textures), its changed texels uploaded; null when
    // no live texture of the name has pixels.
    SDL_Texture* Painted(const std::string& name);
    int geometryCalls() const { return geometryCalls_; }

private:
    void DrawPass(const Engine::Render::CameraPass& pass, float targetHeight);
    void AddTriangle(const Engine::Render::CameraPass& pass, float targetHeight, const Engine::Render::WorldVertex* v[3]);
    void Submit(int texture, bool flash);
    SDL_Texture* TargetFor(const Engine::Render::RenderTexture& texture);
    void ForgetGonePaintedTextures();

    struct PaintedTexture {
        std::weak_ptr<Engine::Render::RenderTexture> source;
        SDL_Texture* texture = nullptr;
    };

    SDL_Renderer* renderer_;
    TextureLookup textures_;
    std::map<std::string, SDL_Texture*> targets_;
    std::map<std::string, PaintedTexture> painted_;
    std::vector<uint8_t> upload_;
    std::vector<SDL_Vertex> out_;
    int geometryCalls_ = 0;
};

} // namespace Backend
