#pragma once

namespace Kestrune {

class BulletEntity;
class EnemyEntity;
class RoleEntity;
class BossBulletEntity;
class SceneItemEntity;

// A hero bullet hits an enemy: builds the damage record from the bullet's queries and runs the enemy's hit.
void BulletHitEnemy(EnemyEntity& enemy, BulletEntity& bullet);
// A hero bullet hits a scene item: the bullet's damage against scene items with its criticals and range.
void BulletHitSceneItem(SceneItemEntity& item, BulletEntity& bullet);
// A boss bullet hits the hero or a follower body.
void BossBulletHitRole(RoleEntity& role, BossBulletEntity& bullet);

} // namespace Kestrune
