#pragma once

#include <functional>
#include <map>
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
    int geometryCalls() const { return geometryCalls_; }

private:
    void DrawPass(const Engine::Render::CameraPass& pass, float targetHeight);
    void AddTriangle(const Engine::Render::CameraPass& pass, float targetHeight, const Engine::Render::WorldVertex* v[3]);
    void Submit(int texture, bool flash);
    SDL_Texture* TargetFor(const Engine::Render::RenderTexture& texture);

    SDL_Renderer* renderer_;
    TextureLookup textures_;
    std::map<std::string, SDL_Texture*> targets_;
    std::vector<SDL_Vertex> out_;
    int geometryCalls_ = 0;
};

} // namespace Backend
