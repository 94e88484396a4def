#pragma once

#include <memory>
#include <string>

namespace Engine::Render {

// A texture a camera draws into; a UI RawImage shows it through `textureId()`.
class RenderTexture {
public:
    // An empty name gets a unique one.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24, std::string name = {});

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    // The id of the shared texture table (what UI images draw).
    int textureId() const { return textureId_; }
    int antiAliasing = 1;
    bool useMipMap = false;
    bool useDynamicScale = false;

private:
    RenderTexture() = default;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 24;
    int textureId_ = 0;
};

} // namespace Engine::Render
