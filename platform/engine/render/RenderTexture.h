#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {

// Texels x0..x1 by y0..y1 (inclusive); empty when x1 < x0.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0 || y1 < y0; }
};

// A texture a camera draws into, or one painted in software (decal textures); a UI RawImage or a material
// shows it through `textureId()`.
class RenderTexture {
public:
    // An empty name gets a unique one.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 24, std::string name = {});
    // The live texture of that name; null when there is none (the drawing backend finds painted pixels so).
    static std::shared_ptr<RenderTexture> Find(std::string_view name);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }
    // The id of the shared texture table (what UI images draw).
    int textureId() const { return textureId_; }
    int antiAliasing = 1;
    bool useMipMap = false;
    bool useDynamicScale = false;

    // Pixels painted in software: RGBA, rows from v = 0 (the bottom) up; empty until first edited.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The pixels to paint into, all white when first asked for; report what changed with MarkPainted.
    std::vector<uint8_t>& EditPixels();
    void MarkPainted(PixelRect rect);
    // The texels painted since the last call, for the backend's upload; empty when nothing changed.
    PixelRect TakePainted();

private:
    RenderTexture() = default;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 24;
    int textureId_ = 0;
    std::vector<uint8_t> pixels_;
    PixelRect painted_;
};

} // namespace Engine::Render
