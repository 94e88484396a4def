/*
 * Plays a chain bolt as a run of links, each drawn as a line from the bullet's position to a
 * moving end. LogicUpdate pushes that end toward the live target, strikes once on arrival, holds
 * the link until its time is up, then starts the next link from the struck point. ResetOwnerPos
 * opens a link by clearing the struck flag and the timer that LogicUpdate reads. SetParam must run
 * before the first step, because without a host the move ends at once.
 */
#include "battle/bullets/moves/ChainLightMove.h"

#include "app/utility/AimTools.h"
#include "data/tables/DataTables.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Vector3;

void ChainLightMove::SetTarget(int targetId) {
    BaseMove::SetTarget(targetId);
    if (m_Owner) m_Owner->TargetPosition(targetId, &m_EndTargetPos);
}

void ChainLightMove::SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) {
    SetHost(owner, angle);
    m_AtkRepeatCount = static_cast<int>(Param(p, 1));
    m_AtkArea = Param(p, 2);
    if (p.size() > 3) m_AtkAreaType = static_cast<int>(p[3]);
    if (p.size() > 4) m_CurRelative = static_cast<int>(p[4]) > 0;
    m_CurAtkCount = 0;
    // Every shot may strike every enemy once.
    m_ChainEnemies.clear();
    // A target set before the host was known left no end position, so it is read again here.
    if (m_TargetId != 0 && m_Owner) m_Owner->TargetPosition(m_TargetId, &m_EndTargetPos);
    if (!m_Owner) return;
    m_StartPos = Position();
    ResetOwnerPos(m_StartPos);
    Vector3 fire;
    m_PosY = m_Owner->FirePoint(&fire) ? fire.y : 0.0f;
}

void ChainLightMove::ResetOwnerPos(Vector3 pos) {
    if (!m_Owner) return;
    SetPosition(pos);
    m_MovingTargetPos = pos;
    // The link restarts with or without a line to draw it.
    m_CurAtkEffect = false;
    m_lifeTime = 0.0f;
    if (Engine::Render::LineRenderer* line = m_Owner->LineRender()) {
        line->setPositionCount(2);
        line->SetPosition(0, Vector3::zero());
        line->SetPosition(1, Vector3::zero());
    }
}

void ChainLightMove::SetChainTargetPos(int index, Vector3 v) {
    // Line points are offsets from the bullet, flattened to the ground plane.
    if (Engine::Render::LineRenderer* line = m_Owner ? m_Owner->LineRender() : nullptr)
        line->SetPosition(index, {v.x, 0.0f, v.z});
}

void ChainLightMove::LogicUpdate(float dt) {
    Vector3 target;
    if (!m_Owner || m_TargetId == 0 || !m_Owner->TargetPosition(m_TargetId, &target)) return SetMoveEnd();
    m_lifeTime += dt;
    // Once the link has struck, this chase is skipped, so a target that runs off does not set the
    // line flying again.
    if (!m_CurAtkEffect && AimTools::GetDistanceIgnoreY(m_MovingTargetPos, target) > 0.3f) {
        m_MovingTargetPos = Vector3::MoveTowards(m_MovingTargetPos, target, kLightSpeed * dt);
        SetChainTargetPos(1, m_MovingTargetPos - Position());
        return;
    }
    // Without the relative flag the end stays where the target stood when it was chosen, and the
    // strike lands there.
    if (m_CurRelative) m_EndTargetPos = target;
    SetChainTargetPos(1, m_EndTargetPos - Position());
    if (m_CurAtkCount < m_AtkRepeatCount) {
        if (!m_CurAtkEffect) {
            m_CurAtkCount += 1;
            m_CurAtkEffect = true;
            m_StartPos = m_EndTargetPos;
            m_ChainEnemies.push_back(m_TargetId);
            m_Owner->Strike(m_TargetId, {m_EndTargetPos.x, m_EndTargetPos.y + m_PosY, m_EndTargetPos.z});
        }
        // The timer also counts the flight: a link that flew for 0.15 s holds for only about 0.05
        // s more.
        if (m_lifeTime < kLightLifeTime) return;
        ResetOwnerPos(m_StartPos);
        // The struck enemies go along with the search so that the host can pass over them; 0 means
        // that no one is left in reach.
        const int next = m_Owner->FindChainTarget(m_StartPos, m_ChainEnemies, m_AtkAreaType, m_AtkArea);
        if (next == 0 || !m_Owner->TargetPosition(next, &m_EndTargetPos)) return SetMoveEnd();
        m_TargetId = next;
        return;
    }
    if (m_lifeTime >= kLightLifeTime) SetMoveEnd();
}

void ChainLightMove::DisplayUpdate(float) {
    Vector3 fire;
    if (m_CurRelative && m_Owner && m_Owner->FirePoint(&fire)) SetPosition(fire);
}

} // namespace Kestrune
