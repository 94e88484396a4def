/*
 * Holds the buffs and control states of one role and gives the rest of the battle one place to
 * add, end and query them. AddItem takes an item from the reference pool, fills it, lists it and
 * begins it; from then on the list owns it until EndState or the destructor returns it.
 * Single-item lookups go by StatesEnum kind, buff row id or single id, and the first match in
 * insertion order wins. The overrides let code that knows only IRoleStates reach the same list, in
 * places with plain ints for kinds.
 */
#pragma once

#include <functional>
#include <vector>

#include "battle/entities/roles/RoleServices.h"
#include "battle/skills/buffs/RoleStatesItem.h"
#include "platform/engine/math/Vector3.h"
#include "platform/framework/core/ReferencePool.h"

namespace Framework {
class EntityLogic;
}

namespace Kestrune {

class DamageShieldItem;
class DataTable_Buff;
class DataTable_SkillGroup;
class HeroRingType;
class KillMonsterType;
class RoleBeSwallowlItem;
class RolePropertyItem;

// The kill-drop kinds a kill-drop item grants.
enum class KillMonsterShow { None = 0, MoreCoin = 1 };

// A role's list of active buffs and control states, in insertion order: the tick, removal, insertion from
// buff rows and begin operations, and the queries the rest of the battle reads.
class RoleStates final : public IRoleStates {
public:
    explicit RoleStates(BaseRoleEntity& owner) : owner(&owner) {}
    ~RoleStates() override;
    // Two copies would hold the same items and both release them.
    RoleStates(const RoleStates&) = delete;
    RoleStates& operator=(const RoleStates&) = delete;

    // The buff list of a role, or null when it has none.
    static RoleStates* Of(const BaseRoleEntity* role);
    // Called for every item added, with its kind.
    inline static std::function<void(StatesEnum)> onItemAdded;

    // The list
    void Init(BaseRoleEntity& role) { owner = &role; }
    void LogicUpdate(float dt) override;
    // What param means depends on the item: a damage amount for the damage items, a gun group for
    // GungroupFireTrigger.
    void TriggerStatus(StatesEnum kind, float param);
    void TriggerStatus(RoleStatusTrigger trigger, float param) override;
    // The index is ignored: the item is looked up by pointer, as end steps can move it.
    void EndState(RoleStatesItem* item, int index = 0);
    void RemoveState(StatesEnum kind);
    // A plain int picks this overload and means a buff row id, because the scoped enum does not
    // convert from int. Ends one item per call, even if several share the row.
    void RemoveState(int buffId);
    void RemoveStateBySingleID(int singleID);
    void RemoveAllState();
    RoleStatesItem* GetStatus(StatesEnum kind) const;
    bool IsHaveStatus(StatesEnum kind) const { return GetStatus(kind) != nullptr; }
    RoleStatesItem* GetBuffByID(int buffId) const;
    bool IsHaveBuffByID(int buffId) const { return GetBuffByID(buffId) != nullptr; }
    int GetBuffNumber(const DataTable_Buff& row) const;
    RoleStatesItem* GetStateBySingleID(int singleID) const;
    bool CanMove() const override;
    bool CanUseSkill() const;
    void OwnerReleased() override { RemoveAllState(); }

