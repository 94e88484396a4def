#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/bullets/moves/BaseMove.h"
#include "battle/bullets/moves/MoveFactory.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/skills/SkillServices.h"
#include "platform/engine/CacheLine.h"

namespace Engine {
class Collider;
}

namespace Kestrune {

class BulletData;
class BulletExtension;
class Effect;
class EnemyEntity;
class EntitySkillGroup;
class IViewCamera;
class SAConfig_Hitted;
class ScriptableAssetManager;

// A bullet fired by a weapon group: built from its Bullet row at every show, moved by its move kind, it
// reflects off the view's edges, fires its periodic and once-per-life events, hits roles through its trigger
// and ends by alive time, by pierce count or by its move.
class BulletEntity final : public BaseEntity, public SkillBullet, public BulletMoveHost {
    friend class BaseEntity; // its update calls the hooks below directly

public:
    // The move's destructor runs while its room is there.
    ~BulletEntity() override { m_Move.reset(); }
    BulletData* Data() const { return EntityData_; }
    BaseMove* Move() const { return m_Move.get(); }
    float AliveTime() const { return aliveTime; }
    int DataCross() const { return dataCross; }
    int MoveKind() const { return moveKind_; }

    // SkillBullet
    int BulletRowId() const override;
    int PropertyType() const override;
    Engine::Vector3 BulletPosition() const override;
    float FireAngle() const override;
    Engine::Vector3 DamageRange() const override { return GetDamageRange(); }
    float OrbitAngle() const override { return m_Move ? m_Move->Angle() : 0.0f; }
    void SetOrbitAngleAcc(float acc) override {
        if (m_Move) m_Move->SetAngleAcc(acc);
    }
    bool ResetChildBullet() override;
    bool DestroyedOfDeath() const override;
    void ForceDestory() override;
    void Release() override { BaseEntity::Release(); }
    void SetMoveLoop(bool loop) override;
    void UpdateBulletScale(float delta, float max, float min) override;
    void UpdateBulletSpeed(float delta, float max, float min) override;
    void UpdateBulletAtk(float delta, float max, float min) override;

    float GetMoveSpeed() const;
    // Told by whoever else sets the scale of the view's root.
    void ForgetViewScale() { localScaleKnown_ = viewHeld_ = false; }

    // Hits and damage queries.
    void OnTriggerEnterEvent(Engine::Collider& other);
    void OnTriggerStayEvent(Engine::Collider& other);
    void OnTriggerExitEvent(Engine::Collider& other);
    // The suck-in trigger's stay contact: pulls a role toward the trigger's centre.
    void OnSuckInStay(Engine::Collider& other, Engine::Transform& trigger);
    float GetDamage(EntityType target);
    // The same with the launcher and its group as just found: nothing here changes them before the launcher's
    // hp-suck status at the end.
    float GetDamage(EntityType target, BaseRoleEntity* launcher, EntitySkillGroup* group);
    float GetRangeRadio(const BaseEntity& role) const;
    const RepelbackData* GetRepel();
    float GetDizziness() const;
    Engine::Vector3 GetDamageRange() const;
    float GetWeaponSwitchLength(const EntitySkillGroup* group, BaseRoleEntity* launcher, float targetLength,
                                int proptyType) const;
    // The dynamic attack and hit-count bonuses of the skill's rules.
    float GetDymAttrAtkAdd() const;
    float GetDymAttrCrossAdd() const;

    // BulletMoveHost
    Engine::Transform* LauncherTransform() const override;
    Engine::Vector3 LauncherVelocity() const override;
    const BulletSkillAddData* SkillAdd() const override;
    void ClearHitedRoles() override;
    void Rebound() override;
    void Landed() override;
    bool FirePoint(Engine::Vector3* pos) const override;
    void ResetSprintStretch() override;
    void StepsAskHost(bool firePoint) override;
    void MirrorAtScreenEdge(Engine::Vector3 n) override;
    Engine::Render::LineRenderer* LineRender() const override;
    bool TargetPosition(int id, Engine::Vector3* pos) const override;
    int FindChainTarget(Engine::Vector3 from, const std::vector<int>& ignore, int areaType, float maxDistance) const override;
    void Strike(int id, Engine::Vector3 effectPos) override;
    // Once per show: the end's events, then the release.
    void MoveEnded(bool normal) override;

