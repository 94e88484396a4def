#include "battle/bullets/moves/MoveFactory.h"

#include <array>

#include "battle/bullets/moves/ArcMoves.h"
#include "battle/bullets/moves/ChainLightMove.h"
#include "battle/bullets/moves/OrbitMoves.h"
#include "battle/bullets/moves/StraightMoves.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

std::unique_ptr<BaseMove> MakeMove(int bulletType, Engine::Transform& tsf) {
    switch (bulletType) {
    case 1: return std::make_unique<StraightMove>(tsf);
    case 2: return std::make_unique<StraightBackMove>(tsf);
    case 3: return std::make_unique<ChainLightMove>(tsf);
    case 4:
    case 6: return std::make_unique<NoneMove>(tsf);
    case 5: return std::make_unique<SurroundBackMove>(tsf);
    case 7: return std::make_unique<SynchronizeMove>(tsf);
    case 8: return std::make_unique<ParabolaFallMove>(tsf);
    case 9: return std::make_unique<StraightSprintMove>(tsf);
    case 10: return std::make_unique<StraightSprintBezierMove>(tsf);
    case 11: return std::make_unique<SyncRotateMultiMove>(tsf);
    case 12: return std::make_unique<ParabolaPhysicalMove>(tsf);
    default: return nullptr;
    }
}

std::string_view MoveKindName(int bulletType) {
    static constexpr std::array<std::string_view, 13> kNames{
        "none",   "straight", "boomerang", "chain",  "still",       "orbit",  "still",
        "follow", "arc",      "sprint",    "curveSprint", "spin", "aimedArc"};
    return bulletType >= 1 && bulletType <= 12 ? kNames[static_cast<size_t>(bulletType)] : kNames[0];
}

} // namespace Kestrune
