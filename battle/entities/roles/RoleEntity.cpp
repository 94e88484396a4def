#include "battle/entities/roles/RoleEntity.h"

#include <algorithm>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/utility/AimTools.h"
#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/damage/DamageMath.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/StatusKinds.h"
#include "battle/entities/show/BattleHero.h"
#include "common/events/HeroEvents.h"
#include "common/random/RandomUtil.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kContactSound = 1112, kDeathSound = 2002;
constexpr int kHitProtectParam = 5002;
constexpr int kRollConfigId = 1;

void PlaySound(int soundId, Engine::Vector3 position) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, soundId, position);
}

// The buff list of the chapter's hero (also for a follower body that is hit).
IRoleStates* HeroStates() {
    auto* hero = dynamic_cast<BaseRoleEntity*>(BattleHero::Get());
    return hero ? hero->RoleStates() : nullptr;
}

float All(const IRoleStates* states, int id) { return states ? states->GetRolePropertyValuesAll(id) : 0.0f; }

} // namespace

float RoleEntity::HitProtectTime() {
    const auto* row = BattleRow<DataTable_GameParam>(kHitProtectParam);
    return row && !row->FloatParam().empty() ? row->FloatParam().front() : 0.0f;
}

void RoleEntity::ResetRoleHitData() { roleHitData = {{1, 0, 0.0f}, {2, 0, 0.0f}, {3, 0, 0.0f}}; }

void RoleEntity::AddOnHitDamage(int type, int time, float number) {
    for (VyxRoleHitData& data : roleHitData)
        if (data.hitType == type) {
            data.damageTime += time;
            data.damageNum += number;
        }
}

float RoleEntity::RollGaugeMax() const {
    if (!rollParam) return 0.0f;
    return rollParam->rollCDTime * (1.0f + All(RoleStates(), 55) * 0.01f) * static_cast<float>(rollParam->rollCacheCount);
}

void RoleEntity::OnCustomInit(Framework::UserData userData) {
    BaseRoleEntity::OnCustomInit(userData);
    heroData_ = GetData<Kestrune::RoleData>();
    if (roleHitData.empty()) ResetRoleHitData();
    if (heroData_) heroData_->m_Moving = false;
    rollParam = Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_RollMove>(kRollConfigId) : nullptr;
    m_RollCDTime = RollGaugeMax() - Engine::Time::deltaTime();
}

void RoleEntity::OnShow(Framework::UserData userData) {
    BaseRoleEntity::OnShow(userData);
    if (IsInCtrl() && Game::Event && !subscribed_) {
        Game::Event->Subscribe(JoystickEventArgs::EventId(),
                               Framework::EventHandler::Bind<&RoleEntity::OnInputEvent>(this));
        subscribed_ = true;
    }
}

void RoleEntity::OnRelease() {
    if (subscribed_ && Game::Event)
        Game::Event->Unsubscribe(JoystickEventArgs::EventId(),
                                 Framework::EventHandler::Bind<&RoleEntity::OnInputEvent>(this));
    subscribed_ = false;
    BaseRoleEntity::OnRelease();
}

void RoleEntity::OnInputEvent(const void*, Framework::GameEventArgs& e) {
    auto* input = e.As<JoystickEventArgs>();
    if (!input || !IsInCtrl()) return;
    const float x = input->Vector.x, y = input->Vector.y;
    if (input->Type == JoystickType::Roll) {
        if (heroData_->IsInCtrlRoll) OnRollMove(x, y);
        return;
    }
    if (!heroData_->IsInCtrlMove) return;
    float angle = 0.0f;
    if (input->Type == JoystickType::MoveEnd) OnMoveEnd();
    else if (input->Type == JoystickType::Move) {
        OnMove(x, y);
        angle = m_MoveAngle;
    } else if (input->Type == JoystickType::MoveStart) OnMoveStart();
    if (Game::Event) Game::Event->Fire(this, OrderEventArgs::Create(input->Type, angle));
}

