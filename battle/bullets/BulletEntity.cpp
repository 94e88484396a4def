#include "battle/bullets/BulletEntity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/Game.h"
#include "app/utility/AimTools.h"
#include "app/utility/CameraViewTools.h"
#include "app/utility/ViewCamera.h"
#include "battle/bullets/BulletCounters.h"
#include "battle/bullets/BulletData.h"
#include "battle/bullets/BulletExtension.h"
#include "battle/bullets/BulletHitRecord.h"
#include "battle/bullets/moves/ChainLightMove.h"
#include "battle/bullets/moves/MoveFactory.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/effects/Effect.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

constexpr float kZeroTest = 1e-10f;

bool IsZero(Vector3 v) { return v.sqrMagnitude() < kZeroTest; }

// x == 1.0f and x == 0.0f (either zero), as integer tests of the bits.
bool EqualsOne(float x) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(1.0f); }
bool EqualsZero(float x) { return (std::bit_cast<uint32_t>(x) << 1) == 0; }

Engine::Transform* FindLocalTrans(Engine::Transform& root) { return root.Find("LocalTrans"); }

// The update hints of the host's line and of the record's launcher ids, for steps that ask the host.
constexpr size_t kFirePointHint = 3;
constexpr size_t kHostHint = 5;

// What a show and a stop of the effect read: its state, its element lists and its stop events.
constexpr size_t kEffectShowBytes = std::min<size_t>(sizeof(Effect), 5 * Engine::kCacheLine);

} // namespace

inline BaseRoleEntity* BulletEntity::ShownLauncher() const {
    return EntityData_ ? EntityData_->Launcher(plan_.launcherId) : nullptr;
}

void BulletEntity::OnCustomInit(Framework::UserData userData) {
    BaseEntity::OnCustomInit(userData);
    // A bullet's record is a BulletData itself: found by its type before any cast.
    EntityData_ = GetData<BulletData>();
    if (!EntityData_) EntityData_ = GetSubData<BulletData>();
    if (EntityData_) EntityData_->m_DataOwner = this;
    const Engine::GameObject& object = *gameObject();
    if (!m_BulletExtension || extensionVersion_ != object.structureVersion()) {
        m_BulletExtension = object.GetComponent<BulletExtension>();
        extensionVersion_ = object.structureVersion();
    }
    if (m_BulletExtension) {
        SetExtension(m_BulletExtension);
        m_BulletExtension->Init(*this);
    }
    localTrans_ = m_BulletExtension ? m_BulletExtension->LocalTrans() : nullptr;
    triggerTrans_ = m_BulletExtension ? m_BulletExtension->TriggerTransform() : nullptr;
    SyncExtension();
    if (Engine::Transform* local = localTrans_ ? localTrans_ : FindLocalTrans(*transform()))
        localTransInitRotate = local->localRotation();
    if (!effect) {
        effect = gameObject()->GetComponent<Effect>();
        if (effect) {
            effect->setDuration(-1.0f);
            effect->setUpdateTimeBySelf(false); // timed by the bullet, off the world's walk
        }
        else Engine::Log::ErrorF("<Effect>: 缺少脚本: name = {0}", gameObject()->name());
    }
}

