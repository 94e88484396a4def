#pragma once

#include "battle/bullets/moves/BaseMove.h"

namespace Kestrune {

// Kind 3: a bolt from the bullet to its target that strikes it and jumps on to the next enemy, never striking
// one enemy twice in a shot.
class ChainLightMove final : public BaseMove {
public:
    explicit ChainLightMove(Engine::Transform& tsf) : BaseMove(tsf) { m_HasDisplayStep = true; }
    void SetParam(BulletMoveHost* owner, float angle, std::span<const float> p) override;
    void SetTarget(int targetId) override;
    void LogicUpdate(float dt) override;
    void DisplayUpdate(float dt) override;

    const std::vector<int>& ChainEnemies() const { return m_ChainEnemies; }
    int StrikesMade() const { return m_CurAtkCount; }

    static constexpr float kLightSpeed = 80.0f, kLightLifeTime = 0.2f;

private:
    void ResetOwnerPos(Engine::Vector3 pos);
    void SetChainTargetPos(int index, Engine::Vector3 v);

    int m_AtkRepeatCount = 0, m_CurAtkCount = 0;
    bool m_CurRelative = false;
    Engine::Vector3 m_StartPos = Engine::Vector3::zero(), m_MovingTargetPos = Engine::Vector3::zero(),
                    m_EndTargetPos = Engine::Vector3::zero();
    std::vector<int> m_ChainEnemies;
    float m_lifeTime = 0.0f;
    bool m_CurAtkEffect = false;
    int m_AtkAreaType = 0;
    float m_AtkArea = 0.0f;
    float m_PosY = 0.0f;
};

} // namespace Kestrune
