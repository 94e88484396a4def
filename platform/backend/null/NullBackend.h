#pragma once

#include <cstdint>

#include "platform/engine/render/RenderQueue.h"
#include "platform/engine/runtime/Backend.h"

namespace Backend {

// Headless backend: no window, no input of its own; frames are counted, and so is what they would draw.
class NullBackend final : public Engine::Backend {
public:
    explicit NullBackend(int width = 540, int height = 960) : width_(width), height_(height) {}

    bool headless() const override { return true; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    bool PumpEvents() override { return true; }
    void Present() override;
    std::string name() const override { return "null"; }
    int64_t framesPresented() const { return framesPresented_; }
    // Draw items, batches and instances of the last presented frame, and summed over all frames.
    const Engine::Render::DrawCounts& lastFrameDraws() const { return lastFrame_; }
    const Engine::Render::DrawCounts& totalDraws() const { return total_; }
    // Frames that drew at least one item or instance.
    int64_t framesWithDraws() const { return framesWithDraws_; }

private:
    int width_;
    int height_;
    int64_t framesPresented_ = 0;
    int64_t framesWithDraws_ = 0;
    Engine::Render::DrawCounts lastFrame_;
    Engine::Render::DrawCounts total_;
};

} // namespace Backend