    // The enemy search of chain strikes: (launcher, position, ignored ids, area type, max distance) -> enemy id.
    inline static std::function<int(BaseEntity*, Engine::Vector3, const std::vector<int>&, int, float)>
        closestEnemy;
    // Whether a position lies in a camera's view widened by a margin; none counts everything as inside.
    inline static std::function<bool(const IViewCamera*, Engine::Vector3, float)> inGameView;
    // The axis back into a camera's view for a position beyond its edge (zero inside); none never reflects.
    inline static std::function<Engine::Vector3(const IViewCamera*, Engine::Vector3, float)> viewEdge;
    // While skill previews are shown: the camera a bullet is seen through (its preview's, none for any other
    // bullet); no answer while they are not, and the main camera serves.
    inline static std::function<std::optional<const IViewCamera*>(const BulletEntity&)> previewCamera;
    // The camera the bullet is seen through.
    const IViewCamera* SeenThrough() const;

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    // The base's update with this kind's hooks bound statically.
    void OnUpdate(float elapse, float realElapse) override { Step(*this, elapse, realElapse); }
    // A bullet's record holds no lifetime: a bullet ends by its plan.
    bool CheckAlive(float, float) override { return true; }
    void OnAliveUpdate(float elapse, float realElapse) override;
    void OnRelease() override;
    void OnScaleTimeChanged() override;
    void OnRecycle() override;

private:
    // The record's launcher, by the id the show keeps: asked by every frame.
    inline BaseRoleEntity* ShownLauncher() const;
    // The launcher and its group as the show found them.
    void SetUpParams(BaseRoleEntity* launcher, EntitySkillGroup* group);
    // Sets the view's root to the scale unless it holds it already.
    void SetViewScale(Engine::Transform& local, Engine::Vector3 scale) {
        if (!localScaleKnown_ || std::memcmp(&localScaleSet_, &scale, sizeof scale) != 0)
            SetViewScaleOnce(local, scale);
    }
    void SetViewScaleOnce(Engine::Transform& local, Engine::Vector3 scale);
    // After a change of what decides it: whether the view holds its size at its base size, given it by the
    // per-frame step since its last change.
    void RefreshViewHeld();
    void SetFrameHints();
    // Tells the view what its per-frame step needs of the bullet.
    void SyncExtension();
    void ScreenEdgeAndLifeEvents(float dt);
    void EndFade(float dt);
    // The hit count that ends the show, with the skill's rules as they stand.
    float CrossLimit() const;
    void EndLife(bool normal);
    void UpdateChildren(float dt);
    void RelayChildren();
    void HitRole(BaseRoleEntity& role, bool entering);
    void AreaBuffs(BaseRoleEntity& role);
    void Attract(EnemyEntity& enemy);
    void TrySwallow(BaseRoleEntity& role);
    void SendOutInsideRoles(int entityType);
    void BulletContact(Engine::Collider& other);
    bool TryRefract(int kind, Engine::Collider& other);
    bool FrozenOrEmpty() const;

