/*
 * Owns the SDL window and renderer, feeds mouse events to the engine's input, and runs the
 * registered drawers for each frame. Open builds the object step by step; PumpEvents and Present
 * then rely on the renderer and the logical size it set.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include "platform/engine/input/Input.h"

namespace Backend {

std::unique_ptr<SdlBackend> SdlBackend::Open(int width, int height, std::string* error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->window_ = SDL_CreateWindow("Kestrune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!backend->window_) {
        if (error) *error = SDL_GetError();
        // Returning here destroys the half-built backend, whose destructor cleans up whatever
        // exists so far.
        return nullptr;
    }
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    // Software rendering is the fallback when no renderer with vertical sync can be created.
    if (!backend->renderer_) backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!backend->renderer_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // The game draws in its portrait resolution; SDL letterboxes it into the window.
    SDL_RenderSetLogicalSize(backend->renderer_, width, height);
    SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
    backend->width_ = width;
    backend->height_ = height;
    return backend;
}

SdlBackend::~SdlBackend() {
    // The renderer belongs to the window, so it goes first. Both may be null after a failed Open.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::PumpEvents() {
    SDL_Event e;
    // Engine screen coordinates have their origin at the bottom left.
    auto toScreen = [this](int x, int y) { return Engine::Vector2(float(x), float(height_ - y)); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        // Quitting returns at once and leaves later events in the queue.
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            // SDL numbers buttons from 1, so the left button becomes pointer 0. SDL reports
            // positions in logical coordinates, which is why flipping y with height_ also holds in
            // a resized window: with height 960, y 100 becomes 860.
            Engine::Input::PushPointerDown(e.button.button - 1, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            Engine::Input::PushPointerUp(e.button.button - 1, toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: Engine::Input::PushPointerMove(toScreen(e.motion.x, e.motion.y)); break;
        default: break;
        }
    }
    return true;
}

void SdlBackend::Present() {
    SDL_SetRenderDrawColor(renderer_, 24, 28, 38, 255);
    SDL_RenderClear(renderer_);
    for (auto& drawer : drawers_) drawer(renderer_);
    SDL_RenderPresent(renderer_);
}

} // namespace Backend