void BulletEntity::OnShow(Framework::UserData userData) {
    // The lines of its own and of its object that the init reads first: the view's version and the name.
    Engine::Prefetch(&extensionVersion_);
    Engine::PrefetchBytes(&gameObject()->name(), sizeof(std::string));
    // What a pooled bullet keeps from its last show: the view and its visual root, read by the init, the move,
    // set up after the base show, and the effect, whose state is read near the end.
    if (m_BulletExtension) Engine::PrefetchBytes(m_BulletExtension, sizeof(BulletExtension));
    if (localTrans_) Engine::PrefetchBytes(localTrans_, 2 * Engine::kCacheLine);
    if (m_Move) Engine::PrefetchBytes(m_Move.get(), 2 * Engine::kCacheLine);
    if (effect) Engine::PrefetchBytes(effect, kEffectShowBytes);
    BaseEntity::OnShow(userData);
    // What the frames keep of the record, which changes only with a new record.
    plan_.launcherId = EntityData_ ? EntityData_->m_LancherEntityId : 0;
    plan_.rowFound = EntityData_ && EntityData_->m_Data;
    if (!plan_.rowFound) return;
    const int kind = EntityData_->m_Data->BulletType();
    // A pooled object shown with a row of another kind gets that kind's move.
    if (!m_Move || moveKind_ != kind) {
        m_Move.reset(); // the new move takes its room
        m_Move = MakeMove(kind, *transform(), moveRoom_);
        moveKind_ = kind;
        if (!m_Move)
            Engine::Log::ErrorF("not support this flytype = {0}, bullet id = {1}", kind, EntityData_->m_EntityTypeId);
    }
    // Found once: nothing the set-up does changes them. Without a launcher there is no group either.
    BaseRoleEntity* const launcher = ShownLauncher();
    EntitySkillGroup* const group = launcher ? EntityData_->LancherSkilGroup(*launcher) : nullptr;
    SetUpParams(launcher, group);
    PlanFrames();
    if (group) group->m_RunningBullets.push_back(this);
    if (effect) effect->OnShowEnable();
    // The bullet ends its effect: the effect's clock matters only for a start delay.
    effectWaits_ = effect && effect->state() == Effect::EffectState::Waiting;
    initParentTrans = transform()->parent();
    if (EntityData_->m_ParentEntity) transform()->SetParent(EntityData_->m_ParentEntity->transform(), true);
    SetFrameHints();
    SyncExtension();
    BulletCounters& counters = BulletCounters::Get();
    ++counters.fired;
    counters.CountShow(kind);
}

void BulletEntity::SetFrameHints() {
    // What the per-frame step reads, spread over the bullet's objects: fetched while the bullet before it updates.
    SetUpdateHint(&EntityData_, 1); // the bullet's own per-frame state
    // The line after the move and the view's scale and rotation, read every frame by a view that grows or spins.
    SetUpdateHint(plan_.viewHolds ? nullptr : &localTrans_, 4);
    SetUpdateHint(plan_.viewHolds || !localTrans_ ? nullptr : reinterpret_cast<const char*>(localTrans_) + 64, 2);
    // Free, like 11, until the steps ask the host (StepsAskHost): the record is read by hits only.
    SetUpdateHint(nullptr, kFirePointHint);
    SetUpdateHint(nullptr, kHostHint);
    // The move's first line and its kind's own state; the pose follows the transform's links.
    const auto* move = reinterpret_cast<const char*>(m_Move.get());
    SetUpdateHint(move, 6);
    SetUpdateHint(move && m_Move->StepReadsSecondLine() ? move + 64 : nullptr, 10);
    SetUpdateHint(nullptr, 11);
    SetUpdateHint(transform(), 7);
    SetUpdateHint(reinterpret_cast<const char*>(transform()) + 64, 12);
    // A move dirties the children's poses too.
    SetUpdateHint(localTrans_, 8);
    SetUpdateHint(triggerTrans_, 9);
}

void BulletEntity::PlanFrames() {
    const BulletData& data = *EntityData_;
    const DataTable_Bullet& row = *data.m_Data;
    const BulletSkillAddData& add = data.skillAddData;
    FramePlan& plan = plan_;
    BranchPlan& branch = branchPlan_;
    GrowthPlan& growth = growthPlan_;
    growth.scaleAcc = add.scaleAcc;
    growth.scaleMax = add.scaleMax;
    plan.speedAcc = add.speedAcc;
    plan.speedCap = dataSpeed > 0.0f ? dataSpeed * add.speedMax : INFINITY;
    growth.meshRotate = add.meshRotate;
    plan.viewHolds = add.scaleAcc == 0.0f && !add.meshRotate;
    growth.meshRotateSpeed = add.meshRotateSpeed;
    growth.entityRange = row.EntityRange();
    branch.refractsAtEdge = add.refract && std::find(add.refractType.begin(), add.refractType.end(), 1) != add.refractType.end();
    branch.refractNum = add.refractNum;
    branch.mirrorsAtEdge = add.moveScrMirror;
    branch.lifeEventCD = data.lifeEventCD;
    branch.lifeEventTime = data.lifeEventTime;
    plan.aliveTime = data.bulletAliveTime;
    plan.timed = row.AliveTime() > 0.0f;
    // Modes 1 (shrinks) and 2 (fades out) act over the last seconds of a timed life.
    const auto& fade = row.DisappearingEffect();
    const bool fades = plan.timed && fade.size() >= 2 && fade[0] > 0.0f && fade[1] > 0.0f;
    const int mode = fades ? static_cast<int>(fade[0]) : 0;
    plan.fadeMode = static_cast<uint8_t>(mode == 1 || mode == 2 ? mode : 0);
    branch.fadeStart = plan.fadeMode ? data.bulletAliveTime - fade[1] : 0.0f;
    branch.fadeSeconds = plan.fadeMode ? fade[1] : 0.0f;
    plan.crossLimited = row.CrossValue() > 0;
    plan.cross = static_cast<float>(data.bulletCross);
    branch.actsOnStay = row.DOT() || add.swallow;
    if (m_BulletExtension) m_BulletExtension->SetActsOnStay(branch.actsOnStay);
    auto hasRules = [&add](const char* kind) {
        return std::any_of(add.dymAttrRuleParam.begin(), add.dymAttrRuleParam.end(),
                           [kind](const auto& rule) { return rule.first.find(kind) != std::string::npos; });
    };
    plan.crossRules = hasRules("_2");
    plan.atkRules = hasRules("_1");
    plan.edgeOrLifeEvents =
        branch.refractsAtEdge || branch.mirrorsAtEdge || branch.lifeEventCD > 0.0f || branch.lifeEventTime != 0.0f;
    RefreshViewHeld();
}

