#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/entities/BaseEntity.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/RoleServices.h"

namespace Engine {
class CapsuleCollider;
}

namespace Kestrune {

// How far and how long a role may stay away from the screen before it is taken out of the battle.
struct LeaveScreenConfig {
    float dieExitTime = 3.0f;
    float dieFarWidth = 20.0f;
    float dieFarHeight = 30.0f;
    // Whether a world position is on screen; none counts every position as on screen.
    std::function<bool(Engine::Vector3)> isOnScreen;
    // Whether the fight is killing the rest (roles far away then stay).
    std::function<bool()> isKillingTheRest;
};

// Base of every entity with health that can die: hero, enemies, scene items and summons. Adds the role
// record and view, the buff list and skill component, health loss through shields, the attack and bonus
// values damage uses, death into the die state, and the leave-screen-far check.
class BaseRoleEntity : public BaseEntity {
    // Read by every update: kept at the front of the role's fields, in the line that the role's own hint fetches.
    BaseRoleData* roleData_ = nullptr;
    BaseRoleExtension* roleExtension_ = nullptr;
    std::unique_ptr<IRoleStates> m_roleStates;

public:
    BaseRoleEntity();
    ~BaseRoleEntity() override;

    BaseRoleData* RoleData() const { return roleData_; }
    BaseRoleExtension* RoleExtension() const { return roleExtension_; }
    IRoleStates* RoleStates() const { return m_roleStates.get(); }
    IRoleSkills* SkillExtension() const { return m_SkillExtension; }
    void SetExtension(BaseEntityExtension* extension) override;

    virtual void ReduceHp(float amount, bool canConvertToOneCount);
    float GetAttackValue() const {
        if (!roleData_) return 0.0f;
        const float attack = roleData_->m_RoleAttack;
        return attack + P(2, 1) + attack * P(9, 1) / 100.0f;
    }
    float GetTotalAttackValue() const {
        const float a = GetAttackValue();
        const float skill = roleData_ ? roleData_->m_RoleSkillAttack : 0.0f;
        return a + a * P(9, 2) / 100.0f + a * skill + P(2, 2);
    }
    float GetCritProbability() const { return Both(12); }
    float GetCritDamage() const { return Both(13) / 100.0f; }
    float GetNormalDamage() const { return Both(17); }
    float GetBossDamage() const { return Both(18); }
    float GetNormalPresentDamage() const { return Both(41); }
    float GetBossPresentDamage() const { return Both(42); }
    float GetNormalDef() const { return Both(16); }
    float GetBossDef() const { return Both(15); }
    float GetNormalPresentDef() const { return Both(39); }
    float GetBossPresentDef() const { return Both(40); }
    float GetBodyScaleRadius() const;
    // Sum of the role's property buffs of a property id under a buff status; 0 without a buff list.
    float PropertyValues(int propertyId, int buffStatus) const { return P(propertyId, buffStatus); }

    // Moving far away (escaping): enemies switch their AI by it.
    virtual void UpdateStateByMoveFar(bool moveFar) { m_IsMoveFar = moveFar; }
    bool IsMoveFar() const { return m_IsMoveFar; }
    virtual float GetRealDamage(float, int, float, float) const { return 0.0f; }

    // Once per show, whoever calls.
    void Dead(Framework::EntityLogic* attacker, bool drop);
    void Dead(Framework::EntityLogic* attacker, bool drop, bool hasDeathEffect);
    void BeforeDead(Framework::EntityLogic* attacker) { OnBeforeDead(attacker); }
    bool LiveTimeOver() const { return m_LiveTimeOver; }

    // A boss part spawned by another boss (its death is not the boss's stagger).
    virtual bool IsBossPart() const { return false; }
    virtual void OnDrop(Framework::EntityLogic*) {}
    virtual void BeHeroKilled() {}
    virtual void BeSelfKilled() {}

    inline static LeaveScreenConfig leaveScreen;
    // When set, the view reports the role's visibility itself and the leave-screen check skips its screen test.
    inline static bool useRenderVisible = false;

    float m_MoveAngle = -1.0f;
    Engine::Vector3 m_WorldSpeed = Engine::Vector3::zero();
    float m_AniSpeed = 1.0f;
    std::vector<int> missionParam;
    float m_RollCDTime = 2147483648.0f;
    std::function<void()> MoveStartAction, MoveStopAction, RollStartAction, RollStopAction, BeHurtAction, ReliveAction;

protected:
    void OnScaleTimeChanged() override;
    void OnShow(Framework::UserData userData) override;
    void OnCustomInit(Framework::UserData userData) override;
    void OnRelease() override;
    void UpdateStates(float elapse, float realElapse) override {
        BaseEntity::UpdateStates(elapse, realElapse);
        if (m_roleStates && Available()) m_roleStates->LogicUpdate(elapse);
    }
    // Inline, so that a final role's update binds its own leave-screen test without a virtual call.
    [[gnu::always_inline]] bool CheckAlive(float elapse, float realElapse) override {
        BaseEntity::CheckAlive(elapse, realElapse);
        if (CheckLeaveScreenFar()) CountLeaveScreen(elapse);
        return true;
    }
    void OnEndLifeTime() override { m_LiveTimeOver = true; }
    // The update hints that the role keeps on its last held state (the one its update reads first) with that
    // state's record; derived roles use the slots below them. The record's per-frame fields share the line of
    // slot 0.
    static constexpr size_t kHeldStateHint = kUpdateHints - 1;
    static constexpr size_t kHeldStateRecordHint = kUpdateHints - 2;
    // The line of the role's own fields that every update reads.
    static constexpr size_t kRoleFieldsHint = kUpdateHints - 3;
    void OnHeldStatesChanged() override;

    virtual bool CheckLeaveScreenFar() const { return false; }
    // The visibility and the time away from the screen of a role that can be taken out for it. Inline up to the
    // return of a role in view, which is what nearly every role's frame takes.
    [[gnu::always_inline]] void CountLeaveScreen(float elapse) {
        if (!roleData_) return;
        const bool onScreen = !leaveScreen.isOnScreen || leaveScreen.isOnScreen(CachedTransform()->position());
        if (roleExtension_ && !useRenderVisible) {
            if (onScreen) roleExtension_->OnCameraVisible();
            else roleExtension_->OnCameraInVisible();
        }
        if (roleData_->m_HasEnteredView && roleData_->m_IsCameraVisible) return;
        CountTimeAway(elapse);
    }
    virtual void OnLeaveScreenFar();
    virtual void OnDead(Framework::EntityLogic* attacker, bool drop);
    virtual void OnBeforeDead(Framework::EntityLogic*) {}

    Engine::CapsuleCollider* m_BodyCollider = nullptr;

private:
    // The rest of CountLeaveScreen: a role out of view, or one that was never in it.
    void CountTimeAway(float elapse);
    float P(int id, int status) const { return m_roleStates ? m_roleStates->GetRolePropertyValues(id, status) : 0.0f; }
    float Both(int id) const { return P(id, 1) + P(id, 2); }

    IRoleSkills* m_SkillExtension = nullptr;
    bool m_LiveTimeOver = false;
    bool m_IsMoveFar = false;
};

} // namespace Kestrune
