#pragma once

namespace Kestrune {

class BulletEntity;
class EnemyEntity;
class RoleEntity;
class BossBulletEntity;

// A hero bullet hits an enemy: builds the damage record from the bullet's queries and runs the enemy's hit.
void BulletHitEnemy(EnemyEntity& enemy, BulletEntity& bullet);
// A boss bullet hits the hero or a follower body.
void BossBulletHitRole(RoleEntity& role, BossBulletEntity& bullet);

} // namespace Kestrune
