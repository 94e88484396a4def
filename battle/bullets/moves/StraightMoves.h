#pragma once

#include <functional>

#include "battle/bullets/moves/BaseMove.h"

namespace Engine {
class AnimationCurve;
}

namespace Kestrune {

// Kind 1: straight on along the heading; recalled to the launcher at the end of life when the skill says so.
class StraightMove final : public BaseMove {
public:
    explicit StraightMove(Engine::Transform& tsf) : BaseMove(tsf) { SetAngleY(0.0f); }
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void LogicUpdate(float dt) override;
    void SetLifeEnd(bool normal) override;
    void OnHitScreenEdge(Engine::Vector3 n) override;
    void SetState(int state) override { m_State = state; }
    int GetState() const override { return m_State; }
    // The flight out reads the launcher only with a relative move; a recall reads it too.
    bool StepReadsSecondLine() const override { return m_RelativeMove; }

    static constexpr int kRecalled = 8;

private:
    // The recall: toward the launcher until it is reached.
    void FlyToLauncher(float dt);

    bool m_EndNormal = true;
};

// Kind 2: the boomerang: out, slow down, turn, back through the start point, as often as it has rounds.
class StraightBackMove final : public BaseMove {
public:
    explicit StraightBackMove(Engine::Transform& tsf) : BaseMove(tsf) {}
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void LogicUpdate(float dt) override;
    void OnHitScreenEdge(Engine::Vector3 n) override;
    bool IsMoveBack() const override { return true; }
    void SetLifeEnd(bool normal) override;
    void SetState(int state) override { m_State = state; }
    int GetState() const override { return m_State; }

private:
    void ApplySpeedRule(float dt);
    void Change2Back(Engine::Vector3 target);
    // The phases that turn each frame, apart from the straight flight out.
    void FlyBack(float dt);
    void FlyToLauncher(float dt);

    // What a step reads, in the base's second cache line.
    float m_CurTime = 0, m_SpeedAcc = 0, m_LastMaxSpeedSize = 0, m_StopSpeed = 0, m_StopTime = 0, m_RoundCount = 0;
    bool m_BackToLauncher = false; // back toward the launcher rather than the start point
    bool m_BackToCenter = false;
    bool m_EndNormal = true;
    float m_AngleSpeed = 0, m_BackDesAngle = 0, m_InitSpeedSize = 0;
    RotateDirMove m_RotateMove;
    Engine::Vector3 m_InitPos = Engine::Vector3::zero();
};

// Kind 9: sprints a fixed distance, may pause, then is pulled back to its fire point.
class StraightSprintMove final : public BaseMove {
public:
    explicit StraightSprintMove(Engine::Transform& tsf) : BaseMove(tsf) {}
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void LogicUpdate(float dt) override;
    bool IsMoveBack() const override { return m_State == 2; }
    void SetState(int state) override { m_State = state; }
    int GetState() const override { return m_State; }

private:
    void Change2Back();
    Engine::Vector3 Home() const;
    // The pull back, turning each frame toward the fire point.
    void FlyHome(float dt);

    float m_StopLength = 0, m_SpeedAcc = 0, m_StopTime = 0, m_InitBackSpeed = 0, m_BackSpeedAcc = 0;
    float m_ForwardLength = 0, m_CurTime = 0;
    Engine::Vector3 m_InitPos = Engine::Vector3::zero();
};

// Kind 10: covers its sprint distance along a tuning curve, then flies home.
class StraightSprintBezierMove final : public BaseMove {
public:
    explicit StraightSprintBezierMove(Engine::Transform& tsf) : BaseMove(tsf) {}
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void LogicUpdate(float dt) override;
    bool IsMoveBack() const override { return m_State == 2; }
    void SetState(int state) override { m_State = state; }
    int GetState() const override { return m_State; }

    // The covered share of the sprint at normalised time t; none takes the straight line.
    inline static std::function<float(int curveId, float t)> curve;

private:
    float Curve(float t) const;
    void Change2Back();
    Engine::Vector3 Home() const;

    float m_StopLength = 0, m_MoveTime = 0, m_BackSpeedAcc = 0, m_SpeedRate = 0, m_SpeedMax = 0, m_CurTime = 0;
    int m_BezierId = 0;
    Engine::Vector3 m_InitPos = Engine::Vector3::zero();
};

} // namespace Kestrune
