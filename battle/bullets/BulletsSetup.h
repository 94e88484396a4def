#pragma once

#include <nlohmann/json.hpp>

namespace Engine {
class PhysicsWorld;
}

namespace Kestrune {

// Registers bullet and boss-bullet entities and their components, fills the skills' firing service, the
// enemies' skill runner and the boss bullets' hit on the hero.
void InstallBullets();
void UninstallBullets();
// Which bullet layers meet: hero bullets meet each other only through the merge layer, boss bullets pass
// through enemies.
void SetUpBulletLayers(Engine::PhysicsWorld& physics);
// The summary keys "bullets" and "enemySkills".
nlohmann::ordered_json BulletsSummary();
nlohmann::ordered_json EnemySkillsSummary();

} // namespace Kestrune
