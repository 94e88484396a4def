/*
 * Fills the shared part of an entity record for a show and resets it for reuse. InitData stores
 * the ids first, because SetEntityAssetId builds the name from them; Clear then drops the row
 * pointer and the per-show state.
 */
#include "battle/entities/data/BaseEntityData.h"

#include <charconv>

#include "battle/entities/data/Rows.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

void BaseEntityData::InitData(int entityId, EntityType entityType, int entityTypeId) {
    m_EntityId = entityId;
    m_EntityType = entityType;
    m_EntityTypeId = entityTypeId;
    m_IsReleased = false;
    AfterInitData();
}

void BaseEntityData::SetEntityAssetId(int entityAssetId) {
    m_EntityAssetId = entityAssetId;
    m_EntityTable = BattleRow<DataTable_Entity>(entityAssetId);
    // Two ints and a dash: written in place, without a format call.
    constexpr int kIntChars = 11; // "-2147483648"
    // Room for two longest ints and the dash, 2 * 11 + 1 = 23; assign takes a range, so no
    // terminator is needed.
    char name[2 * kIntChars + 1];
    char* end = std::to_chars(name, name + kIntChars, m_EntityId).ptr;
    *end++ = '-';
    end = std::to_chars(end, end + kIntChars, m_EntityTypeId).ptr;
    m_Name.assign(name, end);
    m_Scale = Engine::Vector3::one();
    // Without a row the scale stays one; a short list changes only the leading axes, so {2} gives
    // (2, 1, 1).
    if (!m_EntityTable) return;
    const auto& scale = m_EntityTable->Scale();
    if (scale.size() >= 1) m_Scale.x = scale[0];
    if (scale.size() >= 2) m_Scale.y = scale[1];
    if (scale.size() >= 3) m_Scale.z = scale[2];
}

void BaseEntityData::Clear() {
    isAddToIndicator = false;
    m_EntityTable = nullptr;
    m_Rotation = Engine::Quaternion::identity();
    m_Scale = Engine::Vector3::one();
    m_LeftTime = 0.0f;
    m_NoDieEffect = false;
    if (m_isInEndLifeTiping) {
        m_isInEndLifeTiping = false;
        m_dieTipedTime = 0.0f;
        m_dieTipCurrentAlpha = 1.0f;
    }
}

} // namespace Kestrune
