#pragma once

#include <nlohmann/json.hpp>

namespace Kestrune {

// Plugs the battle presentation into the program: the HUD and battle forms with their buttons, the damage
// numbers of enemy hits, the instanced sprite quads, the death form of the hero, and the draw counts.
void InstallBattlePresentation();
void UninstallBattlePresentation();
// Samples the draw counts of the frame just built; the run loop calls it after every frame.
void SampleBattleDraws();
// {"frames", "items", "batches", "instances" (per frame), "max": {...}, "groundMarks"} over the run.
nlohmann::ordered_json BattleDrawSummary();

} // namespace Kestrune
