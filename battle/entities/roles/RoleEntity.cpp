/*
 * Drives the hero and its follower bodies: stick input, walking, rolling, taking hits, death and
 * revival. Input events only store a direction and the moving flag, and OnAliveUpdate turns these
 * into rotation and position at each update. A contact hit is packed into a damage record by OnHit
 * and resolved by OnDamageHit, which ends in ReadyDie or the body's own death when health runs
 * out. ReadyDie stores the place of death, from which RefreshStates later revives.
 */
#include "battle/entities/roles/RoleEntity.h"

#include <algorithm>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/utility/AimTools.h"
#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/damage/DamageMath.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleExtension.h"
#include "battle/entities/roles/SnakeBody.h"
#include "battle/entities/roles/SnakeExtension.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/roles/StatusKinds.h"
#include "battle/entities/show/BattleHero.h"
#include "common/events/HeroEvents.h"
#include "common/random/RandomUtil.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kContactSound = 1112, kDeathSound = 2002, kVictorySound = 2001;
constexpr int kDeathEffect = 50025;
constexpr int kHitProtectParam = 5002;
constexpr int kRollConfigId = 1;

void PlaySound(int soundId, Engine::Vector3 position) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, soundId, position);
}

// The buff list of the chapter's hero (also for a follower body that is hit).
IRoleStates* HeroStates() {
    auto* hero = BattleHero::Role();
    return hero ? hero->RoleStates() : nullptr;
}

// Id 0 and a table that is not loaded both count as no effect, so callers can pass an id
// unchecked.
bool HasEffect(int effectId) {
    const auto* effects = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Effect>() : nullptr;
    return effects && effectId != 0 && effects->HasDataRow(effectId);
}

// Without a state list the sum is 0, which leaves the formulas below without that bonus.
float All(const IRoleStates* states, int id) { return states ? states->GetRolePropertyValuesAll(id) : 0.0f; }

} // namespace

// A missing row or an empty parameter list gives a protection time of 0.
float RoleEntity::HitProtectTime() {
    const auto* row = BattleRow<DataTable_GameParam>(kHitProtectParam);
    return row && !row->FloatParam().empty() ? row->FloatParam().front() : 0.0f;
}

void RoleEntity::ResetRoleHitData() { roleHitData = {{1, 0, 0.0f}, {2, 0, 0.0f}, {3, 0, 0.0f}}; }

// Only the types that ResetRoleHitData lists are tallied; a hit of another type changes nothing.
void RoleEntity::AddOnHitDamage(int type, int time, float number) {
    for (VyxRoleHitData& data : roleHitData)
        if (data.hitType == type) {
            data.damageTime += time;
            data.damageNum += number;
        }
}

float RoleEntity::RollGaugeMax() const {
    if (!rollParam) return 0.0f;
    // The gauge holds the time of all stored rolls together: 5 seconds, a property value of 20
    // (percent) and 2 stored rolls give 5 x 1.2 x 2 = 12.
    return rollParam->rollCDTime * (1.0f + All(RoleStates(), 55) * 0.01f) * static_cast<float>(rollParam->rollCacheCount);
}

void RoleEntity::OnCustomInit(Framework::UserData userData) {
    BaseRoleEntity::OnCustomInit(userData);
    heroData_ = GetData<Kestrune::RoleData>();
    // Filled only when empty, so a repeated init keeps the tallies.
    if (roleHitData.empty()) ResetRoleHitData();
    if (heroData_) heroData_->m_Moving = false;
    rollParam = Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_RollMove>(kRollConfigId) : nullptr;
    // Needs `rollParam` from the line above. The gauge starts one frame short of full and the
    // updates top it up.
    m_RollCDTime = RollGaugeMax() - Engine::Time::deltaTime();
}

