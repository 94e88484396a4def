#pragma once

#include "battle/entities/data/BaseRoleData.h"

namespace Kestrune {

class BaseEntity;
class DataTable_RoleSpawn;
class DataTable_Wave;

// The pooled record of an enemy or boss: its wave and spawn rows (none for enemies no wave made: they run no
// AI), its group, movement kind and the flags of its flight and drop.
class EnemyData : public DataOf<EnemyData, BaseRoleData> {
public:
    // Sets the AI-change clock from the spawn row when a wave row is set.
    void AfterInitData();
    void Clear() override;

    const DataTable_Wave* WaveTable() const { return m_WaveTable; }
    const DataTable_RoleSpawn* RoleSpwanTable() const { return m_RoleSpwanTable; }

    const DataTable_Wave* m_WaveTable = nullptr;
    const DataTable_RoleSpawn* m_RoleSpwanTable = nullptr;
    int enemyGroupId = 0;
    int aiType = 0;
    float toNextAITime = 0.0f;
    // A fresh and a recycled record both start not moving away.
    bool isMoveFar = false;
    float toHeroDis = 0.0f;
    // The entity id of the bullet pulling the enemy in; 0 for none (the bullet may be gone by the next frame).
    int beAttractEntityId = 0;
    int fatherEntityId = 0;
    bool isDoubleDrop = false;
};

} // namespace Kestrune
