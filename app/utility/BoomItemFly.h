#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Kestrune {
class FlyBarItem;
}

namespace Kestrune::AimTools {

// The template icons are cloned from: the description of the battle HUD's fly item (form 1001) and the
// transform it sits under, where clones go too.
struct FlyBarTemplate {
    nlohmann::json description;
    Engine::Transform* parent = nullptr;
};
// Asked whenever no live template is kept (its parent has gone); none while the HUD is not there.
inline std::function<std::optional<FlyBarTemplate>()> flyBarTemplate;

// Starts `number` reward icons bursting out of `startPos` and flying to `endPos` (`duringTime` takes no part)
// and returns at once; `callBack` runs once per icon as its flight ends. Without a template no icon flies and
// the callbacks run at once.
void ShowBoomItemFly(int number, const std::string& icon, Engine::Vector3 startPos, Engine::Vector3 endPos,
                     float duringTime, const std::function<void()>& callBack = {});
// An idle icon of the pool "FlyBarItem" (capacity 20) or a new clone of the template, switched on.
FlyBarItem* CreateHPBarItem();
// Resets the icon, switches it off and gives it back to the pool.
void HideHPBar(FlyBarItem* hpBarItem);
// Idle icons in the pool (tests).
int IdleFlyBarItems();

} // namespace Kestrune::AimTools
