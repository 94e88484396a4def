/*
 * Collects pointer events in a queue and turns them into per-frame button, position and touch
 * state. The getters read what the last BeginFrame produced, so their answers do not change when
 * events are pushed during a frame.
 */
#include "platform/engine/input/Input.h"

namespace Engine {

namespace {
// The limit matches the size of the button arrays.
bool ValidButton(int b) { return b >= 0 && b < 3; }
} // namespace

Input::State& Input::state() {
    static State s;
    return s;
}

bool Input::GetMouseButton(int button) { return ValidButton(button) && state().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && state().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && state().up[button]; }

void Input::PushPointerDown(int button, Vector2 position) {
    state().queued.push_back({PointerEvent::Down, button, position});
}
void Input::PushPointerUp(int button, Vector2 position) {
    state().queued.push_back({PointerEvent::Up, button, position});
}
void Input::PushPointerMove(Vector2 position) { state().queued.push_back({PointerEvent::Move, 0, position}); }

void Input::BeginFrame() {
    State& s = state();
    // Down and up flags last for one frame; held persists until a release.
    for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
    Vector2 previous = s.mouse;
    // An ended touch was visible for a whole frame and is dropped before new events apply.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (const PointerEvent& e : s.queued) {
        s.mouse = e.position;
        // The position is taken even from events with an unknown button.
        if (!ValidButton(e.button)) continue;
        if (e.kind == PointerEvent::Down) {
            s.held[e.button] = true;
            s.down[e.button] = true;
        } else if (e.kind == PointerEvent::Up) {
            s.held[e.button] = false;
            s.up[e.button] = true;
        }
    }
    s.queued.clear();
    // The primary pointer doubles as touch 0.
    if (s.down[0]) {
        s.touches.clear();
        s.touches.push_back({0, s.mouse, {}, TouchPhase::Began});
    } else if (!s.touches.empty()) {
        Touch& t = s.touches.front();
        // Covers all movement of the frame, since the previous position was saved before the queue
        // ran.
        t.deltaPosition = s.mouse - previous;
        t.position = s.mouse;
        t.phase = s.up[0] ? TouchPhase::Ended
                          : (t.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary);
    }
}

// Also discards queued events and turns multi-touch back on.
void Input::Reset() { state() = State{}; }

} // namespace Engine
