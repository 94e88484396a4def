/*
 * Runs a boss bullet from its data record to its end. InitData looks up the table row, OnShow
 * resets the state of the show and picks a move by the row's move type, and OnAliveUpdate advances
 * the damage window, the move and the lifetime. Trigger callbacks strike roles through the hitRole
 * hook and may end the bullet. Endings go through HideBullet, which can spawn follow-up bullets
 * from the row before releasing the entity. Since a move or a hit can release the bullet midway,
 * callers test EntityData_ again after them.
 */
#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "battle/bullets/BulletCounters.h"
#include "battle/bullets/BulletData.h"
#include "battle/bullets/BulletEntity.h"
#include "battle/bullets/BulletExtension.h"
#include "battle/bullets/enemy_skills/BossBulletData.h"
#include "battle/bullets/enemy_skills/BossBulletEntity.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/entity/Entity.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

int HeroLayer() { return Engine::LayerMask::NameToLayer("Hero"); }
int BulletLayer() { return Engine::LayerMask::NameToLayer("Bullet"); }
// Boss bullets fly on the enemies' damage layer, apart from the hero's bullets.
int BossBulletLayer() { return Engine::LayerMask::NameToLayer("EnemyDamage"); }

// Lengths up to 0.00001 give the zero vector, which avoids a division by zero; a straight bullet
// without a heading therefore stands still.
Vector3 Unit(Vector3 v) {
    const float m = v.magnitude();
    return m <= 0.00001f ? Vector3::zero() : v / m;
}

// Table rows may hold short lists, so an index past the end gives the fallback. The meaning of an
// index depends on the user: float 3 is a jump height, an x offset of a drop, or the length of the
// damage window.
float Param(const std::vector<float>& values, size_t i, float fallback) { return i < values.size() ? values[i] : fallback; }

// Overrides nothing, so the bullet gets just the base behaviour.
class BossNoneMove final : public BossBaseMove {};

// Flies towards the aim point and, once down at its height, goes on level at full speed.
class BossStraightMove final : public BossBaseMove {
public:
    void Init(BossBulletEntity& bullet) override;
    void LogicUpdate(float dt) override;

private:
    // The velocity in use, and the level velocity of the same speed that replaces it.
    Vector3 m_WorldSpeed = Vector3::zero(), directVec = Vector3::zero();
};

// Arrives at its aim point: a jump (parabola) or a drop from above (vertical).
class BossArrivingMove final : public BossBaseMove {
public:
    explicit BossArrivingMove(bool vertical) : vertical_(vertical) {}
    void Init(BossBulletEntity& bullet) override;
    void Disable() override { IsOver = true; }
    void LogicUpdate(float dt) override;

private:
    bool vertical_;
    // Set by Disable, after which LogicUpdate no longer ends the bullet.
    bool IsOver = false;
};

void BossStraightMove::Init(BossBulletEntity& bullet) {
    BossBaseMove::Init(bullet);
    const BossBulletData& data = *bullet.EntityDataOf();
    const float speed = data.m_Data->Speed();
    // An offset of (3, -4, 0) at speed 10 gives (6, -8, 0) here and (10, 0, 0) for directVec. A
    // shot straight down has a zero directVec and stops when it reaches the target's height.
    m_WorldSpeed = Unit(data.m_DestPos) * speed;
    directVec = Unit({m_WorldSpeed.x, 0.0f, m_WorldSpeed.z}) * speed;
    // Flight does not depend on this rotation, but follow-up bullets take their forward direction
    // from it.
    bullet.transform()->LookAt(data.m_TargetPos);
}

