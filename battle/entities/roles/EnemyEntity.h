#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/EnemyData.h"
#include "battle/entities/roles/EnemyMovement.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/DirectionalSprite.h"
#include "battle/entities/roles/EnemySkillRunner.h"
#include "platform/engine/CacheLine.h"
#include "platform/engine/scene/ChildComponentCache.h"
#include "battle/entities/roles/EnemySkillSlots.h"

namespace Engine {
class Rigidbody;
}

namespace Kestrune {

class DamageModel;

// What an enemy reports to the battle around it; each hook may be none.
struct EnemyHooks {
    // Quest progress: quest type (5 kill monster, 6 kill boss, 28 kill by skill, 30 kill by tag), count, params.
    std::function<void(int questType, int count, std::vector<int> params)> questProgress;
    // A credited kill reaches the wave controller.
    std::function<void(class EnemyEntity&)> killEnemy;
    // A normal enemy's loot: drop-group draws (2 for a double drop).
    std::function<void(class EnemyEntity&, int times, Framework::EntityLogic* attacker)> drop;
    // The hit effect and the floating number of a hit.
    std::function<void(class EnemyEntity&, float damage, Engine::Vector3 position, const char* style)> showDamage;
    // The block map's current cell centre (straight-line kind 4).
    std::function<Engine::Vector3()> gridPosition;
    // An enemy with a wave row was shown / is being released (the wave controller's registry).
    std::function<void(class EnemyEntity&)> waveEnemyShown;
    std::function<void(class EnemyEntity&)> waveEnemyReleased;
    // A wave enemy with an indicator type above 1 is shown on the off-screen indicator.
    std::function<void(class EnemyEntity&, int indicatorType)> addIndicator;
    // The speed of the stage-end escape; none uses the enemy's own speed.
    std::function<float()> escapeSpeed;
    // A boss died: the fight makes the rest flee when it was the last boss, and a weapon-drop card pays out.
    std::function<void(class EnemyEntity&)> bossDropped;
    // The fight counts the kill of a role id (pass statistics).
    std::function<void(int roleId)> countKill;
    // Damage dealt by a weapon type (the fight's weapon statistics).
    std::function<void(int gunGroup, float damage)> gunGroupDamage;
    // The camera distance (the wrap box grows beyond 95); none counts as near.
    std::function<float()> cameraDistance;
};

// Logic of every enemy and boss: the movement AI from its spawn row, the enemy damage path, and its death
// with loot and kill credit.
class EnemyEntity final : public BaseRoleEntity {
    friend class BaseEntity; // its update calls the hooks below directly

public:
    EnemyData* Enemy() const { return enemyData_; }
    int TypeId() const;
    Engine::Vector3 Position() const;
    bool IsBoss() const;
    bool IsLiveAndVisible() const;
    bool IsWaveEnemy() const { return enemyData_ && enemyData_->m_WaveTable; }
    const EnemyMoveState& Movement() const { return move_; }
    float CurrentSpeed() const { return currentSpeed_; }
    int LastDamageSkillId() const { return lastDamageSkillId; }

    // The enemy damage path.
    void OnDamageHit(DamageModel& record);
    // A bullet's record: bullet row 40004 kills a non-boss at once, with loot; anything else is a hit.
    void OnBulletHit(DamageModel& record);
    void OnChildDead(EnemyEntity* child);
    // Every live enemy flees from the hero when the stage ends; it dies after `escapeSumTime` more seconds.
    void StartStageEndEscape(float escapeSumTime);
    void LeaveGroup();
    const EnemySkillSlots& SkillSlots() const { return skillSlots_; }
    EnemySkillSlots& SkillSlots() { return skillSlots_; }

    // The skill runner (none when no factory is set).
    IEnemySkillRunner* SkillRunner() const { return skillRunner_.get(); }
    // The runner reports the end of a skill: follow-up slots read the id, every slot waits its global cool-down.
    void OnSkillUseEnd(int skillId);
    int PreSkillId() const { return preSkillId; }
    // Skill steps switch the body contact off and on.
    void SetCanTrigger(bool on) { canTrigger = on; }
    bool CanTrigger() const { return canTrigger; }

    void UpdateStateByMoveFar(bool moveFar) override;
    void OnDrop(Framework::EntityLogic* attacker) override;
    void BeHeroKilled() override;
    void BeSelfKilled() override;