void RoleEntity::OnShow(Framework::UserData userData) {
    BaseRoleEntity::OnShow(userData);
    // The flag keeps a repeated show from subscribing twice, which would handle each input twice.
    if (IsInCtrl() && Game::Event && !subscribed_) {
        Game::Event->Subscribe(JoystickEventArgs::EventId(),
                               Framework::EventHandler::Bind<&RoleEntity::OnInputEvent>(this));
        subscribed_ = true;
    }
}

void RoleEntity::OnRelease() {
    // The handler is bound to this object, so it has to go before the release is finished.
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
        // Rolling and moving are locked by separate flags. A roll returns before the order event
        // below, which reports only the move inputs.
        if (heroData_->IsInCtrlRoll) {
            if (hooks.tutorialSuccess) hooks.tutorialSuccess(1);
            OnRollMove(x, y);
        }
        return;
    }
    if (!heroData_->IsInCtrlMove) return;
    float angle = 0.0f;
    if (input->Type == JoystickType::MoveEnd) OnMoveEnd();
    else if (input->Type == JoystickType::MoveStart) OnMoveStart();
    else if (input->Type == JoystickType::Move) {
        OnMove(x, y);
        angle = m_MoveAngle;
    } else if (input->Type == JoystickType::MoveStart) OnMoveStart();
    if (Game::Event) Game::Event->Fire(this, OrderEventArgs::Create(input->Type, angle));
}

void RoleEntity::OnMoveStart() {
    heroData_->m_Moving = true;
    // A negative angle means no face target, so OnAliveUpdate turns the face to the walking
    // direction.
    heroData_->TargetFaceAngle = -1.0f;
    if (MoveStartAction) MoveStartAction();
}

void RoleEntity::OnMoveEnd() {
    heroData_->m_Moving = false;
    if (MoveStopAction) MoveStopAction();
}

// The stick's y becomes the ground's z, as the ground plane is x and z.
Engine::Vector3 RoleEntity::InputToGround(float x, float y) { return {x, 0.0f, y}; }

void RoleEntity::OnMove(float x, float y) {
    const Engine::Vector3 d = InputToGround(x, y);
    // OnAliveUpdate normalizes this vector, so how far the stick is pushed does not change the
    // speed.
    m_WorldSpeed = {d.x, m_WorldSpeed.y, d.z};
}

void RoleEntity::OnRollMove(float x, float y) {
    rollDirection_ = InputToGround(x, y);
    heroData_->m_Moving = false;
    // The direction is stored and walking has stopped by now, even when ShieldRoll keeps the roll
    // from starting.
    if (heroData_->ShieldRoll) return;
    heroData_->TargetFaceAngle = -1.0f;
    if (IRoleStates* states = RoleStates()) states->BeginRollSkill(rollDirection_);
}

float RoleEntity::GetSpeedSnakeExtan() const {
    const auto* chain = gameObject()->GetComponent<SnakeExtension>();
    // The empty case must leave here, as the unsigned size minus one would wrap around below.
    if (!chain || chain->Bodies().empty()) return 0.0f;
    // One body reads entry 0, and a chain longer than the table uses its last entry. An entry of
    // 1.2 returns 0.2, which GetCurSpeed adds to its factor.
    const size_t bodies = std::min<size_t>(chain->Bodies().size() - 1, SpeedSnake.size() - 1);
    return SpeedSnake[bodies] - 1.0f;
}

void RoleEntity::CheckMoveNormal(bool isMoving) {
    if (!heroData_ || heroData_->entityType() != EntityType::Role) return;
    // A rolling hero keeps its animation flag untouched until the roll status ends.
    if (RoleStates() && RoleStates()->HasStatus(StatusKind::SkillRoll)) return;
    if (auto* view = RoleExtension()) view->SetAnimBool("Moving", isMoving);
}

