#pragma once

#include <nlohmann/json.hpp>

namespace Kestrune {

// Plugs the battle entities into the program: their logic classes by entity kind, their components for the
// object templates and the hooks between roles, pickups and gems.
void InstallBattleEntities();
void UninstallBattleEntities();
// {"<group>": {"shown": n, "hidden": n}, ...} over the run.
nlohmann::ordered_json BattleEntitiesSummary();
// {"dealt": n, "taken": n, "crits": n, "blocks": n} over the run.
nlohmann::ordered_json BattleDamageSummary();
// {"gems": n, "experience": n, "items": {"<item type>": n, ...}} collected over the run.
nlohmann::ordered_json BattlePickupsSummary();

} // namespace Kestrune
