/*
 * Looks up the icon's image on request and reads the two motion curves from JSON properties.
 */
#include "app/widgets/FlyBarItem.h"

#include <nlohmann/json.hpp>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace Kestrune {

Engine::UI::Image* FlyBarItem::image() const { return gameObject()->GetComponentInChildren<Engine::UI::Image>(true); }

void FlyBarItem::ApplyProperties(const nlohmann::json& properties) {
    // A curve whose key is absent keeps its value, by default the keys (0, 0) and (1, 1).
    if (auto it = properties.find("outCurve"); it != properties.end()) Engine::AnimationCurve::FromJson(*it, outCurve);
    if (auto it = properties.find("fllyCurve"); it != properties.end()) Engine::AnimationCurve::FromJson(*it, fllyCurve);
}

} // namespace Kestrune
