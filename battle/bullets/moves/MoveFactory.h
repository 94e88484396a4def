#pragma once

#include <memory>
#include <string_view>

#include "battle/bullets/moves/BaseMove.h"

namespace Kestrune {

// The move of a `BulletType` (1 to 12); none for another kind.
std::unique_ptr<BaseMove> MakeMove(int bulletType, Engine::Transform& tsf);
// The summary name of a move kind ("straight", "boomerang", ...); "none" outside 1 to 12.
std::string_view MoveKindName(int bulletType);

} // namespace Kestrune