void BulletEntity::SetUpParams(BaseRoleEntity* launcher, EntitySkillGroup* group) {
    BulletData& data = *EntityData_;
    const DataTable_Bullet& row = *data.m_Data;
    const BulletSkillAddData& add = data.skillAddData;
    // The trigger is switched off at the end: its slot in the physics world is fetched meanwhile.
    if (m_BulletExtension) m_BulletExtension->PrefetchTriggerOff();
    Engine::Transform* local = m_BulletExtension ? m_BulletExtension->LocalTrans() : FindLocalTrans(*transform());
    if (m_Move) {
        // Room for the one value a kind adds in front or behind. One buffer serves every show: nothing here shows
        // another bullet before the move has read it.
        const std::vector<float>& rowParams = row.BulletTypeParam();
        static std::vector<float> params;
        params.reserve(rowParams.size() + 1);
        params.assign(rowParams.begin(), rowParams.end());
        if (!params.empty() && add.editMoveBulletId == row.Id())
            for (size_t i = 0; i < params.size() && i < add.editMoveBulletParams.size(); ++i)
                params[i] += add.editMoveBulletParams[i];
        if (local && !row.DamageRange().empty() && row.EntityRange()) {
            float s = data.bulletDamageRange * (1.0f + add.attackRange);
            s *= 1.0f + (BulletData::RoleProperty(launcher, 24) + data.WeaponBuff(launcher, group, 7)) / 100.0f;
            if (group && group->m_GroupSerId >= 0) s *= 1.0f + data.WeaponBuff(launcher, group, 3) / 100.0f;
            initScaleTrans = Vector3::one() * (s * add.scaleRadio);
        } else {
            // Rows that do not size by damage keep the template's size, whatever an earlier show computed.
            initScaleTrans = m_BulletExtension ? m_BulletExtension->TemplateScale() : Vector3::one();
        }
        if (m_BulletExtension) m_BulletExtension->SetBulletTargetScale(initScaleTrans);
        if (row.RadiusAffects() && local) transform()->Translate(transform()->forward() * (local->localScale().x * 0.5f),
                                                                  Engine::Space::World);
        if (local) local->setLocalRotation(localTransInitRotate);
        const auto& gap = row.FirePosGap();
        const float forward = gap.size() > 2 ? gap[2] : 0.0f, up = gap.size() > 1 ? gap[1] : 0.0f;
        transform()->setPosition(transform()->position() + transform()->forward() * forward + Vector3{0, up, 0});
        m_Move->SetLancher(launcher != nullptr);
        initSpawnPos = launcher ? launcher->transform()->position() : transform()->position();
        dataSpeed = data.bulletDataSpeed * (1.0f + add.speedAddRadio);
        Vector3 target;
        if (add.updateFireSpeed && data.m_AttackEntityId && TargetPosition(data.m_AttackEntityId, &target) &&
            add.updateFireSpeedTime > 0.0f)
            dataSpeed = AimTools::GetDistanceIgnoreY(transform()->position(), target) / add.updateFireSpeedTime *
                        (1.0f + add.speedAddRadio);
        dataSpeed *= 1.0f + (BulletData::RoleProperty(launcher, 27) + data.WeaponBuff(launcher, group, 6)) / 100.0f;
        const float sprintFactor =
            1.0f + (BulletData::RoleProperty(launcher, 26) + data.WeaponBuff(launcher, group, 8)) / 100.0f;
        const int kind = row.BulletType();
        auto speedFirst = [&](float first) { params.insert(params.begin(), first); };
        switch (kind) {
        case 1: case 4: case 6: case 7: case 8: case 11: speedFirst(dataSpeed); break;
        case 2:
            speedFirst(dataSpeed);
            if (params.size() > 1) params[1] += static_cast<float>(add.catapultCount);
            m_Move->SetTarget(0);
            break;
        case 3:
            if (params.size() > 1) params[1] += static_cast<float>(add.catapultCount);
            params.push_back(data.bulletAtkArea);
            transform()->setRotation(Engine::Quaternion::identity());
            break;
        case 5:
            for (size_t i = 1; i <= 2 && i < params.size(); ++i) params[i] *= 1.0f + add.moveRotateR;
            m_Move->SetTarget(0);
            break;
        case 9:
            speedFirst(dataSpeed);
            if (params.size() > 1) params[1] *= sprintFactor;
            break;
        case 10:
            speedFirst(1.0f + add.speedAddRadio);
            if (params.size() > 3) params[3] *= sprintFactor;
            break;
        case 12: speedFirst(dataSpeed); break;
        default: break;
        }
        if (kind == 3 || kind == 12) {
            // The target is known before the parameters; the chain keeps its host for the lookup.
            m_Move->SetParam(this, data.fireAngle, {});
            m_Move->SetTarget(data.m_AttackEntityId);
        }
        m_Move->SetParam(this, data.fireAngle, params);
        if (kind == 3 && row.FireEffectId() > 0)
            EntityExpand::ShowOwnerEffectEntity(row.FireEffectId(), nullptr, this, transform()->position(),
                                                Engine::Quaternion::identity(), 1.0f);
    }
    aliveTime = lifeEventCDTime = 0.0f;
    localScaleKnown_ = viewHeld_ = false; // the show sets it
    lifeTimeEvent = lifeTimeEnd = lifeEndEvent = isEndAnim = false;
    refractCount = dataCross = 0;
    scaleRadio = effectColorA = updateScaleRadio = updateAtkRadio = updateSpeedRadio = 1.0f;
    scaleRadioTarget = 0.0f; // a growth by eating belongs to the show that ate
    // A volley repeat belongs to the show that saw it.
    damageRepeat = false;
    ResetChildBullet();
    if (EntitySkillEvent* ev = group ? data.LancherSkillEvent(*group) : nullptr) ev->bulletGroup.push_back(this);
    if (m_Move) m_Move->SetLoop(data.surroundMoveLoop);
    if (m_BulletExtension) m_BulletExtension->UpdateParam();
}

