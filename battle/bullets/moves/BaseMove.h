#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/CacheLine.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Transform.h"

namespace Engine::Render {
class LineRenderer;
} // namespace Engine::Render

namespace Kestrune {

struct BulletSkillAddData;

// What a move asks of the bullet it moves. A move without a host (or a host that answers "none") still flies:
// it only skips the bullet's callbacks and looks.
class BulletMoveHost {
public:
    virtual ~BulletMoveHost() = default;
    // The launcher's transform; none once the launcher is gone.
    virtual Engine::Transform* LauncherTransform() const = 0;
    virtual Engine::Vector3 LauncherVelocity() const { return Engine::Vector3::zero(); }
    virtual const BulletSkillAddData* SkillAdd() const = 0;
    virtual void ClearHitedRoles() {}
    virtual void Rebound() {}
    virtual void Landed() {}
    // The launching skill's fire point; false without one.
    virtual bool FirePoint(Engine::Vector3*) const = 0;
    virtual void ResetSprintStretch() {}
    // From now on every step asks for the launcher's transform, or with `firePoint` for the fire point.
    virtual void StepsAskHost(bool /*firePoint*/) {}
    // Wrap-around at a view edge (the bullet is put at the opposite edge).
    virtual void MirrorAtScreenEdge(Engine::Vector3) {}

    // Chain strikes: enemies by entity id.
    virtual Engine::Render::LineRenderer* LineRender() const { return nullptr; }
    // The live enemy's position; false when it is gone or dead.
    virtual bool TargetPosition(int, Engine::Vector3*) const { return false; }
    // The next enemy to strike (0 for none).
    virtual int FindChainTarget(Engine::Vector3, const std::vector<int>&, int, float) const { return 0; }
    // A strike: one more hit counted and the enemy's hit path run.
    virtual void Strike(int, Engine::Vector3) {}

    // The motion is over; `normal` is false for an end by pierce count.
    virtual void MoveEnded(bool) = 0;
};

// The movement strategy of a bullet: moves and turns its transform each frame, answers reflections and tells
// the bullet when the motion is over. Headings are degrees from +x toward +z. Cache-line aligned: a step reads
// the first line, then the host, the facing and the first bytes of a kind's own state in the second.
class alignas(Engine::kCacheLine) BaseMove {
public:
    explicit BaseMove(Engine::Transform& tsf) : m_Tsf(tsf) {}
    virtual ~BaseMove() = default;
    BaseMove(const BaseMove&) = delete;
    BaseMove& operator=(const BaseMove&) = delete;

    virtual void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p);
    virtual void ResetParam(float) {}
    virtual void SetTarget(int targetId) { m_TargetId = targetId; }
    virtual void SetLancher(bool hasLauncher) { m_HasLauncher = hasLauncher; }
    void SetAngleY(float factor) { m_AngleY = factor; }
    virtual void DisplayUpdate(float) {}
    // Whether DisplayUpdate does anything: most kinds only move in LogicUpdate.
    bool HasDisplayStep() const { return m_HasDisplayStep; }
    // Whether a step reads past the first cache line, as set by SetParam.
    virtual bool StepReadsSecondLine() const { return true; }
    virtual void LogicUpdate(float) = 0;
    virtual void OnGround() {}
    // A view edge, wall or role: `normal` is the axis to reflect about.
    virtual void OnHitScreenEdge(Engine::Vector3) {}
    virtual bool IsMoveBack() const { return false; }
    virtual void SetLifeEnd(bool normal) { End(normal); }
    virtual void SetMoveEnd() { End(true); }
    virtual void SetState(int) {}
    virtual int GetState() const { return 0; }
    virtual void SetLoop(bool) {}
    virtual void ClearData() {}
    // Heading a, the transform facing it (yaw 90 - a).
    void ChangeAngle(float a);