void BossStraightMove::LogicUpdate(float dt) {
    const BossBulletData& data = *m_Bullet->EntityDataOf();
    Engine::Transform& t = *m_Bullet->transform();
    // The switch is permanent, as the old velocity is overwritten. A bullet that starts at or
    // below the target's height flies level from its first update.
    if (t.position().y <= data.m_TargetPos.y || t.position().y <= data.m_MinY) m_WorldSpeed = directVec;
    t.setPosition(t.position() + m_WorldSpeed * dt);
    // The step above may end below the minimum height. The bullet is then raised by dt, that is
    // one unit per second, instead of snapping up.
    if (t.position().y < data.m_MinY) t.setPosition(t.position() + Vector3{0.0f, dt, 0.0f});
}

void BossArrivingMove::Init(BossBulletEntity& bullet) {
    BossBaseMove::Init(bullet);
    IsOver = false;
    const BossBulletData& data = *bullet.EntityDataOf();
    const auto& floats = data.m_Data->BuffFloatParam();
    // The tween lasts as long as the bullet may live, so arrival and the time limit in
    // OnAliveUpdate fall close together.
    const float time = data.m_Data->AliveTime();
    Engine::Transform& t = *bullet.transform();
    if (vertical_) {
        // The drop starts at the target plus floats 3 to 5, with 0 for missing ones: (0, 12, 0)
        // starts it 12 units above. InCubic makes it begin slowly and speed up.
        t.setPosition(data.m_TargetPos + Vector3{Param(floats, 3, 0), Param(floats, 4, 0), Param(floats, 5, 0)});
        Engine::Tweening::DOMove(t, data.m_TargetPos, time)->SetEase(Engine::Tweening::Ease::InCubic);
        return;
    }
    const auto& ints = data.m_Data->BuffIntParam();
    // No tween is started in this case; the bullet can still end by its distance to the target or
    // by its lifetime.
    if (data.hasCurve && !ints.empty() && ints[0] == 3) return;
    // One jump, with float 3 as its height, or 10 when the list has fewer than four values.
    auto tween = Engine::Tweening::DOJump(t, data.m_TargetPos, floats.size() >= 4 ? floats[3] : 10.0f, 1, time);
    if (data.hasCurve) tween->SetEase(data.m_Curve);
}

void BossArrivingMove::LogicUpdate(float) {
    const BossBulletData& data = *m_Bullet->EntityDataOf();
    // Closer than 1 unit counts as arrived. MoveOver has to stay the last action here: through
    // HideBullet it destroys this move object, so no member may be touched afterwards.
    if (!IsOver && Vector3::Distance(m_Bullet->transform()->position(), data.m_TargetPos) < 1.0f) m_Bullet->MoveOver();
}

// An unknown type gives null. OnShow accepts that, but such a bullet has no motion, and HideBullet
// spawns no follow-ups for it.
std::unique_ptr<BossBaseMove> MakeBossMove(int moveType) {
    switch (moveType) {
    case 0: return std::make_unique<BossNoneMove>();
    case 1: return std::make_unique<BossStraightMove>();
    case 2: return std::make_unique<BossArrivingMove>(false);
    case 3: return std::make_unique<BossArrivingMove>(true);
    default: return nullptr;
    }
}