void BulletEntity::OnAliveUpdate(float elapse, float) {
    if (effectWaits_) {
        effect->CustomUpdateTime(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
        effectWaits_ = effect->state() == Effect::EffectState::Waiting;
    }
    if (!EntityData_ || !plan_.rowFound) return;
    if (BaseRoleEntity* launcher = ShownLauncher()) SetScaleTime(launcher->ScaleTime());
    const float dt = elapse;
    aliveTime += dt;
    if (!m_Move) return;
    const FramePlan& plan = plan_;
    // A view that holds its size, at its base size and given it by this step since its last change (nor since
    // a fade began), keeps it: the steps below would change nothing.
    if (!viewHeld_) {
        const GrowthPlan& growth = growthPlan_;
        if (scaleRadioTarget != 0.0f && scaleRadioTarget > scaleRadio) {
            scaleRadio = std::min(scaleRadioTarget, scaleRadio + dt * scaleTargetSpeed);
            if (scaleRadio >= scaleRadioTarget) scaleRadioTarget = 0.0f;
        }
        if (!isEndAnim) scaleRadio += dt * growth.scaleAcc;
        if (scaleRadio > growth.scaleMax) scaleRadio = growth.scaleMax;
        if (Engine::Transform* local = localTrans_; local && !isEndAnim) {
            const Vector3 base = scaleRadio > 1.0f && growth.entityRange ? initScaleTrans * scaleRadio : initScaleTrans;
            SetViewScale(*local, base * updateScaleRadio);
            if (growth.meshRotate) local->Rotate({0.0f, dt * growth.meshRotateSpeed, 0.0f});
        }
        RefreshViewHeld();
    }
    m_Move->SetSpeedSize(m_Move->SpeedSize() + dt * plan.speedAcc);
    if (m_Move->SpeedSize() > plan.speedCap) m_Move->SetSpeedSize(plan.speedCap);
    if (plan.edgeOrLifeEvents) {
        ScreenEdgeAndLifeEvents(dt);
        if (!EntityData_) return;
    }
    if (hasChildren_) UpdateChildren(dt);
    m_Move->LogicUpdate(dt);
    if (!EntityData_ || !m_Move) return;
    if (m_Move->HasDisplayStep()) {
        m_Move->DisplayUpdate(dt);
        if (!EntityData_) return;
    }
    if (lifeTimeEnd) return;
    if (plan.fadeMode != 0) EndFade(dt);
    if (lifeTimeEnd) return;
    // Ends by its alive time (a normal end), or by its pierce count.
    const bool timeUp = plan.timed && aliveTime >= plan.aliveTime;
    if (timeUp || (plan.crossLimited && CrossLimit() <= static_cast<float>(dataCross))) EndLife(timeUp);
}

void BulletEntity::SetViewScaleOnce(Engine::Transform& local, Vector3 scale) {
    local.setLocalScale(scale);
    localScaleSet_ = scale;
    localScaleKnown_ = true;
}

void BulletEntity::RefreshViewHeld() {
    viewHeld_ = plan_.viewHolds && localScaleKnown_ && EqualsOne(scaleRadio) && EqualsZero(scaleRadioTarget);
}

void BulletEntity::ScreenEdgeAndLifeEvents(float dt) {
    BulletData& data = *EntityData_;
    const BranchPlan& branch = branchPlan_;
    const bool canRefract = branch.refractsAtEdge && refractCount < branch.refractNum;
    if ((canRefract || branch.mirrorsAtEdge) && viewEdge) {
        const float margin = branch.mirrorsAtEdge ? data.bulletDamageRange * 0.5f : 0.0f;
        const Vector3 screenDir = viewEdge(SeenThrough(), transform()->position(), margin);
        bool skip = false;
        if (isOutScreen) {
            if (IsZero(screenDir)) isOutScreen = false;
            else if (IsZero(screenDir - lastReflectDir)) skip = true;
            else isOutScreen = false;
        }
        if (!skip && !IsZero(screenDir)) {
            isOutScreen = true;
            m_Move->OnHitScreenEdge(screenDir);
            lastReflectDir = screenDir;
            ++refractCount;
            data.OnClearHitedEntity();
        }
        // A bullet that ended at the edge has no events left (its record is cleared).
        if (!EntityData_) return;
    }
    lifeEventCDTime += dt;
    if (branch.lifeEventCD > 0.0f && lifeEventCDTime >= branch.lifeEventCD) {
        lifeEventCDTime = 0.0f;
        data.OnBulletUpdate(*this);
        if (!EntityData_) return;
    }
    if (!lifeTimeEvent && branch.lifeEventTime != 0.0f) {
        const float t = branch.lifeEventTime;
        if ((t > 0.0f && aliveTime >= t) || (t < 0.0f && aliveTime >= plan_.aliveTime + t)) {
            lifeTimeEvent = true;
            data.OnBulletLifeEvent(*this);
        }
    }
}

void BulletEntity::EndFade(float dt) {
    const FramePlan& plan = plan_;
    const BranchPlan& branch = branchPlan_;
    if (plan.fadeMode == 0 || aliveTime <= branch.fadeStart) return;
    if (plan.fadeMode == 2) {
        effectColorA = std::max(0.0f, effectColorA - dt / branch.fadeSeconds);
    } else {
        Engine::Transform* local = localTrans_;
        if (!local) return;
        isEndAnim = true;
        localScaleKnown_ = viewHeld_ = false;
        local->setLocalScale(Vector3::MoveTowards(local->localScale(), Vector3::zero(), initScaleTrans.x * dt / branch.fadeSeconds));
    }
}

float BulletEntity::CrossLimit() const {
    return plan_.crossRules ? (1.0f + GetDymAttrCrossAdd()) * plan_.cross : plan_.cross;
}

void BulletEntity::EndLife(bool normal) {
    lifeTimeEnd = true;
    m_Move->SetLifeEnd(normal);
}

void BulletEntity::MoveEnded(bool normal) {
    if (lifeEndEvent || !EntityData_) return;
    lifeEndEvent = true;
    // The release stops the effect, asks the view to release and walks the attracted enemies.
    if (effect) Engine::PrefetchBytes(effect, kEffectShowBytes);
    if (m_BulletExtension) Engine::PrefetchBytes(m_BulletExtension, sizeof(BulletExtension));
    Engine::Prefetch(&attractEnemy);
    BulletData& data = *EntityData_;
    // What the end reads of the record after its events.
    Engine::Prefetch(&data.skillAddData.endSdEnemyType);
    Engine::Prefetch(&data.m_Data);
    data.OnBulletEnd(*this);
    if (!EntityData_) return;
    if (data.skillAddData.endSdEnemyType > 0) SendOutInsideRoles(data.skillAddData.endSdEnemyType);
    if (data.m_Data) {
        const std::vector<float>& fade = data.m_Data->DisappearingEffect();
        if (fade.size() >= 2 && ((normal && fade[0] == 4.0f) || (!normal && fade[0] == 3.0f))) {
            const int effectId = static_cast<int>(fade[1]);
            if (effectId != 0)
                EntityExpand::ShowOwnerEffectEntity(effectId, nullptr, this, transform()->position(),
                                                    Engine::Quaternion::identity(), GetDamageRange().x);
        }
    }
    BaseEntity::Release();
}

void BulletEntity::SendOutInsideRoles(int entityType) {
    const IViewCamera* camera = Tools::mainCamera();
    if (!camera) return;
    for (int id : EntityData_->triggerInRoles) {
        auto* role = dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(id));
        if (!role || !role->RoleData() || static_cast<int>(role->RoleData()->m_EntityType) != entityType) continue;
        Engine::Transform& t = *role->transform();
        const Vector3 out = AimTools::GetRandPosOutCameraView(camera, t.position());
        t.setPosition({out.x, t.position().y, out.z});
        // The jump out of view leaves no streak behind.
        std::vector<Engine::Render::TrailRenderer*> trails;
        role->gameObject()->GetComponentsInChildren(trails, true);
        for (Engine::Render::TrailRenderer* trail : trails) trail->Clear();
    }
}

