#pragma once

#include "battle/bullets/enemy_skills/DrivingEffectItem.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// Type 1: plays an animation state for the step's length.
class ActionEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;
    void LogicUpdate(float dt) override;
    void OnExit() override;

    int m_AniName = -1;
    float m_durtiongTime = 1.0f;
    float m_currentTime = 1.0f;
};

// Type 2: tweens the caster toward the first forced position.
class MoveEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;

    int moveType = 0;
    float moveDis = 0.0f, moveTime = 0.0f, movePower = 0.0f, moveToDis = 0.0f;
    float TotalTime = 0.0f;
    Engine::Vector3 destination = Engine::Vector3::zero();
};

// Type 3: turns the caster toward its aim point and writes the forced positions later steps read.
class AimAtEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;
    void LogicUpdate(float dt) override;

    // A point on the ring around `centre`; the centre itself when the radii make no ring.
    Engine::Vector3 RingPoint(Engine::Vector3 centre) const;

    float m_EndTime = 0.0f;
    int m_AimAtType = 1;
    float m_AimAtTime = 0.0f, m_AimAtSpeed = 1000.0f;
    float m_TargetOffsetX = 0.0f, m_TargetOffsetZ = 0.0f;
    float m_RadioOffsetMin = 0.0f, m_RadioOffsetMax = 0.0f;
    int m_TargetNumber = 0;
    Engine::Vector3 m_TargetPos = Engine::Vector3::zero();

private:
    Engine::Vector3 Lead() const;
    void SetFirst(Engine::Vector3 p);
};

// Type 11: leaves an effect at one of the caster's child points.
class NoFollowEffectItem final : public DrivingEffectItem {
public:
    void OnBeginUse() override;
    void LogicUpdate(float dt) override { m_currentTime += dt; }

    float m_currentTime = 0.0f;
};

} // namespace Kestrune