    float Angle() const { return m_Angle; }
    float SpeedSize() const { return m_SpeedSize; }
    void SetSpeedSize(float speed) { m_SpeedSize = speed; }
    float AngleAcc() const { return m_AngleAcc; }
    void SetAngleAcc(float acc) { m_AngleAcc = acc; }
    Engine::Vector3 WorldSpeed() const { return m_WorldSpeed; }
    float SpeedY() const { return m_SpeedY; }

protected:
    // World velocity from heading and speeds.
    void RotationSpeedSize() {
        // Without a climb, a heading that held keeps its cosine and sine.
        if (m_SpeedSize != 0.0f && m_AngleY == 0.0f && SameBits(m_Angle, m_TrigAngle))
            m_WorldSpeed = {m_SpeedSize * m_Cos, m_SpeedY, m_SpeedSize * m_Sin};
        else
            NewVelocity();
    }
    // One step along the world velocity (plus the launcher's with a relative move).
    void CalcPositionByWorldSpeed(float dt) { Step(dt, nullptr); }
    // The same from `now`, the position the caller has just read.
    void CalcPositionByWorldSpeed(float dt, Engine::Vector3 now) { Step(dt, &now); }
    // ChangeAngle(a), RotationSpeedSize() and CalcPositionByWorldSpeed(dt, now), writing the rotation and position
    // at once.
    void TurnAndStep(float a, float dt, Engine::Vector3 now);
    // Reflects the heading about the normal.
    void Reflect(Engine::Vector3 normal);
    void End(bool normal) {
        if (m_Owner) m_Owner->MoveEnded(normal);
    }
    Engine::Vector3 Position() const { return m_Tsf.position(); }
    void SetPosition(Engine::Vector3 p) { m_Tsf.setPosition(p); }
    Engine::Transform* Launcher() const { return m_HasLauncher && m_Owner ? m_Owner->LauncherTransform() : nullptr; }
    const BulletSkillAddData* SkillAdd() const { return m_Owner ? m_Owner->SkillAdd() : nullptr; }
    // What every SetParam sets first.
    void SetHost(BulletMoveHost* owner, float angle) {
        m_Owner = owner;
        m_Angle = angle;
    }
    // Row parameter i, or the fallback.
    static float Param(std::span<const float> p, size_t i, float fallback = 0.0f) {
        return i < p.size() ? p[i] : fallback;
    }

    // Read by every step, in the first cache line with the vtable pointer.
    Engine::Transform& m_Tsf;
    Engine::Vector3 m_WorldSpeed = Engine::Vector3::zero();
    float m_Angle = 0.0f;
    float m_AngleY = 0.0f;
    float m_SpeedSize = 0.0f;
    float m_SpeedY = 0.0f;
    bool m_HasLauncher = false;
    bool m_RelativeMove = false;
    bool m_HasDisplayStep = false;

private:
    // Whether m_Facing is the facing for m_FacingAngle.
    bool m_FacingKnown = false;
    static bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    // RotationSpeedSize for a new heading or a climb, and for no speed.
    void NewVelocity();
    void Step(float dt, const Engine::Vector3* now) {
        if (dt <= 0.0f) return;
        if (m_RelativeMove) return StepRelative(dt, now);
        if (Engine::Vector3 p; Stepped(dt, now, p)) SetPosition(p);
    }
    // Step with a relative move: the launcher's velocity is added while it is there.
    void StepRelative(float dt, const Engine::Vector3* now);
    // The position after a step along the world velocity; false (no step) for a velocity of about zero.
    bool Stepped(float dt, const Engine::Vector3* now, Engine::Vector3& out) const {
        constexpr float kTiny = 1e-6f;
        if (std::fabs(m_WorldSpeed.x) < kTiny && std::fabs(m_WorldSpeed.y) < kTiny && std::fabs(m_WorldSpeed.z) < kTiny)
            return false;
        out = (now ? *now : Position()) + m_WorldSpeed * dt;
        return true;
    }
    // For a new heading with a speed, the facing and the velocity's cosine and sine, computed side by side.
    void TurnTrig(float a);
    // The facing for heading a, computed once per heading.
    const Engine::Quaternion& FacingFor(float a);

    // The heading's cosine and sine for the heading they were last computed from: most headings hold for many
    // frames.
    float m_TrigAngle = 0.0f, m_Cos = 1.0f, m_Sin = 0.0f;

protected:
    // The phase of the kinds that have phases.
    int m_State = 0;
    // Read on turns, ends and by some kinds, in the second cache line.
    BulletMoveHost* m_Owner = nullptr;

private:
    // The facing for the heading it was last computed from.
    float m_FacingAngle = 0.0f;
    Engine::Quaternion m_Facing = Engine::Quaternion::identity();

protected:
    int m_TargetId = 0;
    float m_AngleAcc = 0.0f;
};

// Turns an angle toward a goal the short way round at a fixed rate.
class RotateDirMove {
public:
    void SetInit(float angle, float turnSpeed) {
        m_CurAngle = angle;
        m_InitSpeed = turnSpeed;
    }
    void SetSpeed(float turnSpeed) { m_InitSpeed = turnSpeed; }
    void SetTargetAngle(float dest);
    void LogicUpdate(float dt);
    // The current angle in [0, 360).
    float Angle() const;
    float Speed() const { return m_Speed; }

private:
    float m_Angle = 0.0f, m_DestAngle = 0.0f, m_CurAngle = 0.0f, m_Speed = 0.0f, m_InitSpeed = 0.0f;
};

// Heading difference folded into [0, 180].
float AngleGap(float a, float b);

} // namespace Kestrune