void BulletEntity::ForceDestory() {
    if (m_Move) {
        m_Move->SetMoveEnd();
        m_Move->ClearData();
        m_Move.reset();
        moveKind_ = 0;
    }
    BaseEntity::Release();
}

void BulletEntity::OnRelease() {
    // Without children the children's places are empty too.
    if (hasChildren_) {
        // A child's release takes it off the list: the walk is over the list as it was.
        std::vector<int> children;
        children.swap(childBullets);
        hasChildren_ = false;
        for (int id : children)
            if (BaseEntity* child = EntityUtility::GetBaseEntity(id)) child->Release();
        childTargetAngle.clear();
        childTargetPos.clear();
    }
    for (int id : attractEnemy)
        if (auto* enemy = dynamic_cast<EnemyEntity*>(EntityUtility::GetBaseEntity(id)); enemy && enemy->Enemy())
            if (enemy->Enemy()->beAttractEntityId == Id()) enemy->Enemy()->beAttractEntityId = 0;
    attractEnemy.clear();
    if (EntityData_) {
        if (BulletEntity* parent = EntityData_->m_ParentEntity) {
            std::erase(parent->childBullets, Id());
            parent->RelayChildren();
            transform()->SetParent(initParentTrans, true);
        }
        EntityData_->CancelTriggerEntityStatus();
        if (EntitySkillGroup* group = EntityData_->LancherSkilGroup()) {
            if (EntitySkillEvent* ev = EntityData_->LancherSkillEvent(*group)) std::erase(ev->bulletGroup, this);
            std::erase(group->m_RunningBullets, this);
        }
    }
    if (effect) effect->Stop(true, false);
    BaseEntity::OnRelease();
    EntityData_ = nullptr;
    SyncExtension();
}

