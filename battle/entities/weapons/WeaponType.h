#pragma once

namespace Kestrune {

// The kind of a weapon model: OnlyMain always takes the hand, OnlyRound never does, an ActionThrow main weapon
// is never hidden and an ActionThrow orbiting weapon fires from the role itself.
enum class WeaponType { CommonGun = 0, ColdSprint = 1, ActionThrow = 2, OnlyMain = 3, OnlyRound = 4, SummonTower = 5 };

} // namespace Kestrune
