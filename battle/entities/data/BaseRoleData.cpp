/*
 * Prepares a role record from its table rows and then keeps its health, maximum health and speed.
 * InitData gathers the inputs and ends in ResetHp, which composes the maximum and fills the
 * current health from it. Damage goes through SetCurrentHp and so reaches the HealthChange
 * listener, while healing writes the field directly. Parsed speed bands are shared by all records
 * of the same role id until ClearSpeedTable.
 */
#include "battle/entities/data/BaseRoleData.h"

#include <cmath>

#include "app/text/NumberText.h"
#include "app/text/TextParsing.h"
#include "battle/entities/data/Rows.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"

namespace Kestrune {

const std::vector<float>* BaseRoleData::SpeedParms::GetSpeedParam(int index) const {
    auto it = speedParams.find(index);
    return it == speedParams.end() ? nullptr : &it->second;
}

void BaseRoleData::InitData(int entityId, EntityType entityType, int entityTypeId) {
    // The base call runs the AfterInitData hook, so an override runs before the role row below is
    // looked up.
    BaseEntityData::InitData(entityId, entityType, entityTypeId);
    m_RoleTable = BattleRow<DataTable_Role>(entityTypeId);
    if (!m_RoleTable) return;
    this->entityTypeId = entityTypeId;
    SetEntityAssetId(m_RoleTable->EntityId());
    m_SpeedAdd = 0.0f;
    if (entityType == EntityType::Enemy || entityType == EntityType::Boss) {
        // stageRoleID must be set before InitData: for enemies and bosses, attack and health come
        // from this row, and are 0 without it.
        stageRole = BattleRow<DataTable_StageRole>(stageRoleID);
        m_RoleAttack = stageRole ? static_cast<float>(stageRole->Atk()) : 0.0f;
        m_RoleHp = stageRole ? static_cast<float>(stageRole->Hp()) : 0.0f;
    } else {
        m_RoleAttack = static_cast<float>(m_RoleTable->Atk());
        m_RoleHp = static_cast<float>(m_RoleTable->Hp());
    }
    HitSoundType = m_RoleTable->HitSoundType();
    const auto& speeds = m_RoleTable->Speed();
    dataTable_speed = 0.0f;
    if (!speeds.empty()) {
        if (auto first = NumberText::TryParseFloat(speeds[0])) dataTable_speed = *first;
        else Engine::Log::ErrorF("Role {0}: the first Speed '{1}' is not a number", entityTypeId, speeds[0]);
    }
    m_RoleSkillAttack = 0.0f;
    m_RoleMaxHp = 0.0f;
    m_IsShowDeathEffect = true;
    recoveHp = 0.0f;
    // Parsed once per role id: later records reuse the entry, so changed Speed text is read again
    // only after ClearSpeedTable.
    if (!roleSpeedParam.contains(entityTypeId)) {
        SpeedParms parms;
        for (size_t i = 0; i < speeds.size(); ++i) {
            std::vector<float> values;
            // A part that isn't a number is dropped and the ones after it move up a place.
            for (std::string_view part : TextParsing::Split(speeds[i], '|'))
                if (auto v = NumberText::TryParseFloat(part)) values.push_back(*v);
            parms.AddParam(static_cast<int>(i), std::move(values));
        }
        roleSpeedParam.emplace(entityTypeId, std::move(parms));
    }
    LastBeHitKeys.clear();
    LastBeHitTimes.clear();
    // Last, as the maximum is built from m_RoleHp and m_RoleMaxHp set above.
    ResetHp();
}

bool BaseRoleData::IsHitCountRole() const { return m_RoleTable && m_RoleTable->CanHittedCount() >= 1; }

void BaseRoleData::RefreshMaxHp() {
    // With m_RoleHp 100, fixed 20, config ratio 0.5, fixed-over 10 and multiplying power 2, the
    // rest at defaults, this is 2 * (10 + 120 * 1.5) = 380.
    float maxHp = m_MaxHpCodePower *
                  (m_MaxHpMultiplyingPower *
                   (m_MaxHpFixedOver + (m_RoleHp + m_MaxHpFixed) * (1.0f + m_MaxHpConfigUpRatio + m_RoleMaxHp)));
    // Zero or less becomes 1, since GetCurrentHpRatio divides by the maximum.
    if (maxHp <= 0.0f) maxHp = 1.0f;
    if (m_EntityType == EntityType::Role) maxHp *= 1.0f + (heroMaxHpBonus ? heroMaxHpBonus() : 0.0f);
    m_MaxHp = maxHp;
}

void BaseRoleData::ResetHp() {
    if (IsHitCountRole()) {
        m_MaxHp = m_CurrentHp = static_cast<float>(m_RoleTable->CanHittedCount());
        return;
    }
    RefreshMaxHp();
    m_CurrentHp = m_MaxHp;
}

void BaseRoleData::ResetData() {
    m_SpeedAdd = 0.0f;
    m_RoleSkillAttack = 0.0f;
    m_RoleAttack = m_RoleTable ? static_cast<float>(m_RoleTable->Atk()) : 0.0f;
    ResetHp();
    LastBeHitKeys.clear();
    LastBeHitTimes.clear();
}

void BaseRoleData::SetCurrentHp(float hp) {
    m_CurrentHp = hp;
    if (HealthChange) HealthChange();
}

void BaseRoleData::ReduceHp(float amount, bool canConvertToOneCount) {
    if (amount <= 0.0f) return;
    // Hit-count health stays whole by rounding up: 3 - 1.5 = 1.5 becomes 2, and with the
    // conversion flag a positive amount of whatever size costs exactly one hit.
    const float next = IsHitCountRole() ? std::ceil(m_CurrentHp - (canConvertToOneCount ? 1.0f : amount))
                                        : m_CurrentHp - amount;
    SetCurrentHp(next);
    // An overkill notifies twice: 5 - 8 stores -3 first, then 0.
    if (next < 0.0f) SetCurrentHp(0.0f);
}

void BaseRoleData::IncreaseHp(float amount, bool canConvertToOneCount) {
    if (amount <= 0.0f) return;
    float next = IsHitCountRole() ? std::ceil(m_CurrentHp + (canConvertToOneCount ? 1.0f : amount))
                                  : m_CurrentHp + amount;
    if (next > m_MaxHp) next = m_MaxHp;
    m_CurrentHp = next;
}

void BaseRoleData::ReduceMaxHp(float amount) {
    if (amount < 0.0f) return;
    float next = m_MaxHp - amount;
    if (IsHitCountRole()) next = std::ceil(next);
    m_MaxHp = next < 0.0f ? 0.0f : next;
}

void BaseRoleData::IncreaseMaxHp(float amount) {
    if (amount < 0.0f) return;
    float next = m_MaxHp + amount;
    if (IsHitCountRole()) next = std::ceil(next);
    m_MaxHp = next;
    if (m_CurrentHp > m_MaxHp) m_CurrentHp = m_MaxHp;
}

float BaseRoleData::BlockRadio() const { return m_BlockRadio + (m_RoleTable ? m_RoleTable->BlockRadio() : 0.0f); }

float BaseRoleData::GetBaseSpeed(float distance) const {
    if (!m_RoleTable || m_RoleTable->Speed().empty() || !heroPresent || !heroPresent()) return 0.0f;
    auto it = roleSpeedParam.find(entityTypeId);
    if (it == roleSpeedParam.end()) return 0.0f;
    // Entries are tried in index order, a lone number matching at once and a pair meaning bound
    // and speed, with a negative bound for no limit. Given "5|2" and "-1|4", distance 3 returns 2
    // and distance 8 returns 4.
    for (const auto& [index, values] : it->second.speedParams) {
        if (values.size() == 1) return values[0];
        if (values.size() >= 2 && (values[0] < 0.0f || distance < values[0])) return values[1];
    }
    return 0.0f;
}

void BaseRoleData::Clear() {
    m_RoleTable = nullptr;
    m_MaxHpConfigUpRatio = 0.0f;
    // A reused record must not carry another role's maximum-health bonuses or health listener.
    m_MaxHpFixed = 0.0f;
    m_MaxHpFixedOver = 0.0f;
    m_MaxHpMultiplyingPower = 1.0f;
    m_MaxHpCodePower = 1.0f;
    HealthChange = nullptr;
    m_IsCameraVisible = false;
    m_HasEnteredView = false;
    m_ExitViewTime = 0.0f;
    m_notHettedTime = 0.0f;
    isAddToIndicator = false;
    ShieldRoll = false;
    ShieldCount = 0;
    ChapterCoinUp = 0.0f;
    AtkRadioByBeatback = 0.0f;
    AtkRadioByCollision = 0.0f;
    m_ScreenPos = {0, 0};
    m_BlockRadio = 0.0f;
    LastBeHitKeys.clear();
    LastBeHitTimes.clear();
    BaseEntityData::Clear();
}

} // namespace Kestrune
