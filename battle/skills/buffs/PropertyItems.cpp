/*
 * Turns buff parameters into changes of a role's values. RolePropertyItem writes straight to the
 * role and takes its lasting changes back at the end; the other items keep numbers of their own,
 * which LogicBegin seeds and, for many, a Refresh or Recalculate method brings up to date. The
 * dynamic items mostly get theirs from a ramp over an input such as speed, health, length or a
 * count. Such a number is only as fresh as the last recalculation, so the method that fits the
 * item's type has to run before it is read.
 */
#include "battle/skills/buffs/PropertyItems.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/buffs/BuffServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"
#include "common/events/HeroEvents.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

void FireHealthEvent(const BaseRoleData& data) {
    if (Game::Event) Game::Event->Fire(nullptr, HeroHpChangeEventArgs::Create(data.GetCurrentHpRatio(), false, 0));
}

// The handler is bound to the item pointer, so begin and end must pair up on the same item; a
// handler left behind could outlive it.
template <typename T>
void SubscribeJoystick(T* item) {
    if (Game::Event)
        Game::Event->SafeSubscribe(JoystickEventArgs::EventId(), Framework::EventHandler::Bind<&T::OnJoystick>(item));
}

template <typename T>
void UnsubscribeJoystick(T* item) {
    if (Game::Event)
        Game::Event->SafeUnsubscribe(JoystickEventArgs::EventId(), Framework::EventHandler::Bind<&T::OnJoystick>(item));
}

// Ids without a table row are dropped, so the size counts rows found, not slots. An absent service
// or table gives an empty list.
std::vector<const DataTable_SkillGroup*> OwnerGroups(BaseRoleEntity& role) {
    std::vector<const DataTable_SkillGroup*> groups;
    if (!Buffs().skillGroupIds || !Game::DataTable) return groups;
    const auto* table = Game::DataTable->GetDataTable<DataTable_SkillGroup>();
    for (int id : Buffs().skillGroupIds(role))
        if (const DataTable_SkillGroup* row = table ? table->GetDataRow(id) : nullptr) groups.push_back(row);
    return groups;
}

} // namespace

void RolePropertyItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    BaseRoleData* data = Data();
    if (!data) return;
    switch (PropertyID) {
    case 1: {
        // Taken before the maximum changes; read afterwards, the ratio would be measured against
        // the new maximum.
        const float ratio = data->GetCurrentHpRatio();
        if (buffStatus == 1) data->SetMaxHpFixed(data->m_MaxHpFixed + PropertyValue);
        else data->SetMaxHpFixedOver(data->m_MaxHpFixedOver + PropertyValue);
        data->RefreshCurrentHp(ratio);
        break;
    }
    // The scale at begin is the base for every later tick; multiplying the live scale would
    // compound.
    case 8: PropertyOld = role->transform()->localScale(); break;
    case 10:
        data->SetCurrentHp(PropertyValue);
        if (data->CurrentHp() <= 0.0f) role->Dead(nullptr, true);
        break;
    case 11: {
        // With a second int parameter of 2 the value is a percentage of maximum health: -10 at a
        // maximum of 200 becomes a loss of 20. Otherwise it is a plain amount. A heal at full
        // health is skipped, along with its text.
        const float amount = IntParam(1) == 2 ? data->MaxHp() * PropertyValue / 100.0f : PropertyValue;
        if (amount <= 0.0f) {
            role->ReduceHp(-amount, true);
        } else if (data->GetCurrentHpRatio() < 1.0f) {
            data->IncreaseHp(amount, true);
            if (Buffs().showHealText) Buffs().showHealText(amount);
        }
        break;
    }
    case 14: {
        const float ratio = data->GetCurrentHpRatio();
        data->SetRoleMaxHp(data->m_RoleMaxHp + PropertyValue / 100.0f);
        if (PropertyValue < 0.0f) data->m_CurrentHp = std::min(data->m_CurrentHp, data->MaxHp());
        else data->RefreshCurrentHp(ratio);
        FireHealthEvent(*data);
        break;
    }
    case 19: data->m_PickingRegionPrisent += PropertyValue / 100.0f; break;
    case 22: FireHealthEvent(*data); break;
    case 25: {
        const float ratio = data->GetCurrentHpRatio();
        data->SetMaxHpMultiplyingPower(data->m_MaxHpMultiplyingPower + PropertyValue / 100.0f);
        data->RefreshCurrentHp(ratio);
        FireHealthEvent(*data);
        break;
    }
    case 51:
        // A value of 30 gives the factor 0.7.
        if (Buffs().bodyScale) Buffs().bodyScale(*role, 1.0f - PropertyValue / 100.0f);
        break;
    default: break;
    }
}