void RoleEntity::CheckMoveAction(bool isMoving) {
    if (!heroData_ || heroData_->entityType() != EntityType::Role) return;
    auto* view = RoleExtension();
    if (!view) return;
    if (!isMoving) {
        view->Play3DAnim("IdleTF");
        return;
    }
    const Engine::Vector3 f = const_cast<RoleEntity*>(this)->transform()->forward();
    const float a = std::clamp(AimTools::GetAngleByVec3(f) - heroData_->FaceAngle, 0.0f, 360.0f);
    if (a <= 45.0f || a >= 315.0f) view->Play3DAnim("Move_T_F");
    else if (a < 135.0f) view->Play3DAnim("Move_T_L");
    else if (a < 215.0f) view->Play3DAnim("Move_T_B");
    else view->Play3DAnim("Move_T_R");
}

void RoleEntity::ClearTouch() {
    if (heroData_) heroData_->m_Moving = false;
}

float RoleEntity::GetCurSpeed() const {
    if (!heroData_) return 0.0f;
    const IRoleStates* states = RoleStates();
    const float base = heroData_->GetSpeed(0.0f) + PropertyValues(6, 2) + PropertyValues(6, 1);
    // The bonuses add up before they multiply: base 5, a chain share of 0.2 and a property value
    // of 10 give 5 x 1.3 = 6.5. The last factor depends on the facing, so the rotation must be set
    // before this is called.
    return base * (GetSpeedSnakeExtan() + 1.0f + All(states, 29) / 100.0f) *
           AimTools::GetVHSpeedRate(const_cast<RoleEntity*>(this)->transform()->forward());
}

void RoleEntity::OnAliveUpdate(float elapse, float) {
    if (!heroData_) return;
    // Refills ahead of the checks below, so the gauge also recovers while the entity may not walk.
    if (rollParam) {
        m_RollCDTime = std::clamp(m_RollCDTime + elapse, 0.0f, RollGaugeMax());
        if (Game::Event) Game::Event->Fire(this, RollMoveCDEventArgs::Create(m_RollCDTime));
    }
    if (SharesBit(StateBits(), StateType::Born) || (hooks.fightRunning && !hooks.fightRunning()) || !IsInCtrl() ||
        heroData_->CurrentHp() <= 0.0f)
        return;
    IRoleStates* states = RoleStates();
    // The tiny length is tested because a zero vector has no direction to normalize or look along.
    const bool still =
        !heroData_->m_Moving || m_WorldSpeed.sqrMagnitude() < 1e-10f || (states && !states->CanMove());
    if (still) {
        heroData_->MoveDirSpeed = Engine::Vector3::zero();
    } else {
        const Engine::Vector3 forward = m_WorldSpeed.normalized();
        // Comes before GetCurSpeed, which reads the new forward direction from the transform.
        transform()->setRotation(Engine::Quaternion::LookRotation(forward));
        const float s = GetCurSpeed();
        // The slow-down is a share: 0.3 leaves a factor of 0.7.
        const float k = states && states->HasStatus(StatusKind::SlowDown) ? 1.0f - states->SlowDownRadio() : 1.0f;
        // MoveDirSpeed is per second while the step below is scaled by `elapse`: speed 6 at factor
        // 0.7 gives 4.2, and 0.02 seconds moves 0.084.
        heroData_->MoveDirSpeed = forward * (s * k);
        SetPos(transform()->position() + forward * (s * elapse * k));
    }
    if (auto* view = dynamic_cast<Kestrune::RoleExtension*>(RoleExtension())) {
        // A face target counts only while standing; 0 is a valid angle, hence the test against
        // negative values.
        if (!heroData_->m_Moving && heroData_->TargetFaceAngle >= 0.0f) view->RotateFace(heroData_->TargetFaceAngle);
        else view->RotateFace(AimTools::GetAngleByVec3(transform()->forward()));
    }
    CheckMoveNormal(heroData_->m_Moving);
}

