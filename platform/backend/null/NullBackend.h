#pragma once

#include <cstdint>

#include "platform/engine/runtime/Backend.h"

namespace Backend {

// Headless backend: no window, no input of its own, frames are only counted.
class NullBackend final : public Engine::Backend {
public:
    explicit NullBackend(int width = 540, int height = 960) : width_(width), height_(height) {}

    bool headless() const override { return true; }
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    bool PumpEvents() override { return true; }
    void Present() override { ++framesPresented_; }
    std::string name() const override { return "null"; }
    int64_t framesPresented() const { return framesPresented_; }

private:
    int width_;
    int height_;
    int64_t framesPresented_ = 0;
};

} // namespace Backend
