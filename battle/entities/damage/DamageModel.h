#pragma once

#include "battle/entities/data/BaseEntityData.h"
#include "data/save/records/FightSaveData.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

class BaseRoleEntity;
class DataTable_SkillGroup;
class SAConfig_Hitted;

// Repel push carried by a hit.
struct RepelbackData {
    float repelMoveTime = 0.0f;
    float repelMoveSpeed = 0.0f;
};

// One hit from its producer (bullet, body contact, enemy skill effect, boss bullet, the hero's body) to the
// target's damage path. Pooled; the double strike and the over-kill reuse it inside one producer call.
struct DamageFields {
    float damage = 0.0f;
    float baseDamage = 0.0f;
    float attackCritProbability = 0.0f;
    float attackCritDamage = 0.0f;
    float attackDamageNormal = 0.0f;
    float attackDamageBoss = 0.0f;
    float RangeRadio = 1.0f;
    const RepelbackData* Repel = nullptr;
    bool subEnemySp = false;
    int bulletID = 0;
    float subEnemySpTime = 0.0f;
    float subEnemySpRadio = 0.0f;
    float Dizziness = 0.0f;
    bool AlwaysHit = false;
    // Distance from the blast's centre over half the damage range: a bullet fills it for an area blast (attack
    // type 4) only, the one hit that reads it.
    float distFromBombCenterRadio = 1.0f;
    float targetLength = 0.0f;
    int HittedConfigId = 1;
    int GunGroup = -1;
    const DataTable_SkillGroup* Data = nullptr;
    int atkCount = 0;
    int bulletCross = -1;
    int overKill = 0;
    int attackType = -1;
    float atkAddEnemyHp = 0.0f;
    float atkAddBossHp = 0.0f;
    int skillGroupId = 0;
    BaseRoleEntity* lancherRole = nullptr;
    // Unfilled, a hit on the hero counts as a boss's (enemy skill effects rely on it).
    EntityType m_OwnerEntityType = EntityType::Boss;
    int hitType = 0;
    float hitAngle = 0.0f;
    int fireEntityId = -1;
    // The config of HittedConfigId in the game's store: given by a producer that found it before, else filled in
    // by the hit that looks it up.
    const SAConfig_Hitted* hittedConfig = nullptr;
};

class DamageModel : public Framework::IReference, public DamageFields {
public:
    void Clear() override { static_cast<DamageFields&>(*this) = DamageFields(); }
};

// The hero's hits taken of one kind (1 body contact, 2 enemy bullet, 3 enemy skill effect) are the fight
// snapshot's VyxRoleHitData records.

} // namespace Kestrune