void RoleEntity::SetPos(Engine::Vector3 pos) {
    if (!IsInCtrl()) {
        BaseRoleEntity::SetPos(pos);
        return;
    }
    // The hook gets the first say, and true means that the move is already dealt with. Otherwise
    // ForcePos applies its own checks.
    if (hooks.heroMoveToPos && hooks.heroMoveToPos(pos)) return;
    ForcePos(pos, false);
}

void RoleEntity::ForcePos(Engine::Vector3 pos, bool force) {
    // `force` skips only this test for moves shorter than about 0.00001; the `canMoveTo` hook can
    // still refuse a forced move.
    if (!force && (pos - transform()->position()).sqrMagnitude() < 1e-10f) return;
    if (!IsInCtrl()) {
        BaseRoleEntity::SetPos(pos);
        return;
    }
    if (hooks.canMoveTo && !hooks.canMoveTo(pos)) return;
    BaseRoleEntity::SetPos(pos);
    // Told after the position is set, and only for moves of the controlled role that went through.
    if (hooks.walked) hooks.walked(pos);
}

void RoleEntity::OnHit(EnemyEntity& enemy) {
    if (!heroData_) return;
    if (BeHurtAction) BeHurtAction();
    // One shield charge swallows the whole contact hit, before a record is taken from the pool.
    if (heroData_->ShieldCount > 0) {
        --heroData_->ShieldCount;
        return;
    }
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    if (heroData_->CurrentHp() > 0.0f) PlaySound(kContactSound, transform()->position());
    record->fireEntityId = EntityData()->m_EntityId;
    float damage = enemy.GetTotalAttackValue() - heroData_->m_InjuryReduction - PropertyValues(3, 1) -
                   PropertyValues(3, 2);
    // Flat reductions cannot bring a hit below 1 here: attack 20 less 5, 4 and 3 leaves 8, while
    // attack 10 would give -2 and becomes 1.
    if (damage <= 0.0f) damage = 1.0f;
    const IRoleStates* hero = HeroStates();
    damage *= 1.0f + All(hero, 37) / 100.0f;
    // These percentages come from the hero's states even when a follower is hit. They apply after
    // the floor, so the result may be under 1: 8 with 25 up and 50 down gives 8 x 1.25 x 0.5 = 5.
    damage *= 1.0f - (hero ? hero->GetDynamicRole(19) : 0.0f) / 100.0f;
    record->damage = damage;
    // Type 1 skips the block roll in OnDamageHit, which is made for type 2 alone.
    record->hitType = 1;
    record->m_OwnerEntityType = enemy.EntityData()->entityType();
    record->attackCritProbability = enemy.GetCritProbability();
    record->attackCritDamage = enemy.GetCritDamage();
    OnDamageHit(*record);
    // OnDamageHit has finished with the record by now; it goes back to the pool and must not be
    // used after this.
    Framework::ReferencePool::Release(record);
}

