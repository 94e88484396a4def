#pragma once

namespace Engine {

// Size of the game's screen in pixels, set by the runtime from the backend.
class Screen {
public:
    static int width() { return state().width; }
    static int height() { return state().height; }
    static void SetSize(int width, int height) {
        state().width = width > 0 ? width : 1;
        state().height = height > 0 ? height : 1;
    }

private:
    struct State {
        int width = 1080;
        int height = 1920;
    };
    static State& state() {
        static State s;
        return s;
    }
};

} // namespace Engine
