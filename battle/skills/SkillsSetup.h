#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrune {

// Lets role templates carry the skill component ("SkillExtension"), gives skill events their default
// services (enemy searches over the shown enemies, effects, sounds) and counts the hero's shots and hits.
// Until bullets are shown by the bullets code, salvos fire stand-in shots that count as shots only; until
// the fight places the hero's weapons, the hero's component takes `heroWeaponGroups` when it starts.
void InstallSkills();
void UninstallSkills();
// {skill-group id: {"shots", "hits"}}, groups in first-fired order.
nlohmann::ordered_json WeaponsSummary();

// The skill-group ids of the weapons the hero starts a pass with.
inline std::function<std::vector<int>()> heroWeaponGroups;

} // namespace Kestrune
