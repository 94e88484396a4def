/*
 * Answers questions about a role's buffs by walking its state list, picking items by kind and
 * mostly adding up their values. Each cast relies on items having been added under the kind that
 * fits their class. Dynamic items are usually recalculated with the caller's input just before
 * being read, so many const queries still write to the items. ReduceShield, ReduceDamageShieldTime
 * and TrigerGungroupOwnerDealDamage go further and spend shields or insert new buffs.
 */
#include "app/Game.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/buffs/AttackItems.h"
#include "battle/skills/buffs/ControlItems.h"
#include "battle/skills/buffs/PropertyItems.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"
#include "common/events/HeroEvents.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kShieldProperty = 22;
// Each held id adds one level in GetBossOverildLevel, so the result runs from 0 to 2.
constexpr int kOverloadBuffs[] = {910005, 910006};

} // namespace

// Only ChangeRoleProperty items carry a status of their own. The other kinds count solely under
// status 2, so a query with status 1 sees table property buffs alone.
float RoleStates::GetRolePropertyValues(int propertyID, int buffstatus) const {
    float sum = 0.0f;
    for (RoleStatesItem* item : roleStatesItems) {
        switch (item->statesEnum) {
        case StatesEnum::ChangeRoleProperty: {
            const auto& p = static_cast<const RolePropertyItem&>(*item);
            if (p.PropertyID == propertyID && p.buffStatus == buffstatus) sum += p.PropertyValue;
            break;
        }
        case StatesEnum::WeaponPropertyChange: {
            const auto& p = static_cast<const WeaponPropertyItem&>(*item);
            if (buffstatus == 2 && p.PropertyID == propertyID) sum += p.PropertyValue;
            break;
        }
        case StatesEnum::GungroupHitBuff: {
            const auto& p = static_cast<const GungroupHitBuff&>(*item);
            if (buffstatus == 2 && p.ProptyID == propertyID) sum += p.Attribute;
            break;
        }
        case StatesEnum::StillStand: {
            const auto& p = static_cast<const StillStandItem&>(*item);
            // The bonus counts only while isOk is set, so an item can sit on the list and add
            // nothing.
            if (buffstatus == 2 && p.isOk && p.ChangeProptyType == propertyID) sum += p.CurretnPropty;
            break;
        }
        case StatesEnum::LevelMore: {
            auto& p = static_cast<LevelMoreItem&>(*item);
            // Refreshed before its fields are read, so the sum uses current values. This happens
            // for every status, although only status 2 adds the result.
            p.RefreshDataLevel();
            if (buffstatus == 2 && p.ChangeProptyType == propertyID) sum += p.CurretnPropty;
            break;
        }
        default: break;
        }
    }
    return sum;
}

// Adds the two statuses without weighting: 0.2 under status 2 and 0.1 under status 1 give 0.3. A
// caller that treats them differently must query each one itself.
float RoleStates::GetRolePropertyValuesAll(int propertyID) const {
    return GetRolePropertyValues(propertyID, 2) + GetRolePropertyValues(propertyID, 1);
}

// Counts shield items whatever their buffStatus, as ReduceShield does, so the total shown matches
// what can be absorbed.
float RoleStates::GetShield() const {
    float sum = 0.0f;
    ForEach<RolePropertyItem>(StatesEnum::ChangeRoleProperty, [&](const RolePropertyItem& p) {
        if (p.PropertyID == kShieldProperty) sum += p.PropertyValue;
    });
    return sum;
}

// Spends shields in list order and returns the damage left over. With shields of 30 and 50 and
// damage 60, the first gives a = -30, is emptied and leaves 30; the second gives a = 20, keeps 20,
// and the method returns 0.
float RoleStates::ReduceShield(float shieldReduce) {
    float rest = shieldReduce;
    for (RoleStatesItem* item : roleStatesItems) {
        if (item->statesEnum != StatesEnum::ChangeRoleProperty) continue;
        auto& p = static_cast<RolePropertyItem&>(*item);
        if (p.PropertyID != kShieldProperty) continue;
        const float a = p.PropertyValue - rest;
        if (a >= 0.0f) {
            p.PropertyValue = a;
            return 0.0f;
        }
        p.PropertyValue = 0.0f;
        // Time is moved to its end instead of removing the item here, because erasing from the
        // list would invalidate the loop running over it.
        p.currenTime = p.overTime;
        rest = -a;
    }
    const BaseRoleData* data = owner->RoleData();
    // Reached only when the shields did not cover the hit. The event needs rest to have changed,
    // so a role without shields, or with only empty ones, raises none.
    if (rest != shieldReduce && Game::Event && data && data->MaxHp() > 0.0f)
        Game::Event->Fire(owner, HeroHpChangeEventArgs::Create(data->GetCurrentHpRatio(), true, 0));
    return rest;
}