// Follow-ups of an ending bullet: one record, or a fan of them when its row is a fan template.
void SpawnFollowUps(const BossBulletData& ending, Engine::Transform& at) {
    // May be null; the new bullets then get target id 0 and a hero height of 0.
    const BaseEntity* hero = BattleHero::Get();
    for (int id : ending.m_Data->BulletCallback()) {
        const auto* row = BattleRow<DataTable_BossBullet>(id);
        if (!row) continue;
        auto make = [&](Vector3 position, Engine::Quaternion rotation, Vector3 dest, Vector3 target) {
            auto* record = Framework::ReferencePool::Acquire<BossBulletData>();
            // Attack, crit values and owner are carried over from the ending bullet, while the new
            // id selects the row.
            record->InitData(EntityExpand::GenerateSerialId(), id, ending.m_RoleAttack);
            record->m_Position = position;
            record->m_Rotation = rotation;
            record->m_DestPos = dest;
            record->m_TargetPos = target;
            record->m_TargetId = hero ? const_cast<BaseEntity*>(hero)->Id() : 0;
            record->m_OwnerId = ending.m_OwnerId;
            record->m_OwnerEntityType = ending.m_OwnerEntityType;
            record->attackCritProbability = ending.attackCritProbability;
            record->attackCritDamage = ending.attackCritDamage;
            record->InsertHitLayer(HeroLayer());
            EntityExpand::ShowEntity(record);
        };
        const Vector3 p = at.position();
        const float heroY = hero ? const_cast<BaseEntity*>(hero)->transform()->position().y : 0.0f;
        // Uses the lower of the hero's height and the row's minimum: a hero at 2 and a minimum of
        // 0.5 give 0.5.
        const Vector3 position{p.x, std::min(heroY, row->MinY()), p.z};
        const auto& ints = row->BuffIntParam();
        // A first value of 1 or 2 marks a fan, and the remaining values are angles in degrees. {2,
        // 0, 90, 180} makes three bullets around world forward, while 1 fans them around the
        // ending bullet's forward. A list without angles makes none.
        if (!ints.empty() && (ints[0] == 1 || ints[0] == 2)) {
            for (size_t i = 1; i < ints.size(); ++i) {
                const float a = static_cast<float>(ints[i]);
                // Mode 1 rolls the bullet about the flight direction, mode 2 turns it about the
                // vertical axis.
                const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(a, ints[0] == 1 ? at.forward() : Vector3::up());
                const Vector3 d = Engine::Quaternion::AngleAxis(a, Vector3::up()) * (ints[0] == 1 ? at.forward() : Vector3::forward());
                // The unit heading plus the height lost by the lower spawn: an ending bullet at
                // height 1, a spawn at 0 and d = (0, 0, 1) give (0, 1, 1).
                const Vector3 dest = (p + d) - position;
                make(position, turn, dest, p + dest);
            }
        } else {
            make(position, at.rotation(), at.forward(), p);
        }
    }
}

} // namespace

void BossBaseMove::Init(BossBulletEntity& bullet) { m_Bullet = &bullet; }

// An unknown type leaves m_Data null and the asset 0, and OnShow then refuses the bullet. Both
// layer lists start empty, so callers add hit layers after this call.
void BossBulletData::InitData(int entityId, int typeId, float roleAttack) {
    m_Data = BattleRow<DataTable_BossBullet>(typeId);
    const int asset = m_Data ? m_Data->BulletRes() : 0;
    BaseEntityData::InitData(entityId, EntityType::BossBullet, asset);
    SetEntityAssetId(asset);
    m_MinY = m_Data ? m_Data->MinY() : 0.0f;
    m_LayerList.clear();
    m_LayerDestoryList.clear();
    if (m_Data)
        for (int status : m_Data->BulletStatus()) {
            // These are the layers whose contact can end the bullet, separate from the layers it
            // hits. A status list of {1, 2} covers the hero and bullet layers; other values add
            // nothing.
            if (status == 1) m_LayerDestoryList.push_back(HeroLayer());
            else if (status == 2) m_LayerDestoryList.push_back(BulletLayer());
        }
    m_RoleAttack = roleAttack;
}

// Target and owner are held as ids and looked up at each call, so users must be ready for null.
BaseEntity* BossBulletData::GetTargteEntity() const { return EntityUtility::GetBaseEntity(m_TargetId); }
BaseEntity* BossBulletData::GetOwnerEntity() const { return EntityUtility::GetBaseEntity(m_OwnerId); }

void BossBulletData::Clear() {
    BaseEntityData::Clear();
    m_Data = nullptr;
    m_LayerList.clear();
    m_LayerDestoryList.clear();
    // InitData does not reset this flag, so without this line a reused record could keep the curve
    // setting of its last bullet.
    hasCurve = false;
    m_TargetId = m_OwnerId = 0;
}