void BulletEntity::OnRecycle() {
    BaseEntity::OnRecycle();
    // The pool puts the time scale back to 1. A released bullet's view follows no owner until the next show,
    // which tells it the scale: only a bullet recycled with its record tells its view now.
    if (EntityData_) SyncExtension();
}

void BulletEntity::SyncExtension() {
    if (m_BulletExtension) m_BulletExtension->Follow(EntityData_ != nullptr, ScaleTime());
}

void BulletEntity::OnScaleTimeChanged() {
    BaseEntity::OnScaleTimeChanged();
    SyncExtension();
    if (effect) effect->SetResourceSpeedRatio(ScaleTime(), true, false);
}

bool BulletEntity::ResetChildBullet() {
    if (!EntityData_) return false;
    const BulletSkillAddData& add = EntityData_->skillAddData;
    if (!add.isHasChildB) return false;
    int limit = add.childBulletCount;
    if (add.aliveCountMax != BulletSkillAddData::kIntMax) limit = std::max(limit, add.aliveCountMax);
    if (static_cast<int>(childBullets.size()) < limit) {
        auto* child = Framework::ReferencePool::Acquire<BulletData>();
        child->InitData(EntityExpand::GenerateSerialId(), EntityType::Bullet, add.childBulletId, add.childBulletId,
                        EntityData_->LancherSkillEvent());
        child->m_Position = transform()->position();
        child->groupId = EntityData_->groupId;
        child->m_Rotation = Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
        child->fireAngle = 0.0f;
        child->m_ParentEntity = this;
        childBullets.push_back(child->m_EntityId);
        EntityExpand::ShowEntity(child);
    }
    RelayChildren();
    return true;
}

