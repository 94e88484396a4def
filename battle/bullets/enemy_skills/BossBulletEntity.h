#pragma once

#include <memory>
#include <set>

#include "battle/entities/BaseEntity.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Collider;
}

namespace Kestrune {

class BossBulletData;
class BaseRoleEntity;
class BossBulletEntity;

// The movement of a boss bullet: none, straight, parabola or vertical drop.
class BossBaseMove {
public:
    virtual ~BossBaseMove() = default;
    virtual void Init(BossBulletEntity& bullet);
    virtual void Disable() {}
    virtual void LogicUpdate(float) {}

protected:
    BossBulletEntity* m_Bullet = nullptr;
};

// A bullet of an enemy skill: lives for its row's time, hits the hero, may be destroyed by the hero's bullets
// or body, and releases its follow-up bullets when it ends.
class BossBulletEntity final : public BaseEntity {
public:
    BossBulletData* EntityDataOf() const { return EntityData_; }
    // Ends the bullet with its follow-ups; `followUps` false ends it alone (the bullet-clearing pickup).
    void HideBullet(bool followUps = true);
    // Arrived or destroyed: the death effect, then HideBullet.
    void MoveOver();
    void DestoryBullet() { HideBullet(); }
    void OnHitTarget(BaseRoleEntity& role);
    Engine::Collider* Collider() const { return m_Collider; }
    int HitType() const { return m_HitType; }

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerStay(Engine::Collider* other) override;

    // Ends every shown boss bullet at once without follow-ups.
    static void ClearBossBulletGroup();
    // The hero's hit by a boss bullet (filled by the bullets' setup).
    inline static std::function<void(BaseRoleEntity&, BossBulletEntity&)> hitRole;

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    void OnAliveUpdate(float elapse, float realElapse) override;
    void OnRelease() override;

private:
    bool InLayers(int layer, bool destroyList) const;
    void SetColliderOn(bool on);

    BossBulletData* EntityData_ = nullptr;
    Engine::Collider* m_Collider = nullptr;
    std::set<int> m_CrossRoleIds;
    std::unique_ptr<BossBaseMove> m_Move;
    int m_HitType = 0;
    float m_IntervalTime = 0.0f;
    float m_StartDamageTime = 0.0f, m_DamageTime = 0.0f;
    float m_CurrentInterval = 0.0f;
    float lifeTime_ = 0.0f;
    bool hidden_ = false;
};

} // namespace Kestrune
