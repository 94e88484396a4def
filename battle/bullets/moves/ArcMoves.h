#pragma once

#include "battle/bullets/moves/BaseMove.h"

namespace Kestrune {

// The ballistic arcs: every landing is reported; with the skill's bounce rates the arc starts again.
class ArcMove : public BaseMove {
public:
    explicit ArcMove(Engine::Transform& tsf) : BaseMove(tsf) {}
    void OnGround() override;
    void OnHitScreenEdge(Engine::Vector3 n) override;
    int LoopCount() const { return m_LoopCount; }

protected:
    void SetUpBounces();
    // Lifts the bullet to the bounce height after a landing.
    void Relaunch();

    int m_LoopCount = 0, m_LoopCountMax = 0;
    float m_Gravity = 0.0f;
    // The row's parameters, which a bounce relaunches from.
    std::vector<float> m_Para;
};

// Kind 8: launched with a fixed vertical speed and gravity.
class ParabolaFallMove final : public ArcMove {
public:
    explicit ParabolaFallMove(Engine::Transform& tsf) : ArcMove(tsf) {}
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void ResetParam(float rate) override;
    void LogicUpdate(float dt) override;
};

// Kind 12: comes down at its target's distance, pitching its nose along the arc.
class ParabolaPhysicalMove final : public ArcMove {
public:
    explicit ParabolaPhysicalMove(Engine::Transform& tsf) : ArcMove(tsf) {}
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void ResetParam(float rate) override;
    void LogicUpdate(float dt) override;
};

} // namespace Kestrune
