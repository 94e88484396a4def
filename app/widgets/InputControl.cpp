/*
 * Compares the primary button and pointer position with those of the last frame and turns the
 * differences into down, up, click and drag events. A press starts as a possible click, which too
 * much movement cancels in favour of drags. A separate input module can substitute the object
 * under the pointer for one query.
 */
#include "app/widgets/InputControl.h"

#include <cmath>

#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

InputControl::InputControl() {
    mInstance = this;
    // Every event starts with one empty handler, so none is ever without one.
    EVENT_MOUSE_DOWN.AddListener([](Engine::Vector2) {});
    EVENT_MOUSE_UP.AddListener([](Engine::Vector2) {});
    EVENT_MOUSE_DRAG.AddListener([](Engine::Vector2) {});
    EVENT_MOUSE_CLICK.AddListener([](Engine::Vector2) {});
}

InputControl::~InputControl() {
    // A newer instance may have taken the slot, and its registration must survive this one's
    // destruction.
    if (mInstance == this) mInstance = nullptr;
}

void InputControl::Start() {
    isPress = false;
    isClick = false;
}

void InputControl::Update() {
    tempPress = Engine::Input::GetMouseButton(0);
    tempMousePosition = Engine::Input::mousePosition();
    if (tempPress == isPress) {
        // Movement is measured from the last frame, not from the press: x going from 10 to 10.5
        // keeps the click, 10.5 to 12 ends it. That frame sends no drag; drags start with the next
        // one.
        if (isClick) {
            Engine::Vector2 d = tempMousePosition - oldMousePosition;
            if (std::fabs(d.x) > JUDGE_DISTANCE || std::fabs(d.y) > JUDGE_DISTANCE) isClick = false;
        } else if (tempPress) {
            EVENT_MOUSE_DRAG.Invoke(tempMousePosition - oldMousePosition);
        }
    } else if (tempPress) {
        isClick = true;
        EVENT_MOUSE_DOWN.Invoke(tempMousePosition);
    } else {
        EVENT_MOUSE_UP.Invoke(tempMousePosition);
        if (isClick) EVENT_MOUSE_CLICK.Invoke(tempMousePosition);
        isClick = false;
    }
    isPress = tempPress;
    oldMousePosition = tempMousePosition;
}

void InputControl::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "IsUpdasjkd", IsUpdasjkd);
    Engine::UI::Read(p, "IsUpdasSpriteMna", IsUpdasSpriteMna);
    Engine::UI::Read(p, "IsUpdasAlive", IsUpdasAlive);
}

Engine::UI::PointerEventData& SEInputStand::GetMousePointerEventData() {
    Engine::UI::PointerEventData& p = EventSystem::GetMousePointerEventData();
    if (Engine::GameObject* injected = m_current.get()) {
        p.pointerCurrentRaycast = injected;
        m_current = nullptr;
    }
    return p;
}

} // namespace Kestrune
