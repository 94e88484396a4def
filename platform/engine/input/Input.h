#pragma once

#include <vector>

#include "platform/engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Pointer state of the current frame, fed by the backend or by a script (headless runs and tests).
// Positions are in screen pixels with the origin at the bottom left, as the engine reports them.
class Input {
public:
    static Vector2 mousePosition() { return state().mouse; }
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount() { return static_cast<int>(state().touches.size()); }
    static const Touch& GetTouch(int index) { return state().touches[static_cast<size_t>(index)]; }
    static bool multiTouchEnabled() { return state().multiTouch; }
    static void setMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }

    // Feeding side. Events between two frames are applied by the next BeginFrame.
    static void PushPointerDown(int button, Vector2 position);
    static void PushPointerUp(int button, Vector2 position);
    static void PushPointerMove(Vector2 position);
    static void BeginFrame();
    static void Reset();

private:
    struct PointerEvent {
        enum Kind { Down, Up, Move } kind;
        int button;
        Vector2 position;
    };
    struct State {
        Vector2 mouse;
        bool held[3] = {false, false, false};
        bool down[3] = {false, false, false};
        bool up[3] = {false, false, false};
        bool multiTouch = true;
        std::vector<Touch> touches;
        std::vector<PointerEvent> queued;
    };
    static State& state();
};

} // namespace Engine