    // What a show fixes for its frames, taken from the record, its row and the skill's modifiers at the show:
    // what every frame reads, then what only its rarer branches read.
    struct FramePlan {
        float speedAcc = 0.0f, aliveTime = 0.0f;
        float speedCap = 0.0f; // the speed it is held to (none: infinity)
        float cross = 0.0f;    // the pierce count before the skill's rules
        int launcherId = 0;    // the record's, which only a new record changes
        uint8_t fadeMode = 0;  // the end fade (0: none)
        bool rowFound = false; // the record has its row: without it the frames do nothing
        bool edgeOrLifeEvents = false; // anything for ScreenEdgeAndLifeEvents to do
        bool timed = false;            // ends by its alive time
        bool crossLimited = false;     // ends by its pierce count
        bool crossRules = false;       // the skill's rules add to the pierce count
        bool atkRules = false;         // the skill's rules add to the attack
        bool viewHolds = false;        // neither grows nor spins the view by itself
    };
    // What a step reads while the view grows or spins.
    struct GrowthPlan {
        float scaleAcc = 0.0f, scaleMax = 0.0f;
        float meshRotateSpeed = 0.0f;
        bool meshRotate = false;
        bool entityRange = false;
    };
    struct BranchPlan {
        float lifeEventCD = 0.0f, lifeEventTime = 0.0f;
        float fadeStart = 0.0f, fadeSeconds = 0.0f; // the end fade's start and length
        int refractNum = 0;
        bool refractsAtEdge = false; // refraction at the view's edge
        bool mirrorsAtEdge = false;
        bool actsOnStay = false;     // damage over time or swallowing
    };
    void PlanFrames();
    // The hit config that a hit found in the game's store, for the next hits of any show.
    struct KnownHitted {
        const ScriptableAssetManager* store = nullptr;
        int id = 0;
        const SAConfig_Hitted* config = nullptr;
    };

    BulletExtension* m_BulletExtension = nullptr;
    Effect* effect = nullptr;
    Engine::Transform* initParentTrans = nullptr;
    float lifeEventCDTime = 0.0f;
    bool lifeEndEvent = false; // read first by the end, on the line of the extension and effect that it reads next

    // The per-frame state of a view that holds its size, in a cache line of its own, fetched by the update
    // hints while the bullet before it updates.
    alignas(Engine::kCacheLine) BulletData* EntityData_ = nullptr;
    PlacedMove m_Move; // in moveRoom_
    float aliveTime = 0.0f;
    float scaleRadioTarget = 0.0f;
    float scaleRadio = 1.0f;
    int dataCross = 0;
    FramePlan plan_;
    bool effectWaits_ = false; // the effect waits out its start delay
    bool viewHeld_ = false;    // as RefreshViewHeld last found, kept by every writer of what decides it
    bool lifeTimeEnd = false;
    bool hasChildren_ = false; // childBullets is not empty
    // The lines after: the move's first lines, which every step reads, and its kind's rarer state.
    MoveRoom moveRoom_;

    // What a step reads besides while the view grows, spins or fades, in the line after the move.
    Engine::Transform* localTrans_ = nullptr; // the view's "LocalTrans"
    Engine::Vector3 initScaleTrans = Engine::Vector3::zero();
    // The scale the per-frame step last gave the view's root, while no one else has set it since: an unchanged
    // scale is then kept without reading the transform.
    Engine::Vector3 localScaleSet_ = Engine::Vector3::zero();
    float updateScaleRadio = 1.0f;
    GrowthPlan growthPlan_;
    bool isEndAnim = false;
    bool localScaleKnown_ = false;

    // What a hit reads besides the per-frame state, in the cache line after those.
    alignas(Engine::kCacheLine) KnownHitted knownHitted_;
    Engine::Vector3 initSpawnPos = Engine::Vector3::zero();
    int refractCount = 0;
    bool damageRepeat = false;
    bool lifeTimeEvent = false;
    bool isOutScreen = false;
    Engine::Transform* triggerTrans_ = nullptr; // the damage trigger's

    BranchPlan branchPlan_;
    float dataSpeed = 0.0f;
    float scaleTargetSpeed = 0.0f;
    std::vector<int> childBullets;

    int moveKind_ = 0;
    // The object's structure when m_BulletExtension was found on it: until it changes, a new show keeps it.
    uint64_t extensionVersion_ = 0;
    Engine::Vector3 lastReflectDir = Engine::Vector3::zero();
    Engine::Quaternion localTransInitRotate = Engine::Quaternion::identity();
    float effectColorA = 1.0f;
    float updateAtkRadio = 1.0f, updateSpeedRadio = 1.0f;
    std::vector<int> attractEnemy;
    std::vector<float> childTargetAngle;
    std::vector<Engine::Vector3> childTargetPos;
    float childAngleGap = 0.0f;
    float childRoundR = 0.0f;
    RepelbackData repel_;
    friend void BulletHitEnemy(EnemyEntity& enemy, BulletEntity& bullet);
};

} // namespace Kestrune