void RoleEntity::OnMoveStart() {
    heroData_->m_Moving = true;
    heroData_->TargetFaceAngle = -1.0f;
    if (MoveStartAction) MoveStartAction();
}

void RoleEntity::OnMoveEnd() {
    heroData_->m_Moving = false;
    if (MoveStopAction) MoveStopAction();
}

Engine::Vector3 RoleEntity::InputToGround(float x, float y) { return {x, 0.0f, y}; }

void RoleEntity::OnMove(float x, float y) {
    const Engine::Vector3 d = InputToGround(x, y);
    m_WorldSpeed = {d.x, m_WorldSpeed.y, d.z};
}

void RoleEntity::OnRollMove(float x, float y) {
    rollDirection_ = InputToGround(x, y);
    heroData_->m_Moving = false;
    if (!heroData_->ShieldRoll) heroData_->TargetFaceAngle = -1.0f;
}

void RoleEntity::ClearTouch() {
    if (heroData_) heroData_->m_Moving = false;
}

float RoleEntity::GetCurSpeed() const {
    if (!heroData_) return 0.0f;
    const IRoleStates* states = RoleStates();
    const float base = heroData_->GetSpeed(0.0f) + PropertyValues(6, 2) + PropertyValues(6, 1);
    return base * (GetSpeedSnakeExtan() + 1.0f + All(states, 29) / 100.0f) *
           AimTools::GetVHSpeedRate(const_cast<RoleEntity*>(this)->transform()->forward());
}

void RoleEntity::OnAliveUpdate(float elapse, float) {
    if (!heroData_) return;
    if (rollParam) {
        m_RollCDTime = std::clamp(m_RollCDTime + elapse, 0.0f, RollGaugeMax());
        if (Game::Event) Game::Event->Fire(this, RollMoveCDEventArgs::Create(m_RollCDTime));
    }
    if (SharesBit(StateBits(), StateType::Born) || (hooks.fightRunning && !hooks.fightRunning()) || !IsInCtrl() ||
        heroData_->CurrentHp() <= 0.0f)
        return;
    IRoleStates* states = RoleStates();
    if (!heroData_->m_Moving || m_WorldSpeed.sqrMagnitude() < 1e-10f || (states && !states->CanMove())) {
        heroData_->MoveDirSpeed = Engine::Vector3::zero();
        return;
    }
    const Engine::Vector3 forward = m_WorldSpeed.normalized();
    transform()->setRotation(Engine::Quaternion::LookRotation(forward));
    const float s = GetCurSpeed();
    const float k = states && states->HasStatus(StatusKind::SlowDown) ? 1.0f - states->SlowDownRadio() : 1.0f;
    heroData_->MoveDirSpeed = forward * (s * k);
    SetPos(transform()->position() + forward * (s * elapse * k));
}

void RoleEntity::SetPos(Engine::Vector3 pos) {
    if (!IsInCtrl()) {
        BaseRoleEntity::SetPos(pos);
        return;
    }
    ForcePos(pos, false);
}

void RoleEntity::ForcePos(Engine::Vector3 pos, bool force) {
    if (!force && (pos - transform()->position()).sqrMagnitude() < 1e-10f) return;
    if (!IsInCtrl() || !hooks.canMoveTo || hooks.canMoveTo(pos)) BaseRoleEntity::SetPos(pos);
}

void RoleEntity::OnHit(EnemyEntity& enemy) {
    if (!heroData_) return;
    if (BeHurtAction) BeHurtAction();
    if (heroData_->ShieldCount > 0) {
        --heroData_->ShieldCount;
        return;
    }
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    if (heroData_->CurrentHp() > 0.0f) PlaySound(kContactSound, transform()->position());
    record->fireEntityId = EntityData()->m_EntityId;
    float damage = enemy.GetTotalAttackValue() - heroData_->m_InjuryReduction - PropertyValues(3, 1) -
                   PropertyValues(3, 2);
    if (damage <= 0.0f) damage = 1.0f;
    const IRoleStates* hero = HeroStates();
    damage *= 1.0f + All(hero, 37) / 100.0f;
    damage *= 1.0f - (hero ? hero->GetDynamicRole(19) : 0.0f) / 100.0f;
    record->damage = damage;
    record->hitType = 1;
    record->m_OwnerEntityType = enemy.EntityData()->entityType();
    record->attackCritProbability = enemy.GetCritProbability();
    record->attackCritDamage = enemy.GetCritDamage();
    OnDamageHit(*record);
    Framework::ReferencePool::Release(record);
}