void RolePropertyItem::LogicUpdate(float) {
    if (PropertyID != 8) return;
    // Grows to the full value over ScaleValueTiem: 0.5 halfway through gives 1.25 times the start
    // scale.
    const float k = currenTime <= ScaleValueTiem ? PropertyValue * currenTime / ScaleValueTiem : PropertyValue;
    Engine::Vector3 scale = PropertyOld * (1.0f + k);
    // Near the end the seconds left multiply the value instead: 0.5 with 0.2 s left gives 1.1
    // times, back to the start scale at overTime.
    if (overTime - currenTime <= ScaleLittkeValueTiem) scale = PropertyOld * (1.0f + PropertyValue * (overTime - currenTime));
    role->transform()->setLocalScale(scale);
}

// Subtracts what the begin step added, so PropertyValue must not change while the item lives.
// Properties 10 and 11 are one-time changes to health with nothing to take back.
void RolePropertyItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    BaseRoleData* data = Data();
    if (!data) return;
    switch (PropertyID) {
    case 1:
        if (buffStatus == 1) data->SetMaxHpFixed(data->m_MaxHpFixed - PropertyValue);
        else data->SetMaxHpFixedOver(data->m_MaxHpFixedOver - PropertyValue);
        // Without the bonus, current health may exceed the maximum: 180 against a new maximum of
        // 150 is cut to 150.
        data->m_CurrentHp = std::min(data->m_CurrentHp, data->MaxHp());
        break;
    case 8: role->transform()->setLocalScale(PropertyOld); break;
    case 14:
        data->SetRoleMaxHp(data->m_RoleMaxHp - PropertyValue / 100.0f);
        FireHealthEvent(*data);
        break;
    case 19: data->m_PickingRegionPrisent -= PropertyValue / 100.0f; break;
    case 22: FireHealthEvent(*data); break;
    case 25:
        data->SetMaxHpMultiplyingPower(data->m_MaxHpMultiplyingPower - PropertyValue / 100.0f);
        FireHealthEvent(*data);
        break;
    case 51:
        if (Buffs().bodyScale) Buffs().bodyScale(*role, 1.0f);
        break;
    default: break;
    }
}

void WeaponPropertyItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    PropertyID = IntParam(0);
    if (type >= 1 && type <= 3) GunGroupType = static_cast<int>(ConditionParam(0));
    if (type == 2) TrigerNum = static_cast<int>(ConditionParam(1));
    // Refresh overwrites PropertyValue, with 0 when the condition fails, so the table value is
    // kept apart for when it holds again.
    if (type == 2 || type == 3) OldPropertyValue = FloatParam(0);
    Refresh();
}

// Counts the owner's groups afresh, so it has to run again when they change. With weapon types 2,
// 2 and 5, GunGroupType 2 and a table value of 10, type 1 gives 20; type 2 gives 10 for a
// TrigerNum of 2 and 0 for 3; type 3 gives 0, because one group differs.
void WeaponPropertyItem::Refresh() {
    const auto groups = OwnerGroups(*role);
    const auto ofType = static_cast<int>(std::count_if(
        groups.begin(), groups.end(), [&](const DataTable_SkillGroup* g) { return g->WeaponType() == GunGroupType; }));
    switch (type) {
    case 1: PropertyValue = FloatParam(0) * static_cast<float>(ofType); break;
    case 2: PropertyValue = ofType < TrigerNum ? 0.0f : OldPropertyValue; break;
    case 3: PropertyValue = ofType == static_cast<int>(groups.size()) ? OldPropertyValue : 0.0f; break;
    case 4: {
        const auto mutated = std::count_if(groups.begin(), groups.end(),
                                           [](const DataTable_SkillGroup* g) { return g->IsMutation(); });
        PropertyValue = FloatParam(0) * static_cast<float>(mutated);
        break;
    }
    default: break;
    }
}

void LevelMoreItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    ChangeProptyType = IntParam(0);
    CurretnPropty = CurretnBasePropty = FloatParam(0);
}

// Multiplies the untouched base, so repeated calls do not compound: base 5 at level 4 gives 20.
// With no level service the result is 0.
void LevelMoreItem::RefreshDataLevel() {
    const int level = Buffs().currentLevel ? Buffs().currentLevel() : 0;
    CurretnPropty = CurretnBasePropty * static_cast<float>(level);
}

void StillStandItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    m_standTime = ConditionParam(0);
    m_currentTime = 0.0f;
    isOk = false;
    ChangeProptyType = IntParam(0);
    CurretnPropty = FloatParam(0);
    SubscribeJoystick(this);
}

void StillStandItem::LogicUpdate(float dt) {
    m_currentTime += dt;
    // Strictly greater: with a stand time of 2, exactly 2 s is not enough.
    isOk = m_currentTime > m_standTime;
}

void StillStandItem::LogicEnd() {
    UnsubscribeJoystick(this);
    RoleStatesItem::LogicEnd();
}

void FixByTypeItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    ChangeProptyType = IntParam(0);
    CurretnPropty = FloatParam(0);
    DamagType = static_cast<int>(ConditionParam(0));
}

void MinMaxItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    m_Minange = FloatParam(0);
    m_Maxange = FloatParam(1);
}

// Rises from 0 at b to m at h and stays there; b has to lie below h. With b 100, h 200 and m 50,
// an x of 150 gives 25.
float DynamicItem::RisingRamp(float x) const {
    const float h = ChangePropty, b = ChangeProptyDefine, m = DynamicChangeUpperLimit;
    if (x > h) return m;
    if (x < b) return 0.0f;
    return (x - b) * m / (h - b);
}

// Gives m below h and falls to 0 at b, so here h has to lie below b. With h 20, b 100 and m 40, an
// x of 60 gives 20.
float DynamicItem::FallingRamp(float x) const {
    const float h = ChangePropty, b = ChangeProptyDefine, m = DynamicChangeUpperLimit;
    if (x < h) return m;
    if (x > b) return 0.0f;
    return (b - x) * m / (b - h);
}

float DynamicItem::OwnerSpeed() const {
    const RoleStates* list = RoleStates::Of(role);
    const BaseRoleData* data = Data();
    if (!list || !data) return 0.0f;
    const float sum = data->GetSpeed(0.0f) + list->GetRolePropertyValues(6, 2) + list->GetRolePropertyValues(6, 1);
    if (Buffs().isTrailingBody && Buffs().isTrailingBody(*role)) return sum;
    // Property(29) is a percentage on the whole sum: 5 with 20 gives 6. A trailing body has
    // already returned without it.
    return sum * (1.0f + Property(29) / 100.0f);
}

bool DynamicItem::OwnerMoves() const {
    const BaseRoleData* data = Data();
    return data && data->MoveDirSpeed.sqrMagnitude() > 0.0f;
}

float DynamicItem::HpPercent() const {
    const BaseRoleData* data = Data();
    return data && data->MaxHp() > 0.0f ? data->GetCurrentHpRatio() * 100.0f : 0.0f;
}

// Loads m and b from the trigger parameters and h from the first float. Types 3 and 11 use that
// float as a flat result, so with the flag set their other two fields stay untouched.
// DynamicChangeType must be set before this call.
void DynamicItem::ReadRamp(bool skipForTypes3And11) {
    if (!skipForTypes3And11 || (DynamicChangeType != 3 && DynamicChangeType != 11)) {
        DynamicChangeUpperLimit = TriggerParam(0);
        ChangeProptyDefine = TriggerParam(1);
    }
    ChangePropty = FloatParam(0);
}

void DynamicChangeDaItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    DynamicChangeType = static_cast<int>(ConditionParam(0));
    ChangeProptyType = IntParam(0);
    ReadRamp(false);
}

void DynamicChangeDaItem::Recalculate() {
    if (DynamicChangeType != 1) return;
    const float s = Property(20);
    // Here the limit bounds the input and ChangePropty is the full result: with 100 and 30, an s
    // of 50 gives 15.
    CurretnPropty = s > DynamicChangeUpperLimit ? ChangePropty : s / DynamicChangeUpperLimit * ChangePropty;
}

void DynamicSwitchDaItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    GunType = static_cast<int>(ConditionParam(0));
    DynamicChangeType = Trigger(0);
    ChangeProptyType = IntParam(0);
    ReadRamp(true);
}

void DynamicSwitchDaItem::Recalculate(int count) {
    switch (DynamicChangeType) {
    case 1: CurretnPropty = RisingRamp(static_cast<float>(count)); break;
    case 2:
    case 8: CurretnPropty = RisingRamp(Property(24)); break;
    case 3: CurretnPropty = ChangePropty; break;
    case 6: CurretnPropty = RisingRamp(OwnerSpeed()); break;
    case 7: CurretnPropty = RisingRamp(Property(27)); break;
    case 9: CurretnPropty = RisingRamp(Property(26)); break;
    case 10: CurretnPropty = RisingRamp(Property(34)); break;
    case 11: CurretnPropty = OwnerMoves() ? ChangePropty : 0.0f; break;
    case 12: {
        const RoleStates* list = RoleStates::Of(role);
        const float every = list ? list->GetWeaponSwitchNumberEvery(5, GunType) : 0.0f;
        // The 100 makes the input a total: 30 and 10 give 140, which is compared with the ramp's
        // bounds.
        CurretnPropty = RisingRamp(Property(20) + every + 100.0f);
        break;
    }
    case 13: CurretnPropty = FallingRamp(Property(20)); break;
    case 33: CurretnPropty = RisingRamp(Property(51)); break;
    default: break;
    }
}

void DynamicSwitchDaItem::RecalculateLength(float length) {
    // Gives types not based on length a current value, with a count of 1; types 4 and 5 then use
    // the length.
    Recalculate(1);
    if (DynamicChangeType == 5) CurretnPropty = FallingRamp(length);
    else if (DynamicChangeType == 4) CurretnPropty = RisingRamp(length);
}

void DynamicWeaponDaItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    AttackType = static_cast<int>(ConditionParam(0));
    DynamicChangeType = Trigger(0);
    ChangeProptyType = IntParam(0);
    ReadRamp(false);
}

void DynamicWeaponDaItem::Recalculate(int count) {
    CurretnPropty = 0.0f;
    switch (DynamicChangeType) {
    case 1: CurretnPropty = count == 1 ? DynamicChangeUpperLimit : 0.0f; break;
    case 2: CurretnPropty = RisingRamp(Property(24)); break;
    case 3: CurretnPropty = RisingRamp(static_cast<float>(count)); break;
    // A step, not a ramp: with Property(20) at 15 and ChangePropty 10, the result is 15 until
    // Property(24) reaches 200, then 25.
    case 4: CurretnPropty = Property(20) + (Property(24) >= 200.0f ? ChangePropty : 0.0f); break;
    default: break;
    }
}

void DynamicWeaponDaItem::RecalculateLength(float length) {
    // Also wipes the result of Recalculate, so types other than 4 and 5 read 0 after this call.
    CurretnPropty = 0.0f;
    if (DynamicChangeType == 5) CurretnPropty = FallingRamp(length);
    else if (DynamicChangeType == 4) CurretnPropty = RisingRamp(length);
}

void DynamicRoleDaItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    DynamicChangeType = Trigger(0);
    ChangeProptyType = IntParam(0);
    ReadRamp(true);
    // Only type 27 measures still time, so only it subscribes; the end step tests the same type.
    if (DynamicChangeType != 27) return;
    m_currentStillTime = 0.0f;
    SubscribeJoystick(this);
}

void DynamicRoleDaItem::LogicUpdate(float dt) {
    if (DynamicChangeType == 27) m_currentStillTime += dt;
}

void DynamicRoleDaItem::LogicEnd() {
    if (DynamicChangeType == 27) UnsubscribeJoystick(this);
    RoleStatesItem::LogicEnd();
}

// Handles inputs that need no argument. Types that depend on a target, a length or an enemy count
// read 0 after this, until their own method runs.
void DynamicRoleDaItem::Recalculate() {
    CurretnPropty = 0.0f;
    switch (DynamicChangeType) {
    case 2:
    case 8: CurretnPropty = RisingRamp(Property(24)); break;
    case 3: CurretnPropty = ChangePropty; break;
    case 6: CurretnPropty = RisingRamp(OwnerSpeed()); break;
    case 7: CurretnPropty = RisingRamp(Property(27)); break;
    case 9: CurretnPropty = RisingRamp(Property(26)); break;
    case 10: CurretnPropty = RisingRamp(Property(34)); break;
    case 11: CurretnPropty = OwnerMoves() ? ChangePropty : 0.0f; break;
    case 12: CurretnPropty = RisingRamp(Property(20) + 100.0f); break;
    case 13: CurretnPropty = FallingRamp(Property(20)); break;
    case 16: CurretnPropty = FallingRamp(OwnerSpeed()); break;
    case 17: CurretnPropty = RisingRamp(Property(14)); break;
    case 18: CurretnPropty = RisingRamp(Property(19) + 100.0f); break;
    case 19: CurretnPropty = RisingRamp(static_cast<float>(Buffs().expItemCount ? Buffs().expItemCount() : 0)); break;
    case 22: CurretnPropty = FallingRamp(HpPercent()); break;
    case 23: CurretnPropty = RisingRamp(HpPercent()); break;
    case 27: CurretnPropty = RisingRamp(m_currentStillTime); break;
    case 30: CurretnPropty = FallingRamp(Property(27)); break;
    case 31: CurretnPropty = FallingRamp(Property(14)); break;
    default: break;
    }
}

// Resets before testing the type, so an item of another type reads 0 afterwards, even if
// Recalculate had just set it. RecalculateTargetSpeed does the same.
void DynamicRoleDaItem::RecalculateMonsterNumber(int n) {
    CurretnPropty = 0.0f;
    if (DynamicChangeType == 14) CurretnPropty = FallingRamp(static_cast<float>(n));
    else if (DynamicChangeType == 15) CurretnPropty = RisingRamp(static_cast<float>(n));
}

void DynamicRoleDaItem::RecalculateTargetSpeed(float v) {
    CurretnPropty = 0.0f;
    if (DynamicChangeType == 21) CurretnPropty = FallingRamp(v);
    else if (DynamicChangeType == 20) CurretnPropty = RisingRamp(v);
}

// This method and the two below leave the values of other types alone, so they can follow
// Recalculate without losing its result.
void DynamicRoleDaItem::RecalculateTargetHp(float h) {
    if (DynamicChangeType == 24) CurretnPropty = FallingRamp(h);
    else if (DynamicChangeType == 25) CurretnPropty = RisingRamp(h);
}

void DynamicRoleDaItem::RecalculateLength(float len) {
    if (DynamicChangeType == 4 || DynamicChangeType == 29) CurretnPropty = RisingRamp(len);
    else if (DynamicChangeType == 5 || DynamicChangeType == 26) CurretnPropty = FallingRamp(len);
}

void DynamicRoleDaItem::RecalculateBulletFlyLength(float len) {
    if (DynamicChangeType == 28) CurretnPropty = RisingRamp(len);
}

} // namespace Kestrune
