#pragma once

#include <nlohmann/json.hpp>

namespace Kestrune {

// Registers bullet and boss-bullet entities and their components, fills the skills' firing service, the
// enemies' skill runner and the boss bullets' hit on the hero.
void InstallBullets();
void UninstallBullets();
// The summary keys "bullets" and "enemySkills".
nlohmann::ordered_json BulletsSummary();
nlohmann::ordered_json EnemySkillsSummary();

} // namespace Kestrune
