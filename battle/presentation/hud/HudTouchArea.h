#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"

namespace Kestrune {

// The HUD's swipe area: its pointer-down and pointer-up reach the HUD's swipe-to-roll.
class HudTouchArea final : public Engine::Component, public Engine::UI::IPointerDownHandler, public Engine::UI::IPointerUpHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
};

} // namespace Kestrune
