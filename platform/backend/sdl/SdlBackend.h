#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/runtime/Backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Backend {

// A portrait window with a 2D renderer. Mouse input becomes the primary pointer.
class SdlBackend final : public Engine::Backend {
public:
    using Drawer = std::function<void(SDL_Renderer*)>;

    // Opens the window; nullptr (and `error`) when there is no display or SDL fails.
    static std::unique_ptr<SdlBackend> Open(int width, int height, std::string* error);
    ~SdlBackend() override;

    bool headless() const override { return false; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    bool PumpEvents() override;
    void Present() override;
    std::string name() const override { return "sdl"; }

    // Drawers run in order each frame between clear and present.
    void AddDrawer(Drawer drawer) { drawers_.push_back(std::move(drawer)); }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    SdlBackend() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<Drawer> drawers_;
};

} // namespace Backend