void BossBulletEntity::OnCustomInit(Framework::UserData userData) {
    BaseEntity::OnCustomInit(userData);
    EntityData_ = GetSubData<BossBulletData>();
    // Fetched once and kept when the entity is initialised again.
    if (!m_Collider) m_Collider = gameObject()->GetComponent<Engine::Collider>();
    gameObject()->setLayer(BossBulletLayer());
}

void BossBulletEntity::SetColliderOn(bool on) {
    if (m_Collider) m_Collider->setEnabled(on);
}

void BossBulletEntity::OnShow(Framework::UserData userData) {
    BaseEntity::OnShow(userData);
    if (!EntityData_ || !EntityData_->m_Data) {
        Engine::Log::Error("Bullet data is invalid.");
        return;
    }
    const DataTable_BossBullet& row = *EntityData_->m_Data;
    const auto& floats = row.BuffFloatParam();
    const auto& ints = row.BuffIntParam();
    // Zero means one hit per role for the whole show; any other value lets OnTriggerStay strike
    // repeatedly.
    m_IntervalTime = Param(floats, 1, 0.0f);
    SetColliderOn(true);
    m_HitType = 0;
    if (!ints.empty() && ints[0] == 3) {
        // The hit type is 0 for a collider that stays on, 1 while a timed window is waiting or
        // open, and 2 once it has closed. Floats {0.5, 0, 0, 2} open the window after 0.5 seconds
        // and close it 2 seconds later.
        m_HitType = 1;
        m_StartDamageTime = Param(floats, 0, 0.0f);
        m_DamageTime = Param(floats, 3, 0.0f);
        // A window that opens at once is open from the show on.
        SetColliderOn(m_StartDamageTime <= 0.0f);
    }
    // Starts equal to the interval, and OnTriggerStay tests for strictly greater: its first call
    // just adds time, and the next can strike.
    m_CurrentInterval = m_IntervalTime;
    m_CrossRoleIds.clear();
    lifeTime_ = 0.0f;
    hidden_ = false;
    m_Move = MakeBossMove(row.MoveType());
    if (m_Move) m_Move->Init(*this);
    ++BulletCounters::Get().bossBullets;
}

void BossBulletEntity::OnAliveUpdate(float elapse, float) {
    if (!EntityData_ || !EntityData_->m_Data) return;
    if (BaseEntity* owner = EntityData_->GetOwnerEntity()) SetScaleTime(owner->ScaleTime());
    const float dt = elapse;
    if (m_HitType == 1) {
        // The two phases are exclusive within an update, so the one that opens the window does not
        // shorten it. A damage time of 0 leaves the window open until the bullet ends.
        if (m_StartDamageTime > 0.0f) {
            m_StartDamageTime -= dt;
            if (m_StartDamageTime <= 0.0f) SetColliderOn(true);
        } else if (m_DamageTime > 0.0f) {
            m_DamageTime -= dt;
            if (m_DamageTime <= 0.0f) {
                SetColliderOn(false);
                m_HitType = 2;
            }
        }
    }
    if (m_Move) m_Move->LogicUpdate(dt);
    // The move may have ended the bullet, and OnRelease clears this pointer.
    if (!EntityData_) return;
    // The life of the bullet's effect: the row's time, read at every show.
    lifeTime_ += dt;
    const float life = EntityData_->m_Data->AliveTime();
    // A row time of 0 or less sets no limit. Running out of time skips MoveOver, so no death
    // effect is shown.
    if (life > 0.0f && lifeTime_ >= life) HideBullet();
}

// Reads EntityData_ unchecked, so callers test it first.
bool BossBulletEntity::InLayers(int layer, bool destroyList) const {
    const auto& list = destroyList ? EntityData_->m_LayerDestoryList : EntityData_->m_LayerList;
    return std::find(list.begin(), list.end(), layer) != list.end();
}

