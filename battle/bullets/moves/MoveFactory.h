#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "battle/bullets/moves/BaseMove.h"
#include "platform/engine/CacheLine.h"

namespace Kestrune {

// Room for a move of any kind, built in place: a bullet keeps its move beside its own per-frame state.
struct alignas(Engine::kCacheLine) MoveRoom {
    std::byte bytes[4 * Engine::kCacheLine];
};

// Ends a move built in a room; the room stays its owner's.
struct DestroyMove {
    void operator()(BaseMove* move) const { std::destroy_at(move); }
};
using PlacedMove = std::unique_ptr<BaseMove, DestroyMove>;

// The move of a `BulletType` (1 to 12), built in the room, whose earlier move must be gone; none for another
// kind.
PlacedMove MakeMove(int bulletType, Engine::Transform& tsf, MoveRoom& room);
// The summary name of a move kind ("straight", "boomerang", ...); "none" outside 1 to 12.
std::string_view MoveKindName(int bulletType);

} // namespace Kestrune
