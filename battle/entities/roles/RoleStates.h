#pragma once

#include <functional>
#include <optional>

#include "battle/entities/roles/RoleStateRecords.h"
#include "battle/entities/states/State.h"

namespace Kestrune {

class BaseRoleEntity;

// Hides a newly spawned role for the tip time, then shows it; born effects and buffs. Only dying may join.
class BaseRoleBornState : public TypedState<BaseRoleEntity> {
public:
    static constexpr StateType kStateType = StateType::Born;
    StateType stateType() const override { return kStateType; }
    bool CanCombineState(StateType type) const override { return type == StateType::Die; }
    // GameParam 9000: seconds a born role stays hidden.
    static float TipTime();
    static void ResetConfig();

protected:
    void OnEntered() override;
    void OnUpdate() override;
    void OnExited() override;
};

// Flashes, scales, shakes and tilts the body after a hit. A new hit replaces it; only dying may join.
class BaseRoleHittedState : public TypedState<BaseRoleEntity, HittedStateData> {
public:
    static constexpr StateType kStateType = StateType::Hit;
    StateType stateType() const override { return kStateType; }
    bool CanEnterSame() const override { return true; }
    bool CanCombineState(StateType type) const override { return type == StateType::Die; }
    // A new hit while this state runs (see EntityStates::ReenterableState): the same as its exit and a fresh
    // entry with this config, keeping the state and its record instead of cycling them through their pools.
    // `config` is that config when the caller has looked it up (nullptr: the entry looks it up).
    void Restart(int hittedConfigId, const SAConfig_Hitted* config = nullptr);
    // The part of the record that each frame reads.
    const void* UpdateRecord() const override { return Data ? &Data->Config : nullptr; }

protected:
    void OnEntered() override;
    void OnUpdate() override;
    void OnExited() override;

private:
    // The scale, shake and tilt tracks: started on entry, then stepped while they run.
    void Animate(bool entering);
    void EndColor();
    void EndScale();
    void EndMove();
    void EndRotation();
};

// Plays the death and releases the role with kill credit; a main boss staggers, drops once, and is released
// after its death time. Nothing may join it.
class BaseRoleDieState : public TypedState<BaseRoleEntity, DieStateData> {
public:
    static constexpr StateType kStateType = StateType::Die;
    StateType stateType() const override { return kStateType; }
    bool CanCombineState(StateType) const override { return false; }

    // Called on a boss's death (the fight controller checks whether the boss stage is done).
    inline static std::function<void(BaseRoleEntity&)> onBossDying;
    // Plays a death sound at a position; none plays nothing.
    inline static std::function<void(int soundId, Engine::Vector3 position)> playSound;

    bool BossIdled() const { return bossIdled; }
    static constexpr const char* kDissolveShader = "SE/Character/Boss Dissolve";
    static constexpr const char* kBossShader = "SE/Character/Boss";
    void Clear() override;

protected:
    void OnEntered() override;
    void OnUpdate() override;
    void OnExited() override;

private:
    bool IsMainBoss() const;
    // The boss drops its loot: once per death.
    void Drop();

    bool bossIdled = false;
    bool dropped = false;
    bool dissolving = false;
    Engine::Color dissolveEdgeColor{0, 1, 0, 1};
    // This boss's stagger time (GameParam 1009), read at its death.
    std::optional<float> bossIdleTime;
};

// Sends a role straight away from the hero along its larger axis until it is released or the state exited.
// Any state may join it.
class EnemyEscapeState : public TypedState<BaseRoleEntity> {
public:
    static constexpr StateType kStateType = StateType::Escape;
    StateType stateType() const override { return kStateType; }
    Engine::Vector3 MoveDir() const { return moveDir; }
    float CurrentSpeed() const { return currentSpeed; }

protected:
    void OnEntered() override;
    void OnUpdate() override;
    void OnExited() override;

private:
    void ApplyVelocity(Engine::Vector3 velocity);

    Engine::Vector3 moveDir = Engine::Vector3::zero();
    float currentSpeed = 0.0f;
};

} // namespace Kestrune