void RoleEntity::OnDamageHit(DamageModel& record) {
    if (!heroData_) return;
    IRoleStates* states = RoleStates();
    const bool boss = record.m_OwnerEntityType == EntityType::Boss;
    HeroHitNumbers n;
    n.damage = record.damage;
    n.attackerType = record.m_OwnerEntityType;
    n.def = boss ? GetBossDef() : GetNormalDef();
    n.presentDef = boss ? GetBossPresentDef() : GetNormalPresentDef();
    n.critProbability = record.attackCritProbability;
    n.critDamage = record.attackCritDamage;
    n.critRoll = RandomUtil::Random(0, 100);
    n.takenUp = All(states, 23);
    n.takenDown = All(states, 30);
    n.capShare = All(states, 46) / 100.0f;
    n.maxHp = heroData_->MaxHp();
    const HeroHitOutcome out = HeroHitDamage(n);
    // A hot path: the cap line is information, not an error.
    if (out.capped) Engine::Log::InfoF("达到受伤上限  上限为 {}   本次伤害  {}", n.capShare, out.shareBeforeCap);

    bool protectedHit = HeroHitProtected(states && states->HasStatus(StatusKind::OnHitProtect),
                                         record.m_OwnerEntityType, record.AlwaysHit);
    if (record.hitType == 2) {
        const float chance = heroData_->BlockRadio() + All(states, 48) / 100.0f +
                             (states ? states->GetDynamicRole(20) : 0.0f) / 100.0f;
        if (HeroHitBlocked(record.hitType, RandomUtil::Random(0.0f, 1.0f), chance)) {
            ++DamageCounters::Get().blocks;
            if (IRoleStates* hero = HeroStates()) hero->TriggerStatusKind(StatusKind::BeginBlock, 0.0f);
            protectedHit = true;
        }
    }
    if (protectedHit || (states && (states->HasStatus(StatusKind::SkillRoll) ||
                                    states->HasStatus(StatusKind::Invincible))))
        return;
    if (states) states->BeginOnHitProtectFor(HitProtectTime());
    float damage = out.damage;
    if (states && states->ReduceDamageShieldTime()) damage = 0.0f;
    if (out.crit) ++DamageCounters::Get().crits;
    const float h0 = heroData_->CurrentHp();
    ReduceHp(damage, true);
    DamageCounters::Get().taken += damage;
    AddOnHitDamage(record.hitType, 1, damage);
    const auto* row = heroData_->RoleTable();
    if (row && !row->HittedSound().empty()) PlaySound(row->HittedSound().front(), transform()->position());
    if (h0 > 0.0f && heroData_->CurrentHp() <= 0.0f && heroData_->SnakeBodyIndex == 0) ReadyDie();
}

void RoleEntity::ReadyDie() {
    PlaySound(kDeathSound, transform()->position());
    heroData_->DeathPosition = transform()->position();
    if (hooks.playTimes && hooks.playTimes() < 3) {
        if (hooks.passFailed) hooks.passFailed();
    } else if (hooks.openDeadForm) {
        hooks.openDeadForm();
    }
}

void RoleEntity::RefreshStates() {
    if (!heroData_) return;
    if (IRoleStates* hero = HeroStates()) hero->TriggerStatusKind(StatusKind::Relive, 0.0f);
    heroData_->ResetHp();
    BaseRoleEntity::SetPos({heroData_->DeathPosition.x, 0.0f, heroData_->DeathPosition.z});
    if (ReliveAction) ReliveAction();
}

} // namespace Kestrune