    // Adds an item by the one protocol: taken from the pool, timed, kinded and set up, appended, begun.
    template <typename T, typename Setup>
    T* AddItem(StatesEnum kind, float duration, const DataTable_Buff* row, Setup&& setup) {
        // A reused item can keep old field values: the base Clear restores two flags only. What is
        // not assigned below must be set by setup, LogicBegin or the type's own Clear.
        T* item = Framework::ReferencePool::Acquire<T>();
        item->overTime = duration;
        item->statesEnum = kind;
        item->currenTime = 0.0f;
        item->canMove = true;
        item->canUseSkill = true;
        item->buffData = row;
        // Runs before role and states are assigned, so setup must not read them: they are null or
        // left from an earlier use.
        setup(*item);
        // Listed before LogicBegin, so items inserted from there come after this one and queries
        // made there already count it.
        roleStatesItems.push_back(item);
        item->role = owner;
        item->states = this;
        // One callback serves all lists. The item is listed at this point but not begun, so its
        // singleID is not yet taken.
        if (onItemAdded) onItemAdded(kind);
        // Needs states, since the base version draws singleID from states->baseID.
        item->LogicBegin();
        // The list owns the result; once the item has ended, the pool may hand the same object out
        // for another buff.
        return item;
    }
    template <typename T>
    T* AddItem(StatesEnum kind, float duration, const DataTable_Buff* row = nullptr) {
        return AddItem<T>(kind, duration, row, [](T&) {});
    }

    // Insertion
    int InsertBuff(int buffID, int buffStatus, float power, BaseRoleEntity* baseUserEntity, int weaponsSingleID,
                   float timeDirection, int hitID);
    // Layer 2 at power 1, with no user and -1 for weapon and time; InsertTriggerList and GrantBuff
    // come through here.
    int InsertBuff(int buffID) { return InsertBuff(buffID, 2, 1.0f, nullptr, -1, -1.0f, 1); }
    RolePropertyItem* BeginRolePropertyChange(float duration, int propertyID, float propertyValue,
                                              const DataTable_Buff* row, int buffStatus);
    bool BeginStun(float duration);
    bool BeginBeHIt(float duration, int hitID);
    bool BeginStunAll(float duration);
    bool BeginStopAni(float duration);
    bool BeginInvincible(float duration);
    bool BeginOnHitProtect(float duration);
    RoleStatesItem* BeginBeatback(Framework::EntityLogic* attacker, float duration, Engine::Vector3 beatbackPos,
                                  float length, int hitID, bool isDead);
    RoleStatesItem* BeginBeatHeight(float duration, Engine::Vector3 beatbackPos, float length, float height,
                                    bool isdeath);
    bool BeginSuckIn(float duration, Engine::Vector3 suckInDir, float power);
    bool BeginSlowDown(float duration, float radio);
    bool BeginSwallowToSmall(Framework::EntityLogic* bullet, float speed);

    // Role properties and shields
    float GetRolePropertyValues(int propertyID, int buffstatus) const override;
    // Takes no layer, unlike the query above; RoleStatesItem::Property reads the owner's bonuses
    // through it.
    float GetRolePropertyValuesAll(int propertyID) const override;
    float GetShield() const;
    float ReduceShield(float shieldReduce) override;
    bool ReduceDamageShieldTime() override;
    std::vector<DamageShieldItem*> GetAllDamageShield() const;
    bool CheckHasShowDamageShiled() const;
    // True for the Beatback kind alone; a Beatheight item does not count.
    bool IsBeatback() const override { return IsHaveStatus(StatesEnum::Beatback); }

    // Dynamic bonuses
    float GetWeaponBuffNumber(int weaponID, int proptyType, const DataTable_SkillGroup& skillGroup) const;
    float GetDynamicRole(int proptyType) const override;
    float GetWeaponSwitchNumber(const DataTable_SkillGroup& gunGroup, int targetNumber, int proptyType) const;
    float GetWeaponSwitchNumberEvery(int proptyType) const;
    float GetWeaponSwitchNumberEvery(int proptyType, int gunGroup) const;
    float GetWeaponSwitchLength(const DataTable_SkillGroup& gunSkill, float targetNumber, int proptyType) const;
    float GetWeaponRoleLength(float targetNumber, int proptyType) const;
    float RecalculateBulletFlyLength(float flyLength, int proptyType) const;
    float GetDamageByMonsterNumber(int monsterNumber) const;
    float GetDamageBySpeed(float targetSpeed) const;
    float GetDamageByTargetHp(float targetHP) const;