bool RoleStates::ReduceDamageShieldTime() {
    bool used = false;
    // The call stands to the left of the || so that every shield is asked to spend a charge. With
    // used first, short-circuiting would stop after the first success.
    for (DamageShieldItem* shield : GetAllDamageShield()) used = shield->ReduceShiledTime() || used;
    return used;
}

// The pointers are borrowed from the state list and are valid only as long as those items stay on
// it.
std::vector<DamageShieldItem*> RoleStates::GetAllDamageShield() const {
    std::vector<DamageShieldItem*> shields;
    ForEach<DamageShieldItem>(StatesEnum::DamageShield, [&](DamageShieldItem& s) { shields.push_back(&s); });
    return shields;
}

bool RoleStates::CheckHasShowDamageShiled() const {
    bool shown = false;
    ForEach<DamageShieldItem>(StatesEnum::DamageShield, [&](const DamageShieldItem& s) { shown = shown || s.isShowItem; });
    return shown;
}

// Four kinds contribute, each matched by its own key: the single weapon, the weapon type, or the
// attack type for the last two. A bonus counts only if its property also equals proptyType.
float RoleStates::GetWeaponBuffNumber(int weaponID, int proptyType, const DataTable_SkillGroup& skillGroup) const {
    float sum = 0.0f;
    for (RoleStatesItem* item : roleStatesItems) {
        switch (item->statesEnum) {
        case StatesEnum::DynamicChange: {
            auto& d = static_cast<DynamicChangeDaItem&>(*item);
            d.Recalculate();
            if (d.SingleID == weaponID && d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
            break;
        }
        case StatesEnum::DynamicSwitch: {
            // A weapon type of -1 is skipped before the recalculation, so such a group neither
            // receives a switch bonus nor disturbs the stored value.
            if (skillGroup.WeaponType() == -1) break;
            auto& d = static_cast<DynamicSwitchDaItem&>(*item);
            d.Recalculate(skillGroup.WeaponType());
            if (d.GunType == skillGroup.WeaponType() && d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
            break;
        }
        case StatesEnum::DynamicWeapon: {
            auto& d = static_cast<DynamicWeaponDaItem&>(*item);
            d.Recalculate(1);
            if (d.AttackType == skillGroup.AttackType() && d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
            break;
        }
        case StatesEnum::FixByType: {
            // Holds a fixed value, so unlike the dynamic kinds it is read without a recalculation.
            const auto& f = static_cast<const FixByTypeItem&>(*item);
            if (f.DamagType == skillGroup.AttackType() && f.ChangeProptyType == proptyType) sum += f.CurretnPropty;
            break;
        }
        default: break;
        }
    }
    return sum;
}

float RoleStates::GetDynamicRole(int proptyType) const {
    float sum = 0.0f;
    ForEach<DynamicRoleDaItem>(StatesEnum::DynamicRole, [&](DynamicRoleDaItem& d) {
        d.Recalculate();
        if (d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::GetWeaponSwitchNumber(const DataTable_SkillGroup& gunGroup, int targetNumber, int proptyType) const {
    float sum = 0.0f;
    ForEach<DynamicSwitchDaItem>(StatesEnum::DynamicSwitch, [&](DynamicSwitchDaItem& d) {
        // Leaves before recalculating, so switch items of other change types keep their last
        // computed value. The weapon items below have no such filter and are all recalculated with
        // targetNumber.
        if (d.DynamicChangeType != 1) return;
        d.Recalculate(targetNumber);
        if (d.GunType == gunGroup.WeaponType() && d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    ForEach<DynamicWeaponDaItem>(StatesEnum::DynamicWeapon, [&](DynamicWeaponDaItem& d) {
        d.Recalculate(targetNumber);
        if (d.AttackType == gunGroup.AttackType() && d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::GetWeaponSwitchNumberEvery(int proptyType) const {
    float sum = 0.0f;
    ForEach<DynamicSwitchDaItem>(StatesEnum::DynamicSwitch, [&](DynamicSwitchDaItem& d) {
        d.Recalculate(1);
        if (d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    return sum;
}

// Unlike the overload above, this one does not recalculate; it returns what the latest
// recalculation left in each item, narrowed to one gun type.
float RoleStates::GetWeaponSwitchNumberEvery(int proptyType, int gunGroup) const {
    float sum = 0.0f;
    ForEach<DynamicSwitchDaItem>(StatesEnum::DynamicSwitch, [&](const DynamicSwitchDaItem& d) {
        if (d.ChangeProptyType == proptyType && d.GunType == gunGroup) sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::GetWeaponSwitchLength(const DataTable_SkillGroup& gunSkill, float targetNumber, int proptyType) const {
    float sum = 0.0f;
    ForEach<DynamicSwitchDaItem>(StatesEnum::DynamicSwitch, [&](DynamicSwitchDaItem& d) {
        const int t = d.DynamicChangeType;
        // These change types take a length as input. Testing before RecalculateLength keeps items
        // driven by other inputs from being overwritten with a result based on distance.
        if (t != 4 && t != 5 && t != 11) return;
        d.RecalculateLength(targetNumber);
        if (d.GunType == gunSkill.WeaponType() && d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    ForEach<DynamicWeaponDaItem>(StatesEnum::DynamicWeapon, [&](DynamicWeaponDaItem& d) {
        if (d.DynamicChangeType != 4 && d.DynamicChangeType != 5) return;
        d.RecalculateLength(targetNumber);
        if (d.AttackType == gunSkill.AttackType() && d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::GetWeaponRoleLength(float targetNumber, int proptyType) const {
    float sum = 0.0f;
    ForEach<DynamicRoleDaItem>(StatesEnum::DynamicRole, [&](DynamicRoleDaItem& d) {
        const int t = d.DynamicChangeType;
        if (t != 4 && t != 5 && t != 26) return;
        d.RecalculateLength(targetNumber);
        if (d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::RecalculateBulletFlyLength(float flyLength, int proptyType) const {
    float sum = 0.0f;
    ForEach<DynamicRoleDaItem>(StatesEnum::DynamicRole, [&](DynamicRoleDaItem& d) {
        // Only type 28 depends on how far the bullet flew, so the other role items keep their
        // stored values.
        if (d.DynamicChangeType != 28) return;
        d.RecalculateBulletFlyLength(flyLength);
        if (d.ChangeProptyType == proptyType) sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::GetDamageByMonsterNumber(int monsterNumber) const {
    float sum = 0.0f;
    ForEach<DynamicRoleDaItem>(StatesEnum::DynamicRole, [&](DynamicRoleDaItem& d) {
        // The property is fixed at 2 here and in the speed and target health queries below, so
        // both tests can come before the recalculation and unrelated items are left untouched.
        if ((d.DynamicChangeType != 14 && d.DynamicChangeType != 15) || d.ChangeProptyType != 2) return;
        d.RecalculateMonsterNumber(monsterNumber);
        sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::GetDamageBySpeed(float targetSpeed) const {
    float sum = 0.0f;
    ForEach<DynamicRoleDaItem>(StatesEnum::DynamicRole, [&](DynamicRoleDaItem& d) {
        if ((d.DynamicChangeType != 20 && d.DynamicChangeType != 21) || d.ChangeProptyType != 2) return;
        d.RecalculateTargetSpeed(targetSpeed);
        sum += d.CurretnPropty;
    });
    return sum;
}

float RoleStates::GetDamageByTargetHp(float targetHP) const {
    float sum = 0.0f;
    ForEach<DynamicRoleDaItem>(StatesEnum::DynamicRole, [&](DynamicRoleDaItem& d) {
        if ((d.DynamicChangeType != 24 && d.DynamicChangeType != 25) || d.ChangeProptyType != 2) return;
        d.RecalculateTargetHp(targetHP);
        sum += d.CurretnPropty;
    });
    return sum;
}

// Appends to the caller's vector without clearing it. Ids listed by several items appear several
// times, so stacked buffs are each passed on.
void RoleStates::GetGungroupDealDamage(int gunGroup, std::vector<int>& insetBuff) const {
    ForEach<GungroupDealDamage>(StatesEnum::GungroupDealDamage, [&](const GungroupDealDamage& g) {
        if (g.GunGroup == gunGroup) insetBuff.insert(insetBuff.end(), g.InsertBuffList.begin(), g.InsertBuffList.end());
    });
}

void RoleStates::TrigerGungroupOwnerDealDamage(int gunGroup, BaseRoleEntity* targetRoleEntity) {
    const size_t count = roleStatesItems.size();
    // InsertBuff may add or end items during this walk, so it goes by index. The count taken at
    // the start keeps newly added items from triggering in the same pass, and the second test
    // guards against a list that has shrunk.
    for (size_t i = 0; i < count && i < roleStatesItems.size(); ++i) {
        RoleStatesItem* item = roleStatesItems[i];
        if (item->statesEnum != StatesEnum::GungroupHitAddbuff) continue;
        const auto& g = static_cast<const GungroupHitAddbuff&>(*item);
        if (g.GunGroup != gunGroup) continue;
        // Iterates over a copy because InsertBuff can end the very item that owns the list. The
        // buffs land on this role, with the target as user, status 2, power 1 and the table's own
        // duration.
        for (int id : std::vector<int>(g.InsertBuffList)) InsertBuff(id, 2, 1.0f, targetRoleEntity, -1, -1.0f, 1);
    }
}

float RoleStates::GetGungroupDealDamage(int gunGroup, int proptyID) const {
    float sum = 0.0f;
    ForEach<EnemyTakeDamage>(StatesEnum::EnemyTakeDamage, [&](const EnemyTakeDamage& e) {
        // A GunGroup of -1 on the item applies to every gun group; otherwise it must equal the one
        // asked for.
        if (e.ProptyID == proptyID && (e.GunGroup == -1 || e.GunGroup == gunGroup)) sum += e.Attribute;
    });
    return sum;
}

bool RoleStates::IsHaveSameEnemyID(int gunGroup, int enemyID) const {
    bool found = false;
    ForEach<GungroupHitBuff>(StatesEnum::GungroupHitBuff, [&](const GungroupHitBuff& g) {
        found = found || (g.GunGroup == gunGroup && g.EnemyID == enemyID);
    });
    return found;
}

// Limits from all items are added before one roll is made, and the result is a factor. Items of 80
// to 120 and 10 to 30 give a roll from 90 to 150, so 0.9 to 1.5. An upper sum of 0, as with no
// items, gives the neutral 1.
float RoleStates::GetRandomMinMax() const {
    float lo = 0.0f, hi = 0.0f;
    ForEach<MinMaxItem>(StatesEnum::Minmaxdamage, [&](const MinMaxItem& m) {
        lo += m.m_Minange;
        hi += m.m_Maxange;
    });
    if (hi == 0.0f) return 1.0f;
    return RandomUtil::Random(lo, hi) / 100.0f;
}

int RoleStates::GetBossOverildLevel() const {
    int level = 0;
    for (int id : kOverloadBuffs) level += IsHaveBuffByID(id) ? 1 : 0;
    return level;
}

int RoleStates::GetRandomWeapon(int skillShopLevel) const {
    const auto* item = static_cast<const GetWeaponItem*>(GetStatus(StatesEnum::GetWeapon));
    return item ? item->GetRanDomSkill(skillShopLevel) : 0;
}

float RoleStates::GetWeaponShopDiscount() const {
    const auto* item = static_cast<const GetWeaponDiscountItem*>(GetStatus(StatesEnum::GetWeaponShopDiscount));
    // Without a discount item the answer is 1.0, not 0, so a price multiplied by it stays
    // unchanged.
    return item ? item->GetDiscount() : 1.0f;
}

// Matches are appended as borrowed pointers, and entries already in the caller's list are kept.
void RoleStates::IsHaveKillTypeStatus(KillMonsterShow type, std::vector<KillMonsterType*>& list) const {
    ForEach<KillMonsterType>(StatesEnum::KillMonsterShow, [&](KillMonsterType& k) {
        if (k.ShowType == static_cast<int>(type)) list.push_back(&k);
    });
}

void RoleStates::IsHaveRingStatus(std::vector<HeroRingType*>& list) const {
    ForEach<HeroRingType>(StatesEnum::HeroRingType, [&](HeroRingType& h) { list.push_back(&h); });
}

std::vector<int> RoleStates::HeroRingBuffIds() const {
    std::vector<int> ids;
    ForEach<HeroRingType>(StatesEnum::HeroRingType,
                          [&](const HeroRingType& h) { ids.insert(ids.end(), h.BuffTrigger.begin(), h.BuffTrigger.end()); });
    return ids;
}

// Checks pushes and launches alike, as either may be part of a death. BeginBeatback relies on this
// to refuse a new push that would replace the death movement.
bool RoleStates::InDeadBeatBack() const {
    bool dead = false;
    ForEach<RoleBeatbackItem>(StatesEnum::Beatback, [&](const RoleBeatbackItem& b) { dead = dead || b.isDeadBeatBack; });
    ForEach<RoleBeatHeightItem>(StatesEnum::Beatheight, [&](const RoleBeatHeightItem& b) { dead = dead || b.isDeadBeatBack; });
    return dead;
}

bool RoleStates::IsHaveSwitchStatus(int skillSwitch) const {
    bool found = false;
    ForEach<WeaponSkillSwitchItem>(StatesEnum::SkillSwitch, [&](const WeaponSkillSwitchItem& s) {
        found = found || s.SwitchType == skillSwitch;
    });
    return found;
}

// Returns 0 when the role is not slowed, so callers can use the value without first checking for
// the state.
float RoleStates::SlowDownRadio() const {
    const auto* item = static_cast<const RoleSlowDownItem*>(GetStatus(StatesEnum::SlowDown));
    return item ? item->slowDownRadio : 0.0f;
}

} // namespace Kestrune