    inline static EnemyHooks hooks;
    inline static float commonSpeedScale = 1.0f;
    static constexpr int kInstantKillBullet = 40004;
    static constexpr int kNoCreditTag = 10001;

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    void OnAfterInit() override;
    // The base's update with this kind's hooks bound statically.
    void OnUpdate(float elapse, float realElapse) override { Step(*this, elapse, realElapse); }
    // Inline into the step. The rest of the step writes the body's velocity: while a flash takes the body's hint
    // slot, the body comes in while the timed states run.
    [[gnu::always_inline]] void UpdateStates(float elapse, float realElapse) override {
        if (bodyKnown_ && body_) Engine::Prefetch(body_);
        BaseRoleEntity::UpdateStates(elapse, realElapse);
    }
    void OnHeldStatesChanged() override;
    void OnAliveUpdate(float elapse, float realElapse) override;
    void OnRelease() override;
    void OnBeforeDead(Framework::EntityLogic* attacker) override;
    void OnDead(Framework::EntityLogic* attacker, bool drop) override;
    // Inline: every enemy asks each frame.
    bool CheckLeaveScreenFar() const override {
        if (!enemyData_) return false;
        const EntityType type = enemyData_->entityType();
        if (type != EntityType::Enemy && type != EntityType::Boss) return false;
        return !(Visible() && usingSkill_);
    }
    void OnLeaveScreenFar() override;
    bool NeedTimeDieTip() const override { return true; }

private:
    friend class EnemyRegistry;

    void UpdateStateByAIType(bool init);
    void SetFrameHints();
    void SetSpriteHints();
    // The movement step of every kind but a plain chase.
    void StepMove(float dt, float distance, Engine::Vector3 toHeroDir, const Engine::Transform& hero,
                  Engine::Vector3 heroPosition);
    // With a skill runner and skill slots.
    void ChooseSkill(float dt, float distance);
    void BeginSkill(int skillId);
    void StageEndEscapeStep(float dt, Engine::Vector3 toHeroDir);
    // Inlined into the step, like MoveBy: every enemy runs them each frame.
    [[gnu::always_inline]] inline void LookAlong(Engine::Vector3 dir, float turn);
    void GrantHeroRingBuffs();
    // The enemy moves to the opposite side of the hero's box.
    void WrapRound();
    bool CreditedKill() const;
    void CreditKill(bool boss);
    void ApplyVelocity(Engine::Vector3 velocity);
    // The rigid body's velocity; an object without one is stepped along it here (then true).
    [[gnu::always_inline]] inline bool MoveBy(Engine::Vector3 velocity, float dt);
    // The object's own rigid body, looked up again only once the object's structure changed. Destroying an
    // ancestor marks the object's components without changing its version.
    Engine::Rigidbody* Body() {
        const Engine::GameObject& object = *gameObject();
        if (bodyKnown_ && !object.destroyed() && bodyVersion_ == object.structureVersion()) return body_;
        return FindBody();
    }
    Engine::Rigidbody* FindBody();
    void ShowHitEffect(Engine::Vector3 position);

    // Hit effects stop while more enemies than this are alive.
    static constexpr int kHitEffectMaxEnemies = 99;
    static constexpr int kHitEffect = 51001, kBossHitEffect = 51002;

    Engine::Transform* oldParent_ = nullptr;

    // What every step reads: two cache lines from enemyData_ to the head of move_ (the update hints fetch them
    // from enemyData_ and registrySlot). The rest of move_ belongs to the other movements; the runner and the
    // slots are reached only while a skill runs or when the enemy has slots.
    alignas(Engine::kCacheLine) EnemyData* enemyData_ = nullptr;
    Engine::Rigidbody* body_ = nullptr;
    uint64_t bodyVersion_ = 0;
    float aliveTime = 0.0f;
    float currentSpeed_ = 0.0f;
    Engine::ChildComponentCache<IDirectionalSprite> directionalSprite_;
    EnemyRegistry::Slot registrySlot;
    bool bodyKnown_ = false;
    bool canTrigger = true;
    // The skill runner's `IsUsingSkill`, kept by the runner.
    bool usingSkill_ = false;
    // There is a skill runner and skillSlots_ is not empty: the step chooses skills.
    bool choosesSkills_ = false;
    EnemyMoveState move_;
    std::unique_ptr<IEnemySkillRunner> skillRunner_;
    EnemySkillSlots skillSlots_;

    float stageEndEscapeSumTime = 0.0f;
    float stageEndEscapedTime = 0.0f;
    int preSkillId = 0;
    bool lastSkillEnd = false;
    EnemyEntity* m_FatherEntity = nullptr;
    std::vector<EnemyEntity*> m_ChildEntityList;
    int lastDamageSkillId = 0;
};

} // namespace Kestrune