void BulletEntity::RelayChildren() {
    childTargetAngle.clear();
    childTargetPos.clear();
    hasChildren_ = !childBullets.empty();
    if (!hasChildren_) return;
    childAngleGap = 360.0f / static_cast<float>(childBullets.size());
    for (size_t i = 0; i < childBullets.size(); ++i) {
        const float a = static_cast<float>(i) * childAngleGap;
        childTargetAngle.push_back(a);
        const float r = a * Engine::Mathf::Deg2Rad;
        childTargetPos.push_back({childRoundR * std::cos(r), 0.0f, childRoundR * std::sin(r)});
    }
}

void BulletEntity::UpdateChildren(float dt) {
    const float half = GetDamageRange().x * 0.5f;
    if (std::fabs(childRoundR - half) > 0.05f) {
        childRoundR = half;
        RelayChildren();
    }
    for (size_t i = 0; i < childBullets.size() && i < childTargetPos.size(); ++i) {
        BaseEntity* child = EntityUtility::GetBaseEntity(childBullets[i]);
        if (!child) continue;
        Engine::Transform* t = child->transform();
        const Vector3 local = t->localPosition();
        const float d = std::sqrt(local.x * local.x + local.z * local.z);
        const float step = std::fabs(childRoundR - d) < 0.05f ? 0.5f * dt : 10.0f * dt;
        t->setLocalPosition(Vector3::MoveTowards(local, childTargetPos[i], step));
        const Engine::Quaternion goal = Engine::Quaternion::Euler(0.0f, 90.0f - childTargetAngle[i], 0.0f);
        t->setLocalRotation(Engine::Quaternion::Slerp(t->localRotation(), goal, std::clamp(5.0f * step, 0.0f, 1.0f)));
    }
}

int BulletEntity::BulletRowId() const { return EntityData_ && EntityData_->m_Data ? EntityData_->m_Data->Id() : 0; }

int BulletEntity::PropertyType() const {
    return EntityData_ && EntityData_->m_Data ? EntityData_->m_Data->BulletPropertyType() : 0;
}

Vector3 BulletEntity::BulletPosition() const { return const_cast<BulletEntity*>(this)->transform()->position(); }

float BulletEntity::FireAngle() const { return EntityData_ ? EntityData_->fireAngle : 0.0f; }

bool BulletEntity::DestroyedOfDeath() const {
    return EntityData_ && EntityData_->m_Data && EntityData_->m_Data->DestroyedOfDeath();
}

void BulletEntity::SetMoveLoop(bool loop) {
    if (m_Move) m_Move->SetLoop(loop);
}

void BulletEntity::UpdateBulletScale(float delta, float max, float min) {
    localScaleKnown_ = viewHeld_ = false; // the next step sets the view's new scale
    updateScaleRadio += delta;
    if (updateScaleRadio < min) updateScaleRadio = min;
    else if (updateScaleRadio > max) updateScaleRadio = max;
}

void BulletEntity::UpdateBulletAtk(float delta, float max, float min) {
    updateAtkRadio += delta;
    if (updateAtkRadio < min) updateAtkRadio = min;
    else if (updateAtkRadio > max) updateAtkRadio = max;
}

void BulletEntity::UpdateBulletSpeed(float delta, float max, float min) {
    if (!m_Move || !EntityData_) return;
    updateSpeedRadio += delta;
    float speed = m_Move->SpeedSize() * updateSpeedRadio;
    const float base = EntityData_->bulletDataSpeed;
    if (speed < base * min) speed = base * min;
    else if (speed > base * max) speed = base * max;
    m_Move->SetSpeedSize(speed);
}

