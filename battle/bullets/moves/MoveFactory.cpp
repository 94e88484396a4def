/*
 * Turns a bullet kind number into a move object, constructed inside storage that the caller
 * supplies, and into a short name for that kind. Only the constructor runs here, so SetParam is
 * still to be called on the result.
 */
#include "battle/bullets/moves/MoveFactory.h"

#include <array>
#include <new>

#include "battle/bullets/moves/ArcMoves.h"
#include "battle/bullets/moves/ChainLightMove.h"
#include "battle/bullets/moves/OrbitMoves.h"
#include "battle/bullets/moves/StraightMoves.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

template <class Move>
PlacedMove Build(Engine::Transform& tsf, MoveRoom& room) {
    // A new move kind that outgrows the room or its alignment stops the build here instead of
    // overrunning the bytes.
    static_assert(sizeof(Move) <= sizeof(MoveRoom) && alignof(Move) <= alignof(MoveRoom));
    // The returned pointer runs the destructor but frees no memory, so the room must outlive it.
    return PlacedMove(new (room.bytes) Move(tsf));
}

} // namespace

PlacedMove MakeMove(int bulletType, Engine::Transform& tsf, MoveRoom& room) {
    switch (bulletType) {
    case 1: return Build<StraightMove>(tsf, room);
    case 2: return Build<StraightBackMove>(tsf, room);
    case 3: return Build<ChainLightMove>(tsf, room);
    case 4:
    case 6: return Build<NoneMove>(tsf, room);
    case 5: return Build<SurroundBackMove>(tsf, room);
    case 7: return Build<SynchronizeMove>(tsf, room);
    case 8: return Build<ParabolaFallMove>(tsf, room);
    case 9: return Build<StraightSprintMove>(tsf, room);
    case 10: return Build<StraightSprintBezierMove>(tsf, room);
    case 11: return Build<SyncRotateMultiMove>(tsf, room);
    case 12: return Build<ParabolaPhysicalMove>(tsf, room);
    // An unknown kind leaves the room untouched and gives an empty pointer, which callers must
    // check for.
    default: return nullptr;
    }
}

std::string_view MoveKindName(int bulletType) {
    // Indexed by kind number, so the order must match the switch above; entry 0 serves the kinds
    // out of range.
    static constexpr std::array<std::string_view, 13> kNames{
        "none",   "straight", "boomerang", "chain",  "still",       "orbit",  "still",
        "follow", "arc",      "sprint",    "curveSprint", "spin", "aimedArc"};
    return bulletType >= 1 && bulletType <= 12 ? kNames[static_cast<size_t>(bulletType)] : kNames[0];
}

} // namespace Kestrune
