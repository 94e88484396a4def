#pragma once

namespace Kestrune {

// Kind of a battle entity; the value name is also the entity group name.
enum class EntityType {
    Unknown = 0,
    Role = 1,
    Enemy = 2,
    Boss = 3,
    Effect = 4,
    Sound = 5,
    Weapon = 6,
    Bullet = 7,
    Skill = 8,
    Pickable = 9,
    SceneItem = 10,
    ShowRole = 11,
    EnemyMuzhuang = 12,
    BossBullet = 13,
    Summons = 14,
};

} // namespace Kestrune
