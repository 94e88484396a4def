/*
 * Makes drawable textures and keeps a process-wide table of them by name, guarded by one mutex.
 * The table holds weak pointers, so the callers of Create own the textures, and each one clears
 * its own entry as it dies. Software painting goes through EditPixels and MarkPainted, which
 * gather one dirty rectangle until TakePainted hands it over and empties it.
 */
#include "platform/engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>

#include "platform/engine/ui/Sprite.h"

namespace Engine::Render {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<RenderTexture>, std::less<>> byName;
};

// Never destroyed: textures held by other statics go away after it at exit.
Registry& Live() {
    static Registry* registry = new Registry();
    return *registry;
}

} // namespace

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, int depthBits, std::string name) {
    static std::atomic<int> created{0};
    std::shared_ptr<RenderTexture> texture(new RenderTexture());
    texture->name_ = name.empty() ? "RenderTexture#" + std::to_string(++created) : std::move(name);
    texture->width_ = std::max(1, width);
    texture->height_ = std::max(1, height);
    texture->depthBits_ = depthBits;
    texture->textureId_ = UI::Textures::ForRenderTarget(texture->name_);
    std::lock_guard lock(Live().mutex);
    // A second texture of the same name takes over the entry: Find then returns the newer one,
    // while the older lives on with its owners.
    Live().byName[texture->name_] = texture;
    return texture;
}

std::shared_ptr<RenderTexture> RenderTexture::Find(std::string_view name) {
    std::lock_guard lock(Live().mutex);
    auto it = Live().byName.find(name);
    return it != Live().byName.end() ? it->second.lock() : nullptr;
}

// No owner is left by now, so an entry still pointing at this texture reads as expired.
RenderTexture::~RenderTexture() {
    std::lock_guard lock(Live().mutex);
    // A newer texture of the same name keeps its entry.
    if (auto it = Live().byName.find(name_); it != Live().byName.end() && it->second.expired()) Live().byName.erase(it);
}

std::vector<uint8_t>& RenderTexture::EditPixels() {
    if (pixels_.empty()) {
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
        // The white fill counts as a change too, so the first upload covers the whole texture.
        MarkPainted({0, 0, width_ - 1, height_ - 1});
    }
    return pixels_;
}

void RenderTexture::MarkPainted(PixelRect rect) {
    rect = {std::max(rect.x0, 0), std::max(rect.y0, 0), std::min(rect.x1, width_ - 1), std::min(rect.y1, height_ - 1)};
    if (rect.empty()) return;
    if (painted_.empty()) {
        painted_ = rect;
        return;
    }
    // One box around both, untouched texels between them included: 0..1 by 0..1 joined with 4..5
    // by 4..5 gives 0..5 by 0..5.
    painted_ = {std::min(painted_.x0, rect.x0), std::min(painted_.y0, rect.y0), std::max(painted_.x1, rect.x1),
                std::max(painted_.y1, rect.y1)};
}

PixelRect RenderTexture::TakePainted() { return std::exchange(painted_, PixelRect{}); }

} // namespace Engine::Render
