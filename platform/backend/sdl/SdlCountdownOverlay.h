#pragma once

struct SDL_Renderer;

namespace Backend {

// A full-screen overlay with a progress bar and a close box in the top right corner, drawn over the frame
// (the rewarded advertisement stand-in). `fraction` is how much has played, 0 to 1.
struct CountdownOverlay {
    static constexpr int kCloseBoxSize = 48;
    static constexpr int kMargin = 16;

    static void Draw(SDL_Renderer* renderer, int width, int height, float fraction);
    // Whether a pointer at (x, y) in engine screen coordinates (origin bottom left) hits the close box.
    static bool HitsCloseBox(int width, int height, float x, float y);
};

} // namespace Backend
