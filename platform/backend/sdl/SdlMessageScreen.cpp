/*
 * Runs a blocking loop that redraws a title and a wrapped message until a quit event arrives. Both
 * fonts are opened once before the loop and closed after it, while the text textures are rebuilt
 * on every redraw.
 */
#include "platform/backend/sdl/SdlMessageScreen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backend/sdl/SdlBackend.h"

namespace Backend {

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMargin = 24;

void DrawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color colour, int y, int width) {
    // A font that failed to open only leaves its text out; the background is still drawn and the
    // window can still be closed.
    if (!font || text.empty()) return;
    // Wrapping leaves a margin on both sides: a width of 800 wraps at 752.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, width - 2 * kMargin);
    if (!surface) return;
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface)) {
        SDL_Rect target{kMargin, y, surface->w, surface->h};
        SDL_RenderCopy(renderer, texture, nullptr, &target);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

} // namespace

void ShowMessageUntilClosed(SdlBackend& window, const std::string& title, const std::string& message) {
    // True only if this call initialised SDL_ttf, so the library is not shut down under a caller
    // that was already using it.
    bool started = TTF_WasInit() == 0 && TTF_Init() == 0;
    TTF_Font* titleFont = TTF_OpenFont(kFont, 28);
    TTF_Font* bodyFont = TTF_OpenFont(kFont, 18);
    int width = window.screenWidth();
    SDL_Renderer* renderer = window.renderer();
    bool open = true;
    while (open) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) open = false;
        SDL_SetRenderDrawColor(renderer, 40, 16, 20, 255);
        SDL_RenderClear(renderer);
        DrawText(renderer, titleFont, title, SDL_Color{255, 210, 120, 255}, kMargin * 3, width);
        DrawText(renderer, bodyFont, message, SDL_Color{240, 240, 240, 255}, kMargin * 6, width);
        SDL_RenderPresent(renderer);
        SDL_Delay(30);
    }
    if (bodyFont) TTF_CloseFont(bodyFont);
    if (titleFont) TTF_CloseFont(titleFont);
    if (started) TTF_Quit();
}

} // namespace Backend
