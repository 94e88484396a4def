#pragma once

#include "platform/engine/math/Vector2.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UIEvent.h"

namespace Kestrune {

// The scene's mouse-style pointer events from the primary pointer, computed once per frame: down, up,
// click (a press that never moved more than a pixel between two frames) and drags of each frame's movement.
// Also carries three battle debug switches.
class InputControl final : public Engine::Component {
public:
    static constexpr float JUDGE_DISTANCE = 1.0f;

    static InputControl* Instance() { return mInstance; }

    bool IsUpdasjkd = false;       // enemies skip their per-frame behaviour
    bool IsUpdasSpriteMna = false; // the sprite renderer skips its per-frame update
    bool IsUpdasAlive = false;     // hits on enemies show no damage numbers

    Engine::UI::UIEvent<Engine::Vector2> EVENT_MOUSE_DOWN;  // position
    Engine::UI::UIEvent<Engine::Vector2> EVENT_MOUSE_UP;    // position
    Engine::UI::UIEvent<Engine::Vector2> EVENT_MOUSE_DRAG;  // movement since the last frame
    Engine::UI::UIEvent<Engine::Vector2> EVENT_MOUSE_CLICK; // position

    InputControl();
    ~InputControl() override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void Update() override;

private:
    inline static InputControl* mInstance = nullptr;
    bool isPress = false;
    bool tempPress = false;
    bool isClick = false;
    Engine::Vector2 oldMousePosition;
    Engine::Vector2 tempMousePosition;
};

// The scene's pointer input module; `m_current`, when set, is reported as the object under the pointer by
// the next pointer query only.
class SEInputStand final : public Engine::UI::EventSystem {
public:
    Engine::ObjectRef m_current;

protected:
    Engine::UI::PointerEventData& GetMousePointerEventData() override;
};

} // namespace Kestrune