float BulletEntity::GetMoveSpeed() const { return m_Move ? m_Move->SpeedSize() : 0.0f; }

Engine::Transform* BulletEntity::LauncherTransform() const {
    // A shown launcher has been initialised: its cached transform is its object's.
    BaseRoleEntity* launcher = ShownLauncher();
    return launcher ? launcher->CachedTransform() : nullptr;
}

Vector3 BulletEntity::LauncherVelocity() const {
    BaseRoleEntity* launcher = ShownLauncher();
    return launcher && launcher->RoleData() ? launcher->RoleData()->MoveDirSpeed : Vector3::zero();
}

const BulletSkillAddData* BulletEntity::SkillAdd() const { return EntityData_ ? &EntityData_->skillAddData : nullptr; }

void BulletEntity::ClearHitedRoles() {
    if (EntityData_) EntityData_->OnClearHitedEntity();
}

void BulletEntity::Rebound() {
    if (EntityData_) EntityData_->OnBulletRebound(*this);
}

void BulletEntity::Landed() {
    if (EntityData_) EntityData_->OnBulletOnGround(*this);
}

bool BulletEntity::FirePoint(Vector3* pos) const {
    // The launching skill's fire point: the weapon's muzzle for an own weapon, else the launcher, whose cached
    // transform is its object's once shown. Without a launcher there are no skills of it either.
    BaseRoleEntity* const launcher = ShownLauncher();
    if (!launcher) return false;
    if (EntitySkillGroup* group = EntityData_->LancherSkilGroup(*launcher))
        if (EntitySkill* skill = EntityData_->LancherSkill(*group)) {
            *pos = skill->GetFireTransPosition();
            return true;
        }
    *pos = launcher->CachedTransform()->position();
    return true;
}

void BulletEntity::ResetSprintStretch() {
    if (m_BulletExtension) m_BulletExtension->ResetBulletTargetScale();
}

void BulletEntity::StepsAskHost(bool firePoint) {
    // The host's line, which holds its table, and the record's launcher ids, by which the fire point is found.
    SetUpdateHint(static_cast<const BulletMoveHost*>(this), kHostHint);
    if (firePoint && EntityData_) SetUpdateHint(&EntityData_->m_LancherGroupSerId, kFirePointHint);
}

const IViewCamera* BulletEntity::SeenThrough() const {
    if (previewCamera)
        if (const std::optional<const IViewCamera*> camera = previewCamera(*this)) return *camera;
    return Tools::mainCamera();
}

void BulletEntity::MirrorAtScreenEdge(Vector3 n) {
    const float margin = EntityData_ ? EntityData_->bulletDamageRange * 0.5f : 0.0f;
    const IViewCamera* camera = SeenThrough();
    if (!camera) return;
    const Vector3 p = AimTools::GetMirrorPosInCameraView(camera, transform()->position(), n, margin);
    transform()->setPosition({p.x, transform()->position().y, p.z});
}

Engine::Render::LineRenderer* BulletEntity::LineRender() const {
    return m_BulletExtension ? m_BulletExtension->LineRender() : nullptr;
}

bool BulletEntity::TargetPosition(int id, Vector3* pos) const {
    auto* role = dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(id));
    if (!role || !role->RoleData() || role->RoleData()->IsDie() || role->RoleData()->CurrentHp() <= 0.0f) return false;
    *pos = role->transform()->position();
    return true;
}

int BulletEntity::FindChainTarget(Vector3 from, const std::vector<int>& ignore, int areaType, float maxDistance) const {
    if (!closestEnemy) return 0;
    BaseRoleEntity* launcher = EntityData_ ? EntityData_->Launcher() : nullptr;
    return closestEnemy(launcher, from, ignore, areaType, maxDistance);
}

void BulletEntity::Strike(int id, Vector3 effectPos) {
    if (!EntityData_) return;
    ++dataCross;
    if (EntityData_->m_Data && EntityData_->m_Data->EffectId() > 0)
        EntityExpand::ShowHeroEffectEntity(EntityData_->m_Data->EffectId(), nullptr, effectPos,
                                           Engine::Quaternion::identity());
    if (auto* enemy = dynamic_cast<EnemyEntity*>(EntityUtility::GetBaseEntity(id)); enemy && enemy->Enemy())
        BulletHitEnemy(*enemy, *this);
}

} // namespace Kestrune