    // Gun-group buffs of the damage path
    void GetGungroupDealDamage(int gunGroup, std::vector<int>& insetBuff) const;
    void TrigerGungroupOwnerDealDamage(int gunGroup, BaseRoleEntity* targetRoleEntity);
    float GetGungroupDealDamage(int gunGroup, int proptyID) const;
    bool IsHaveSameEnemyID(int gunGroup, int enemyID) const;

    // Spread, overload, shop, item lists and flags
    float GetRandomMinMax() const override;
    int GetBossOverildLevel() const;
    int GetRandomWeapon(int skillShopLevel) const;
    float GetWeaponShopDiscount() const;
    void IsHaveKillTypeStatus(KillMonsterShow type, std::vector<KillMonsterType*>& list) const;
    void IsHaveRingStatus(std::vector<HeroRingType*>& list) const;
    bool InDeadBeatBack() const override;
    bool IsHaveSwitchStatus(int skillSwitch) const;
    // The slow-down factor of the first slow-down (0 without one).
    float SlowDownRadio() const override;

    // Answers of the damage paths and the AI (the role base asks them through its interface).
    bool HasStatus(int kind) const override { return IsHaveStatus(static_cast<StatesEnum>(kind)); }
    float FirstHitRadio() const override;
    float DoubleAtkRadio() const override;
    float OverKillLength() const override;
    bool CanSpike(int type, float hpRadio) const override;
    float RangeCrit(float radio) const override;
    float GunGroupDealPercent(int gunGroup, int proptyID) const override { return GetGungroupDealDamage(gunGroup, proptyID); }
    float WeaponBuffNumber(int weaponID, int proptyType, const DataTable_SkillGroup& row) const override {
        return GetWeaponBuffNumber(weaponID, proptyType, row);
    }
    // kind is the number of a StatesEnum value, counted from None = 1: 17 reaches the TakeDamage
    // items.
    void TriggerStatusKind(int kind, float param) override { TriggerStatus(static_cast<StatesEnum>(kind), param); }
    void GrantBuff(int buffId) override { InsertBuff(buffId); }
    std::vector<int> HeroRingBuffIds() const override;
    void RemoveAllBuffs() override { RemoveAllState(); }
    void BeginBeHit(float duration, int hitID) override { BeginBeHIt(duration, hitID); }
    void BeginSlowDownFor(float duration, float radio) override { BeginSlowDown(duration, radio); }
    void BeginStunFor(float duration) override { BeginStun(duration); }
    void BeginOnHitProtectFor(float duration) override { BeginOnHitProtect(duration); }
    void BeginBeatbackFrom(Framework::EntityLogic* attacker, float duration, Engine::Vector3 dir, float length, int hitID,
                           bool isDead) override {
        BeginBeatback(attacker, duration, dir, length, hitID, isDead);
    }
    void BeginBeatHeightFor(float duration, Engine::Vector3 dir, float length, float height, bool isDead) override {
        BeginBeatHeight(duration, dir, length, height, isDead);
    }

    // Copied into each item as it is added; after Init with another role, items already listed
    // keep their old one.
    BaseRoleEntity* owner = nullptr;
    // Next single id, taken and raised by RoleStatesItem::LogicBegin, set back to 0 by
    // RemoveAllState.
    int baseID = 0;
    // Owning pointers to pooled items, oldest first; an entry leaves the list before it is
    // released.
    std::vector<RoleStatesItem*> roleStatesItems;

private:
    // Gives -1 when the item is not listed.
    int IndexOf(const RoleStatesItem* item) const;
    // T must be the type that was added under this kind, as the cast is unchecked. f must not add
    // or end items, since the loop holds iterators into the list.
    template <typename T, typename F>
    void ForEach(StatesEnum kind, F&& f) const {
        for (RoleStatesItem* item : roleStatesItems)
            if (item->statesEnum == kind) f(*static_cast<T*>(item));
    }
    int InsertConditional(const DataTable_Buff& row, float duration, BaseRoleEntity* user, int weaponsSingleID);
};

} // namespace Kestrune
