#include "platform/engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/ui/Sprite.h"

namespace Engine::Render {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, std::string name) {
    static std::atomic<int> created{0};
    std::shared_ptr<RenderTexture> texture(new RenderTexture());
    texture->name_ = name.empty() ? "RenderTexture#" + std::to_string(++created) : std::move(name);
    texture->width_ = std::max(1, width);
    texture->height_ = std::max(1, height);
    texture->depthBits_ = depthBits;
    texture->textureId_ = UI::Textures::ForRenderTarget(texture->name_);
    return texture;
}

} // namespace Engine::Render