// Works out the damage first, then asks whether the hit is protected, blocked or dodged, and only
// then changes health and tallies. The record is left unchanged.
void RoleEntity::OnDamageHit(DamageModel& record) {
    if (!heroData_) return;
    IRoleStates* states = RoleStates();
    const bool boss = record.m_OwnerEntityType == EntityType::Boss;
    HeroHitNumbers n;
    n.damage = record.damage;
    n.attackerType = record.m_OwnerEntityType;
    // Every attacker type other than Boss is met with the normal defence values.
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
        // BlockRadio is already a share and the other two are percentages: 0.1 with 20 and 5 gives
        // a chance of 0.35.
        const float chance = heroData_->BlockRadio() + All(states, 48) / 100.0f +
                             (states ? states->GetDynamicRole(20) : 0.0f) / 100.0f;
        if (HeroHitBlocked(record.hitType, RandomUtil::Random(0.0f, 1.0f), chance)) {
            ++DamageCounters::Get().blocks;
            if (IRoleStates* hero = HeroStates()) hero->TriggerStatusKind(StatusKind::BeginBlock, 0.0f);
            // A blocked hit leaves through the same return as a protected one.
            protectedHit = true;
        }
    }
    // Returning here means that a hit that did not land neither renews the protection time nor
    // enters the damage tallies.
    if (protectedHit || (states && (states->HasStatus(StatusKind::SkillRoll) ||
                                    states->HasStatus(StatusKind::Invincible))))
        return;
    if (states) states->BeginOnHitProtectFor(HitProtectTime());
    float damage = out.damage;
    // Asked only for hits that got through. The damage becomes 0, yet the protection has begun and
    // the hit is still counted.
    if (states && states->ReduceDamageShieldTime()) damage = 0.0f;
    if (out.crit) ++DamageCounters::Get().crits;
    const float h0 = heroData_->CurrentHp();
    ReduceHp(damage, true);
    // Adds the full damage, even when less health was left.
    DamageCounters::Get().taken += damage;
    AddOnHitDamage(record.hitType, 1, damage);
    if (hooks.floatingText) hooks.floatingText(*this, damage);
    const auto* row = heroData_->RoleTable();
    if (row && !row->HittedSound().empty()) PlaySound(row->HittedSound().front(), transform()->position());
    // The health from before the hit makes death run once: a further hit on an entity already at 0
    // stops here.
    if (h0 <= 0.0f || heroData_->CurrentHp() > 0.0f) return;
    auto* body = gameObject()->GetComponent<SnakeBody>();
    // A follower body dies on its own and leaves the hero alive; the hero's death needs index 0.
    if (body && !body->IsHead) body->SnakeToDie();
    else if (heroData_->SnakeBodyIndex == 0) ReadyDie();
}

void RoleEntity::ReadyDie() {
    if (auto* view = RoleExtension()) view->Play3DAnim("Death");
    PlaySound(kDeathSound, transform()->position());
    if (HasEffect(kDeathEffect)) EntityExpand::ShowHeroEffectEntity(kDeathEffect);
    // RefreshStates puts the revived hero back at this place.
    heroData_->DeathPosition = transform()->position();
    if (SkillExtension()) SkillExtension()->ClearScreen();
    // Play counts 0 to 2 end in `passFailed`; from 3 on, or without the `playTimes` hook, the
    // death form opens instead.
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
    if (auto* view = RoleExtension()) view->Play3DAnim("DefaultState");
    // The base call goes past the movement hooks, so none of them can refuse or redirect the
    // revival. Height is set to 0, the ground.
    BaseRoleEntity::SetPos({heroData_->DeathPosition.x, 0.0f, heroData_->DeathPosition.z});
    // Runs last, so the listener finds health and position already restored.
    if (ReliveAction) ReliveAction();
}

void RoleEntity::InitStates() {
    if (auto* view = RoleExtension()) view->Play3DAnim("DefaultState");
    // Gives RefreshStates a valid place even before a first death.
    if (heroData_) heroData_->DeathPosition = heroData_->m_Position;
}

void RoleEntity::GameWinStates() {
    if (auto* view = RoleExtension()) view->Play3DAnim("Victory");
    PlaySound(kVictorySound, transform()->position());
}

void RoleEntity::ResetData() {
    if (heroData_) heroData_->ResetData();
    timerMgr.ReleaseAll();
}

void RoleEntity::OnPickUp() {
    if (!hooks.pickedEffect) return;
    const auto [effectId, interval] = hooks.pickedEffect();
    const float now = static_cast<float>(Engine::Time::time());
    // With an interval of 0.5, a pick-up at 10.0 shows the effect, one at 10.3 does not and one at
    // 10.5 does again. Skipped pick-ups do not extend the wait.
    if (now - lastPickUpEffectShowTime < interval) return;
    lastPickUpEffectShowTime = now;
    if (HasEffect(effectId)) EntityExpand::ShowHeroEffectEntity(effectId);
}

} // namespace Kestrune
