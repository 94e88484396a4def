/*
 * Copies an enemy's movement kind and AI clock from its spawn row into the record, and puts the
 * record back to its defaults for reuse.
 */
#include "battle/entities/roles/EnemyData.h"

#include "data/tables/DataTables.h"

namespace Kestrune {

void EnemyData::AfterInitData() {
    // Without both rows, aiType and toNextAITime keep their values.
    if (!m_WaveTable || !m_RoleSpwanTable) return;
    aiType = m_RoleSpwanTable->AIType();
    toNextAITime = m_RoleSpwanTable->ToNextAITime();
}

void EnemyData::Clear() {
    BaseRoleData::Clear();
    m_WaveTable = nullptr;
    m_RoleSpwanTable = nullptr;
    enemyGroupId = 0;
    aiType = 0;
    toNextAITime = 0.0f;
    isMoveFar = false;
    toHeroDis = 0.0f;
    beAttractEntityId = 0;
    fatherEntityId = 0;
    isDoubleDrop = false;
}

} // namespace Kestrune
