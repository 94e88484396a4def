#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/math/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Presses and drags widgets by path for headless runs and tests, through the real input and hit tests:
// a widget covered by another does not get the press. A path is "Name/Child/..." whose first name is
// found anywhere among the active objects. The pointer events apply at the next frame.
class UiDriver {
public:
    static GameObject* Find(std::string_view path);
    // The screen point at the centre of the object's rectangle, after a layout pass.
    static std::optional<Vector2> CenterOf(GameObject* object);

    // Down and up at the widget's centre (a click once the next frame has run). False when not found.
    static bool Click(std::string_view path);
    static bool PressDown(std::string_view path);
    static bool Release(std::string_view path);
    // Moves the held pointer by `delta` from where it is.
    static void MoveBy(Vector2 delta);
    static Vector2 pointer() { return pointer_; }

private:
    static inline Vector2 pointer_{};
};

} // namespace Engine::UI
