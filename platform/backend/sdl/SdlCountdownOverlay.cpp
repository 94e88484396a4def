/*
 * Paints a dimmed screen, a progress bar and a close box straight onto the renderer, and tests
 * pointers against that same box. Draw and HitsCloseBox both derive the box from kCloseBoxSize and
 * kMargin, so the two must change together.
 */
#include "platform/backend/sdl/SdlCountdownOverlay.h"

#include <algorithm>

#include <SDL.h>

namespace Backend {

void CountdownOverlay::Draw(SDL_Renderer* renderer, int width, int height, float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    SDL_SetRenderDrawColor(renderer, 8, 10, 16, 235);
    SDL_Rect screen{0, 0, width, height};
    SDL_RenderFillRect(renderer, &screen);

    // The bar spans the middle three quarters: at 540 by 960 it starts at x 67, y 468 and is 405
    // wide, of which a fraction of 0.5 fills 202.
    SDL_Rect track{width / 8, height / 2 - 12, width * 3 / 4, 24};
    SDL_SetRenderDrawColor(renderer, 60, 64, 80, 255);
    SDL_RenderFillRect(renderer, &track);
    SDL_Rect done{track.x, track.y, static_cast<int>(track.w * fraction), track.h};
    SDL_SetRenderDrawColor(renderer, 250, 200, 60, 255);
    SDL_RenderFillRect(renderer, &done);

    SDL_Rect close{width - kCloseBoxSize - kMargin, kMargin, kCloseBoxSize, kCloseBoxSize};
    SDL_SetRenderDrawColor(renderer, 200, 70, 70, 255);
    SDL_RenderFillRect(renderer, &close);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderDrawLine(renderer, close.x + 12, close.y + 12, close.x + close.w - 12, close.y + close.h - 12);
    SDL_RenderDrawLine(renderer, close.x + close.w - 12, close.y + 12, close.x + 12, close.y + close.h - 12);
}

bool CountdownOverlay::HitsCloseBox(int width, int height, float x, float y) {
    float top = static_cast<float>(height - y); // SDL rows grow downwards
    // At 540 by 960 the box covers x 476 to 524 and rows 16 to 64, which is y 896 to 944 in engine
    // coordinates. Edges count as hits.
    float left = static_cast<float>(width - kCloseBoxSize - kMargin);
    return x >= left && x <= left + kCloseBoxSize && top >= kMargin && top <= kMargin + kCloseBoxSize;
}

} // namespace Backend
