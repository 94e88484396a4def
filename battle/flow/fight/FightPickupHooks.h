#pragma once

namespace Kestrune {

// Binds the pickups, the gems, the drops and the battle's item grant to the running fight: the pass's coins,
// keys and picked items, the gem states, the wave's drop records and shared drop, and the stage-end checks.
void InstallFightPickupHooks();
void UninstallFightPickupHooks();

} // namespace Kestrune
