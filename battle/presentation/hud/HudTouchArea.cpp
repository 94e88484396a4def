/*
 * Passes press and release positions, stamped with the same engine clock, to the MainFightForm
 * found through the parents; the form pairs them into a swipe, and without a form the event is
 * dropped.
 */
#include "battle/presentation/hud/HudTouchArea.h"

#include "battle/presentation/hud/MainFightForm.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/UIActions.h"

namespace Kestrune {

void HudTouchArea::OnPointerDown(Engine::UI::PointerEventData& e) {
    if (auto* hud = Engine::UI::GetComponentInParent<MainFightForm>(gameObject()))
        hud->TouchDownAt(e.position, static_cast<float>(Engine::Time::time()));
}

void HudTouchArea::OnPointerUp(Engine::UI::PointerEventData& e) {
    if (auto* hud = Engine::UI::GetComponentInParent<MainFightForm>(gameObject()))
        hud->TouchUpAt(e.position, static_cast<float>(Engine::Time::time()));
}

} // namespace Kestrune