void BossBulletEntity::OnTriggerEnter(Engine::Collider* other) {
    if (!other || !EntityData_ || !EntityData_->m_Data || hidden_) return;
    Engine::GameObject* object = other->gameObject();
    const int layer = object->layer();
    // Hitting and ending are separate steps: a layer in both lists first strikes the role, then
    // may end the bullet.
    if (InLayers(layer, false)) {
        if (auto* role = object->GetComponent<RoleEntity>()) {
            OnHitTarget(*role);
            if (!EntityData_) return;
        } else if (!object->GetComponent<BaseEntity>() && !object->GetComponent<BulletTrigger>()) {
            return;
        }
    }
    // From here on the contact can end the bullet, if it is a role or a trigger of a bullet
    // launched by the hero.
    if (!InLayers(layer, true)) return;
    const BaseEntity* hero = BattleHero::Get();
    bool destroys = object->GetComponent<RoleEntity>() != nullptr;
    if (auto* trigger = object->GetComponent<BulletTrigger>(); trigger && trigger->Owner && trigger->Owner->Data())
        destroys = destroys || trigger->Owner->Data()->m_LancherEntityId == (hero ? const_cast<BaseEntity*>(hero)->Id() : -1);
    if (destroys) MoveOver();
}

void BossBulletEntity::OnTriggerStay(Engine::Collider* other) {
    if (!other || !EntityData_ || m_IntervalTime == 0.0f || hidden_) return;
    // The counter belongs to the bullet, not to a target: time is added for every touching
    // collider that calls in, and a strike restarts the wait for all of them.
    if (m_CurrentInterval > m_IntervalTime && InLayers(other->gameObject()->layer(), false)) {
        if (auto* role = other->gameObject()->GetComponent<RoleEntity>()) {
            if (hitRole) hitRole(*role, *this);
            if (!EntityData_) return;
        }
        m_CurrentInterval = 0.0f;
    }
    m_CurrentInterval += Engine::Time::deltaTime();
}

void BossBulletEntity::OnHitTarget(BaseRoleEntity& role) {
    if (m_IntervalTime == 0.0f) {
        // The set remembers roles already struck, so leaving and re-entering the collider does not
        // hurt the same role twice. With an interval, each entry strikes.
        if (!m_CrossRoleIds.insert(role.Id()).second) return;
    }
    if (hitRole) hitRole(role, *this);
}

void BossBulletEntity::MoveOver() {
    if (!EntityData_ || !EntityData_->m_Data) return;
    const auto& death = EntityData_->m_Data->DeathEffect();
    // The effect is shown before HideBullet, while the owner id and position can still be read.
    if (!death.empty() && death[0] > 0)
        EntityExpand::ShowEffectEntity(death[0], nullptr, EntityData_->m_OwnerId, transform()->position(),
                                       Engine::Quaternion::identity(), 1.0f);
    HideBullet();
}

void BossBulletEntity::HideBullet(bool followUps) {
    if (hidden_ || !EntityData_) return;
    // Set before anything else, so a nested call or a late trigger returns at once and follow-ups
    // cannot spawn twice.
    hidden_ = true;
    if (m_Move) {
        m_Move->Disable();
        // Follow-ups read the record and transform, so they must be made before Release.
        if (followUps && EntityData_->m_Data) SpawnFollowUps(*EntityData_, *transform());
        m_Move.reset();
    }
    Release();
}

void BossBulletEntity::ClearBossBulletGroup() {
    // Passing false keeps the clearing from filling the field with follow-up bullets.
    for (Framework::Entity* e : EntityUtility::GetGroupEntities(EntityType::BossBullet))
        if (auto* bullet = dynamic_cast<BossBulletEntity*>(e->Logic())) bullet->HideBullet(false);
}

void BossBulletEntity::OnRelease() {
    SetColliderOn(false);
    // Also covers a release that did not come through HideBullet.
    m_Move.reset();
    BaseEntity::OnRelease();
    EntityData_ = nullptr;
}

} // namespace Kestrune
