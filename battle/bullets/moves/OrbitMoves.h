#pragma once

#include <limits>

#include "battle/bullets/moves/BaseMove.h"

namespace Kestrune {

// Kinds 4 and 6: the bullet stays where it was put.
class NoneMove : public BaseMove {
public:
    explicit NoneMove(Engine::Transform& tsf) : BaseMove(tsf) {}
    void LogicUpdate(float) override {}
};

// Kind 5: circles the launcher on a widening orbit; with the loop flag it holds, then folds back through
// the centre.
class SurroundBackMove final : public BaseMove {
public:
    explicit SurroundBackMove(Engine::Transform& tsf) : BaseMove(tsf) {}
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void LogicUpdate(float dt) override;
    bool IsMoveBack() const override { return true; }
    void SetState(int state) override { m_State = state; }
    int GetState() const override { return m_State; }
    void SetLoop(bool loop) override { m_StopTime = loop ? 0.5f : kForever; }
    float Radius() const { return m_CurPos.x; }

private:
    static constexpr float kForever = std::numeric_limits<float>::max();
    void Change2Back();
    void CalcPos(float dt);

    float m_MinDistance = 0, m_MaxDistance = 0, m_StopTime = kForever, m_AngleSpeed = 0, m_CurTime = 0;
    Engine::Vector3 m_CurPos = Engine::Vector3::zero();
    int m_IsFollowLancher = 0;
    Engine::Vector3 m_SpawnPos = Engine::Vector3::zero();
    float m_CurAngleSpeed = 0;
    float m_OutSpeed = 0; // the speed out, negated for the way back
    Engine::Vector3 lastPos = Engine::Vector3::up();
};

// Kind 7: rides on the launcher, optionally copying its turning.
class SynchronizeMove final : public NoneMove {
public:
    explicit SynchronizeMove(Engine::Transform& tsf) : NoneMove(tsf) { m_HasDisplayStep = true; }
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void DisplayUpdate(float dt) override;

private:
    bool isRotate = false;
    float initRotateAngle = 0.0f;
};

// Kind 11: rides on the launcher while spinning.
class SyncRotateMultiMove final : public NoneMove {
public:
    explicit SyncRotateMultiMove(Engine::Transform& tsf) : NoneMove(tsf) { m_HasDisplayStep = true; }
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void DisplayUpdate(float dt) override;

private:
    float rotateSpeed = 60.0f;
};

// The riders' glide toward the point above the launcher.
void RideOnLauncher(Engine::Transform& bullet, const Engine::Transform& launcher, float dt);

} // namespace Kestrune
