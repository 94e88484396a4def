#pragma once

namespace Kestrune {

// The wave controller's drops through the battle loot: a pickup wave's group at its spawn point (its pickups
// rest on the ground from the start) and a shared drop group at the enemy whose kill dropped it.
void InstallWaveDrops();
void UninstallWaveDrops();

} // namespace Kestrune
