/*
 * Runs one enemy or boss from its pooled start to its release. OnCustomInit copies the movement
 * kind from the record into move_ and sets up skills, father link and group; OnShow files the
 * enemy in EnemyRegistry. OnAliveUpdate then picks a skill, works out the speed, moves, turns and
 * files the new position. Hits come in through OnBulletHit or OnDamageHit, and a killing hit in
 * the latter calls BeforeDead ahead of Dead. OnRelease cuts the links to father, children, group
 * and registry, so that nothing keeps pointing at a recycled enemy.
 */
#include "battle/entities/roles/EnemyEntity.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/utility/AimTools.h"
#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/damage/DamageMath.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/data/AnimationNames.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/DirectionalSprite.h"
#include "battle/entities/roles/EnemyGroup.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/RoleStates.h"
#include "battle/entities/roles/StatusKinds.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "app/sound/SoundManager.h"
#include "battle/entities/show/EntityExpand.h"
#include "common/events/FightEvents.h"
#include "common/random/RandomUtil.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/physics/Collider.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

namespace {

constexpr int kQuestKillMonster = 5, kQuestKillBoss = 6, kQuestKillBySkill = 28, kQuestKillByTag = 30;

Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

// Inlined: every enemy step runs it.
[[gnu::always_inline]] inline Engine::Vector3 FlatDir(Engine::Vector3 v, float* length) {
    // Height is dropped before measuring, so distances and directions lie on the ground: (3, 7, 4)
    // gives a length of 5 and the direction (0.6, 0, 0.8).
    v = Flat(v);
    *length = v.magnitude();
    // Two roles at nearly the same spot give a zero direction instead of a division by almost
    // nothing. The length is still written, so callers may use it either way.
    return *length < 1e-5f ? Engine::Vector3::zero() : v / *length;
}

BaseRoleEntity* Hero() { return BattleHero::Role(); }

// The role that fired a hit: the hero's (the usual attacker) comes from its cached lookup.
BaseRoleEntity* AttackerRole(int entityId) {
    // Id 0 stands for no attacker and skips the shortcut, so it cannot match a hero whose id is
    // also 0.
    if (entityId != 0 && entityId == BattleHero::Id()) return BattleHero::Role();
    return dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(entityId));
}

// A missing hero counts as dead. Health is tested as well as IsDie, so a hero at zero health whose
// record does not yet say it died is treated the same.
bool HeroDead(const BaseRoleEntity* hero) {
    return !hero || !hero->RoleData() || hero->RoleData()->IsDie() || hero->RoleData()->CurrentHp() <= 0.0f;
}

} // namespace

int EnemyEntity::TypeId() const { return enemyData_ ? enemyData_->entityTypeId : 0; }

Engine::Vector3 EnemyEntity::Position() const { return const_cast<EnemyEntity*>(this)->transform()->position(); }

bool EnemyEntity::IsBoss() const { return enemyData_ && enemyData_->entityType() == EntityType::Boss; }

bool EnemyEntity::IsLiveAndVisible() const {
    return enemyData_ && !enemyData_->IsDie() && enemyData_->CurrentHp() > 0.0f && Visible();
}

// Entities are reused, so the fields of the previous life are reset here before the new record is
// read. The resets come ahead of the return for a missing record, which leaves the enemy without
// skills, group or movement kind.
void EnemyEntity::OnCustomInit(Framework::UserData userData) {
    BaseRoleEntity::OnCustomInit(userData);
    enemyData_ = GetData<EnemyData>();
    m_FatherEntity = nullptr;
    m_ChildEntityList.clear();
    // The link is kept on both sides: the child holds its father, and the father lists the child.
    // OnBeforeDead or OnRelease takes it apart again through OnChildDead. A father that is no
    // longer found leaves the id set but the pointer null.
    if (enemyData_ && enemyData_->fatherEntityId) {
        m_FatherEntity = EntityUtility::GetEntityLogic<EnemyEntity>(enemyData_->fatherEntityId);
        if (m_FatherEntity) m_FatherEntity->m_ChildEntityList.push_back(this);
    }
    lastDamageSkillId = 0;
    canTrigger = true;
    lastSkillEnd = false;
    preSkillId = 0;
    // The runner is made once and kept for later lives; only Init runs each time. It is given the
    // address of usingSkill_, so this object must stay where it is while the runner lives. Without
    // a factory the enemy has no runner and chooses no skills.
    if (!skillRunner_ && IEnemySkillRunner::factory) {
        skillRunner_ = IEnemySkillRunner::factory(*this);
        if (skillRunner_) skillRunner_->BindUsingSkillFlag(&usingSkill_);
    }
    if (skillRunner_) skillRunner_->Init(*this);
    move_ = EnemyMoveState();
    skillSlots_.Clear();
    choosesSkills_ = false;
    oldParent_ = nullptr;
    stageEndEscapeSumTime = stageEndEscapedTime = 0.0f;
    if (!enemyData_) return;
    if (const DataTable_Role* row = enemyData_->RoleTable())
        skillSlots_.Setup(
            row->BeginSkill(), [](int id) { return BattleRow<DataTable_DrivingSkill>(id); },
            [](float a, float b) { return RandomUtil::Random(a, b); });
    // Both a runner and at least one slot are needed. OnAliveUpdate trusts this flag when it
    // decides whether to look for skills and whether the position it read may go stale.
    choosesSkills_ = skillRunner_ && !skillSlots_.Empty();
    move_.aiType = enemyData_->aiType;
    move_.isMoveFar = enemyData_->isMoveFar;
    // A prowl starts with its second AI parameter as the current move value: parameters {3, 5}
    // give 5, a list with fewer than two gives 0.
    if (move_.aiType == EnemyAIType::Prowl && enemyData_->m_RoleSpwanTable) {
        const auto& params = enemyData_->m_RoleSpwanTable->AIParams();
        move_.aiTypeCurrentMove = params.size() > 1 ? params[1] : 0.0f;
    }
    if (enemyData_->enemyGroupId != 0) {
        // The parent is noted before the enemy joins the group, because LeaveGroup hands it back
        // to this parent.
        oldParent_ = transform()->parent();
        EnemyGroup::AddGroupChild(enemyData_->enemyGroupId, this);
    }
    GrantHeroRingBuffs();
}

// Passes the ids of the hero's ring buffs to this enemy's own states. It needs states on both
// sides, and does nothing when this entity is itself the hero.
void EnemyEntity::GrantHeroRingBuffs() {
    BaseRoleEntity* hero = Hero();
    IRoleStates* mine = RoleStates();
    if (!hero || !hero->RoleStates() || !mine || hero == this) return;
    for (int id : hero->RoleStates()->HeroRingBuffIds()) mine->GrantBuff(id);
}

void EnemyEntity::OnShow(Framework::UserData userData) {
    BaseRoleEntity::OnShow(userData);
    // Runs with init set, so a movement kind up to Group leaves the move-far state alone; only the
    // kinds above it switch it on.
    UpdateStateByAIType(true);
    if (enemyData_) enemyData_->isDoubleDrop = false;
    if (IsBoss() && enemyData_) {
        BaseRoleEntity* hero = Hero();
        // The bonus is in percent: 20 gives a health factor of 1.2. ResetHp has to follow the new
        // factor, or the boss would begin with health worked out from the old maximum.
        const float bonus = hero && hero->RoleStates() ? hero->RoleStates()->GetRolePropertyValuesAll(45) : 0.0f;
        enemyData_->SetMaxHpCodePower(1.0f + bonus / 100.0f);
        enemyData_->ResetHp();
    }
    if (IsWaveEnemy() && hooks.addIndicator)
        if (const DataTable_Role* row = enemyData_->RoleTable(); row && row->IndicatorType() > 1)
            hooks.addIndicator(*this, row->IndicatorType());
    // From here on other code can find the enemy through the registry, for example the search for
    // an overkill's next target. OnRelease removes it.
    EnemyRegistry::Instance().Add(this, Position());
    if (IsWaveEnemy() && hooks.waveEnemyShown) hooks.waveEnemyShown(*this);
    SetFrameHints();
}

void EnemyEntity::SetFrameHints() {
    // What the per-frame step reads beyond the record: fetched while the entity before it updates. The last
    // slots belong to the role.
    SetUpdateHint(&enemyData_, 1);
    SetUpdateHint(enemyData_ ? &enemyData_->m_WaveTable : nullptr, 2);
    SetUpdateHint(&registrySlot, 3);
    SetUpdateHint(transform(), 4);
    SetUpdateHint(RoleExtension() ? RoleExtension()->FrameFields() : nullptr, 5);
    SetUpdateHint(RoleStates(), 6);
    SetSpriteHints();
    // The transform's second line: its local values.
    SetUpdateHint(reinterpret_cast<const char*>(transform()) + 64, 10);
    static_assert(10 < kRoleFieldsHint);
}

void EnemyEntity::SetSpriteHints() {
    // A held hit state flashes the body's sprite: each frame of the flash reads the view's sprite lookup and
    // writes the two ends of the sprite's property block, once the first hit made one. A state that only runs its
    // timer has stopped flashing.
    BaseRoleExtension* view = RoleExtension();
    const bool flashes = view && !HeldStates().empty() && !HeldStates().back()->TimerOnly();
    // Else the slot fetches the body, whose velocity the step writes, further ahead than UpdateStates does.
    const void* body = gameObject() ? Body() : nullptr;
    SetUpdateHint(flashes ? view->HitFlashFields() : body, 9);
    Engine::Render::SpriteRenderer* sprite = view ? view->Sprite() : nullptr;
    const Engine::Render::MaterialPropertyBlock* block = sprite ? sprite->propertyBlock() : nullptr;
    // Slots 7 and 8 serve two uses. With a property block they hold its first and last byte while
    // the sprite flashes, and nothing otherwise; without one they hold the sprite and its
    // transform.
    if (block) {
        SetUpdateHint(flashes ? block : nullptr, 7);
        SetUpdateHint(flashes ? reinterpret_cast<const char*>(block) + sizeof(*block) - 1 : nullptr, 8);
        return;
    }
    SetUpdateHint(sprite, 7);
    SetUpdateHint(sprite ? sprite->transform() : nullptr, 8);
}

// The sprite hints are addresses chosen by the topmost held state, so they are picked afresh
// whenever the held states change.
void EnemyEntity::OnHeldStatesChanged() {
    BaseRoleEntity::OnHeldStatesChanged();
    SetSpriteHints();
}

void EnemyEntity::OnAfterInit() {
    aliveTime = 0.0f;
    // Show roles and EnemyMuzhuang entities skip the born state. For the others OnAliveUpdate does
    // no more than count the age while Born is set.
    if (enemyData_ && enemyData_->entityType() != EntityType::ShowRole &&
        enemyData_->entityType() != EntityType::EnemyMuzhuang)
        EnterState<BaseRoleBornState>(true, false);
}

// Kinds above Group move far. At the start the lower kinds need no change, but when the kind
// changes later the call with false clears what an earlier kind may have switched on.
void EnemyEntity::UpdateStateByAIType(bool init) {
    if (!IsWaveEnemy()) return;
    if (move_.aiType > EnemyAIType::Group) UpdateStateByMoveFar(true);
    else if (!init) UpdateStateByMoveFar(false);
}

void EnemyEntity::UpdateStateByMoveFar(bool moveFar) {
    if (!IsWaveEnemy()) return;
    BaseRoleEntity::UpdateStateByMoveFar(moveFar);
    // The collider is a trigger exactly as long as the enemy moves far, so the two must be changed
    // together through this method.
    if (auto* collider = gameObject()->GetComponent<Engine::CapsuleCollider>()) collider->setIsTrigger(moveFar);
}

void EnemyEntity::ApplyVelocity(Engine::Vector3 velocity) {
    if (auto* body = Body()) body->setVelocity(velocity);
}

// UpdateStates fetches the body with one line: a component starts on a line.
static_assert(sizeof(Engine::Rigidbody) <= Engine::kCacheLine);

// Looks the body up once and keeps the answer, a null one included, until the object's structure
// version changes. A destroyed object bypasses the cache and leaves it untouched.
Engine::Rigidbody* EnemyEntity::FindBody() {
    const Engine::GameObject& object = *gameObject();
    if (object.destroyed()) return object.GetComponent<Engine::Rigidbody>();
    if (!bodyKnown_ || bodyVersion_ != object.structureVersion()) {
        body_ = object.GetComponent<Engine::Rigidbody>();
        bodyVersion_ = object.structureVersion();
        bodyKnown_ = true;
    }
    return body_;
}

// Returns true only when it has written the position itself. With a body it just sets the velocity
// and the position stays as it was, so the caller can go on using the one it read. A zero velocity
// must still reach the body, or the enemy would keep its last speed.
bool EnemyEntity::MoveBy(Engine::Vector3 velocity, float dt) {
    if (auto* body = Body()) {
        body->setVelocity(velocity);
        return false;
    }
    if (velocity.sqrMagnitude() <= 0.0f) return false;
    SetPos(Position() + velocity * dt);
    return true;
}

void EnemyEntity::OnAliveUpdate(float elapse, float) {
    const float dt = elapse;
    aliveTime += dt;
    if (!IsWaveEnemy() || move_.aiType == EnemyAIType::None) return;
    const int bits = StateBits();
    if (SharesBit(bits, StateType::Born) || SharesBit(bits, StateType::Die) || SharesBit(bits, StateType::Escape))
        return;
    // The time without a hit runs on even when the hero is dead or the enemy is thrown up, as it
    // is counted before those returns. It stands still during birth, death and escape.
    enemyData_->m_notHettedTime += dt;
    BaseRoleEntity* hero = Hero();
    IRoleStates* states = RoleStates();
    if (HeroDead(hero) || (states && states->HasStatus(StatusKind::Beatheight))) return;

    // The heading's speed rate reads the last step's direction, which only a skill may change before the move:
    // without skills its arc cosine starts ahead of this step's direction and holds fewer values across its call.
    const bool rateAhead = !choosesSkills_;
    const float rateBefore = rateAhead ? AimTools::GetVHSpeedRate(move_.moveDir) : 0.0f;
    // The pulling bullet may have gone since its id was stored; the lookup then gives null and the
    // enemy heads for the hero again.
    BaseEntity* attractor =
        enemyData_->beAttractEntityId ? EntityUtility::GetBaseEntity(enemyData_->beAttractEntityId) : nullptr;
    BaseEntity* target = attractor ? attractor : hero;
    const Engine::Transform& self = *CachedTransform();
    const Engine::Transform& heroTransform = *hero->CachedTransform();
    const Engine::Vector3 heroPosition = heroTransform.position();
    float d = 0.0f;
    const Engine::Vector3 position = self.position();
    const Engine::Vector3 toHeroDir =
        FlatDir((target == hero ? heroPosition : target->transform()->position()) - position, &d);

    // The flight has its own step and skips skills, speed changes and the AI clock. It still files
    // the new position before leaving.
    if (move_.aiType == EnemyAIType::StageEndEscape) {
        StageEndEscapeStep(dt, toHeroDir);
        EnemyRegistry::Instance().Move(this, self.position());
        return;
    }

    // Turning and a body's velocity keep the position read above: only skills, the movements other than the
    // chase, a change of state and a step without a body move the enemy before it is filed again.
    bool moved = choosesSkills_;
    // Most enemies have no skill slots.
    if (choosesSkills_) ChooseSkill(dt, d);
    // An idle runner lets its owner move and has nothing to update: its own line stays untouched.
    const bool skillLetsMove = !usingSkill_ || skillRunner_->IsCanMove();
    // Two separate locks: the states can forbid moving, and so can the running skill. Without
    // states the first one is open.
    const bool canMove = (!states || states->CanMove()) && skillLetsMove;
    if (canMove) {
        if (move_.aiType != -1) {
            const bool near = move_.aiType >= EnemyAIType::Chase && move_.aiType <= EnemyAIType::Prowl;
            // Flat bonuses are added first, then the factors multiply. A base of 2 with 0.5 added
            // and 20 percent from the states makes 2.5 * 1.2 = 3; a slow-down of 0.3 then leaves
            // 2.1. The distance to the target counts only for the kinds from Chase to Prowl, so
            // their order in the enumeration matters.
            currentSpeed_ = enemyData_->GetSpeed(near ? d : 0.0f) + PropertyValues(6, 2) + PropertyValues(6, 1);
        }
        if (states) currentSpeed_ *= 1.0f + states->GetRolePropertyValuesAll(29) / 100.0f;
        currentSpeed_ *= rateAhead ? rateBefore : AimTools::GetVHSpeedRate(move_.moveDir);
        if (states && states->HasStatus(StatusKind::SlowDown)) currentSpeed_ *= 1.0f - states->SlowDownRadio();
        currentSpeed_ *= commonSpeedScale;

        // A chase reads none of the other movements' inputs.
        if (move_.aiType == EnemyAIType::Chase && enemyData_->enemyGroupId == 0)
            StepChase(move_, toHeroDir, d, currentSpeed_, dt);
        else {
            StepMove(dt, d, toHeroDir, heroTransform, heroPosition);
            moved = true;
        }
        if (move_.moveLen > 0.0f) enemyData_->m_CurrentSpeed = currentSpeed_;
    } else {
        // An enemy that may not move still gets a direction, so it can turn toward its target,
        // while the zero length makes the velocity below zero.
        move_.moveDir = toHeroDir;
        move_.moveLen = 0.0f;
    }
    enemyData_->isMoveFar = move_.isMoveFar;
    enemyData_->m_Moving = move_.moving;

    // The turn share is held between 0 and 1. It reaches 1 at a step of 0.0001, so a frame of
    // 0.016 turns the enemy fully at once, and only a step of zero leaves it unturned. Group
    // members are not turned here.
    if (enemyData_->enemyGroupId == 0 && skillLetsMove) LookAlong(move_.moveDir, std::min(1.0f, std::max(0.0f, dt * 10000.0f)));
    // A hidden enemy gets a zero velocity too, even if its movement step asked for a length.
    moved |= MoveBy(move_.moveLen == 0.0f || !Visible() ? Engine::Vector3::zero() : move_.moveDir * currentSpeed_, dt);
    if (auto* view = RoleExtension(); view && !usingSkill_ && !(states && states->HasStatus(StatusKind::HitShow)))
        view->PlayAnimation(move_.moving ? AnimationInt::Walk : AnimationInt::Idle, 1.0f);

    const DataTable_RoleSpawn* spawn = enemyData_->m_RoleSpwanTable;
    // A positive limit in the spawn row makes an enemy escape once it has gone that long unhit;
    // zero turns this off. Enemies already moving far are left out.
    if (spawn && spawn->NoHitTimeToEscape() > 0.0f && enemyData_->m_notHettedTime >= spawn->NoHitTimeToEscape() &&
        !move_.isMoveFar) {
        EnterState<EnemyEscapeState>(true, false);
        moved = true;
    } else if (enemyData_->toNextAITime > 0.0f) {
        // The change happens once per clock: after it the clock is at or below zero and this
        // branch is not entered again. The new kind goes to both move_ and the record, which must
        // agree. Without a spawn row the clock runs out and the kind stays.
        enemyData_->toNextAITime -= dt;
        if (enemyData_->toNextAITime <= 0.0f && spawn) {
            move_.aiType = enemyData_->aiType = spawn->NextAIType();
            UpdateStateByAIType(false);
            moved = true;
        }
    }
    // The skill updates after the move and may shift the enemy, so the position is read again
    // before filing.
    if (usingSkill_) {
        skillRunner_->LogicUpdate(dt);
        moved = true;
    }
    EnemyRegistry::Instance().Move(this, moved ? self.position() : position);
}

// Gathers the inputs for StepEnemyMove, which works on move_. Several inputs are filled in only
// for the kind that reads them, so a movement that starts to read another one needs it set here
// first. currentSpeed_ must already be worked out.
void EnemyEntity::StepMove(float dt, float distance, Engine::Vector3 toHeroDir, const Engine::Transform& hero,
                           Engine::Vector3 heroPosition) {
    EnemyMoveInput in;
    in.toTargetDir = toHeroDir;
    in.distance = distance;
    in.dt = dt;
    in.speed = currentSpeed_;
    if (enemyData_->m_RoleSpwanTable) in.params = enemyData_->m_RoleSpwanTable->AIParams();
    // Read by the first step of a line to a point only.
    if ((move_.aiType == EnemyAIType::ToGridPoint || move_.aiType == EnemyAIType::ToHeroPoint) && !move_.moveAIInit)
        in.position = transform()->position();
    in.gridPosition = hooks.gridPosition ? hooks.gridPosition() : Engine::Vector3::zero();
    in.heroPosition = heroPosition;
    // Read by the first step of a line along the hero's facing only.
    if (move_.aiType == EnemyAIType::HeroFacing && !move_.moveAIInit) in.heroForward = hero.forward();
    in.inGroup = enemyData_->enemyGroupId != 0;
    // Only a prowl draws headings and only keeping distance moves far.
    if (move_.aiType == EnemyAIType::Prowl) in.drawHeading = [] { return RandomUtil::Random(0, 90); };
    // Keeping distance switches the move-far state in the middle of the step, so it calls back
    // into this enemy to bring the collider along.
    if (move_.aiType == EnemyAIType::KeepDistance) in.onMoveFar = [this](bool far) { UpdateStateByMoveFar(far); };
    StepEnemyMove(move_, in);
}

void EnemyEntity::ChooseSkill(float dt, float distance) {
    if (usingSkill_) return;
    SkillChoiceInput in;
    in.dt = dt;
    in.distance = distance;
    const float maxHp = enemyData_->MaxHp();
    // The percentage is cut to a whole number: 50 of 150 health gives 33, and 1 of 300 gives 0 for
    // an enemy that is still alive. A maximum of zero gives 0 instead of a division by zero.
    in.hpPercent = maxHp > 0.0f ? static_cast<int>(enemyData_->CurrentHp() / maxHp * 100.0f) : 0;
    in.aliveTime = aliveTime;
    in.visible = Visible();
    in.preSkillId = preSkillId;
    in.lastSkillEnd = lastSkillEnd;
    // The slots get a live test of usingSkill_ rather than a copy, since BeginSkill can change the
    // flag while they are being stepped.
    skillSlots_.Step(in, [this] { return usingSkill_; }, [this](int id) { BeginSkill(id); });
    // The end of a skill is reported to one step only. As this method returns early during a
    // skill, an end noted meanwhile waits for the first step that is free.
    lastSkillEnd = false;
}

void EnemyEntity::BeginSkill(int skillId) {
    // A fleeing enemy starts no skills, whether a slot's step or a trigger such as OnLastChildDead
    // asks for one.
    if (skillRunner_ && move_.aiType != EnemyAIType::StageEndEscape) skillRunner_->BeginUseSkill(skillId, 0);
}

void EnemyEntity::LookAlong(Engine::Vector3 dir, float turn) {
    if (dir.sqrMagnitude() <= 0.0f) return;
    // An enemy with an active directional sprite shows its heading through the sprite and its
    // transform is not rotated; turn plays no part then. Bosses do not take this way.
    auto* sprite = IsBoss() ? nullptr : directionalSprite_.GetActive(*gameObject());
    if (sprite) {
        sprite->LookAlong(dir);
        return;
    }
    Engine::Transform& self = *CachedTransform();
    // Transform::forward() spelt out, so its product folds the constant axis into this step.
    const Engine::Vector3 forward = self.rotation() * Engine::Vector3::forward();
    const Engine::Vector3 facing = forward + (dir - forward) * turn;
    // The blend can cancel out: facing forward, with a direction straight back and a turn of 0.5,
    // the sum is zero. There is no heading to look along then, so the old rotation stays.
    if (facing.sqrMagnitude() > 1e-10f) self.setRotation(AimTools::GroundLookRotation(facing));
}

void EnemyEntity::StartStageEndEscape(float escapeSumTime) {
    if (!enemyData_ || enemyData_->IsDie()) return;
    move_.aiType = enemyData_->aiType = EnemyAIType::StageEndEscape;
    // The flight ends through Dead without an attacker, and OnDead clears this flag only when
    // there is one, so the enemy goes without its death effect.
    enemyData_->m_NoDieEffect = true;
    // The life time grows by the length of the flight, so the seconds spent fleeing do not use up
    // what was left of it.
    enemyData_->SetLifeTime(enemyData_->LifeTime() + escapeSumTime);
    stageEndEscapeSumTime = escapeSumTime;
    stageEndEscapedTime = 0.0f;
    UpdateStateByAIType(false);
}

void EnemyEntity::StageEndEscapeStep(float dt, Engine::Vector3 toHeroDir) {
    stageEndEscapedTime += dt;
    move_.moving = enemyData_->m_Moving = true;
    move_.moveDir = -toHeroDir;
    // A speed of 0.05 or less marks an enemy that stands still: it gets its direction and moving
    // flag but is neither moved nor ended by this step.
    if (enemyData_->GetSpeed(0.0f) <= 0.05f) return;
    currentSpeed_ = hooks.escapeSpeed ? hooks.escapeSpeed() : enemyData_->GetSpeed(0.0f);
    MoveBy(move_.moveDir * currentSpeed_, dt);
    if (auto* sprite = directionalSprite_.GetActive(*gameObject())) {
        sprite->LookAlong(move_.moveDir);
        if (auto* view = RoleExtension()) view->PlayAnimation(AnimationInt::Walk, 1.0f);
        if (stageEndEscapedTime >= stageEndEscapeSumTime) Dead(nullptr, false);
    } else {
        LookAlong(move_.moveDir, std::min(1.0f, std::max(0.0f, dt * 10000.0f)));
    }
}

void EnemyEntity::OnBulletHit(DamageModel& record) {
    // The instant-kill bullet passes over the damage sums and still lets the enemy drop. Against a
    // boss it counts as an ordinary hit.
    if (record.bulletID == kInstantKillBullet && !IsBoss()) {
        Dead(record.lancherRole, true);
        return;
    }
    OnDamageHit(record);
}

void EnemyEntity::OnDamageHit(DamageModel& record) {
    if (!enemyData_ || enemyData_->IsDie()) return;
    // A hit comes from the contact walk, long after this enemy's step: its hit state comes in while the damage
    // is worked out.
    if (const auto held = HeldStates(); !held.empty()) Engine::Prefetch(held.back());
    // The count lives in the record, not in the enemy, so it rises with each pass of the same
    // record. Only the first pass has firstEntry set, on which the first strike, spike, double
    // attack and double drop depend.
    record.atkCount += 1;
    enemyData_->m_notHettedTime = 0.0f;
    IRoleStates* mine = RoleStates();
    // A killed enemy still being thrown back takes no more damage, or it could die a second time.
    if (mine && mine->InDeadBeatBack()) return;
    if (!IsBoss() && mine) mine->BeginBeHit(0.5f, record.HittedConfigId);

    BaseRoleEntity* attacker = AttackerRole(record.fireEntityId);
    IRoleStates* theirs = attacker ? attacker->RoleStates() : nullptr;
    BaseRoleEntity* launcher = record.lancherRole;
    IRoleStates* launcherStates = launcher ? launcher->RoleStates() : nullptr;
    // True only with a launcher that has states, so each use of launcherStates below is guarded by
    // a call to this.
    auto has = [&](int kind) { return launcherStates && launcherStates->HasStatus(kind); };
    const bool firstEntry = record.atkCount <= 1;
    const float maxHp = enemyData_->MaxHp();
    const float hpBefore = enemyData_->CurrentHp();
    const DataTable_Role* row = enemyData_->RoleTable();
    // Despite its name this is a factor on the throw: the beat time, repel time and repel speed
    // below are multiplied by it. A value of 0.5 halves them and 0 cancels them; negative sums are
    // raised to 0.
    const float resistance =
        std::max(0.0f, (row ? row->RepelResistance() : 0.0f) + PropertyValues(5, 2));

    EnemyHitNumbers n;
    n.damage = record.damage;
    n.critProbability = record.attackCritProbability;
    n.critDamage = record.attackCritDamage;
    n.critRoll = RandomUtil::Random(0, 100);
    n.targetType = enemyData_->entityType();
    const bool boss = IsBoss();
    n.flatBonus = boss ? record.attackDamageBoss : record.attackDamageNormal;
    n.presentBonus = attacker ? (boss ? attacker->GetBossPresentDamage() : attacker->GetNormalPresentDamage()) : 0.0f;
    n.maxHpShare = boss ? record.atkAddBossHp : record.atkAddEnemyHp;
    n.targetMaxHp = maxHp;
    n.targetHp = hpBefore;
    n.rangeRadio = record.RangeRadio;
    // The record's Data must be there too, since the weapon buff below reads through it.
    n.gunGroup = record.GunGroup != -1 && record.Data;
    if (n.gunGroup) {
        n.targetGunGroupDeal = mine ? mine->GunGroupDealPercent(record.GunGroup, 23) : 0.0f;
        n.attackerWeaponBuff = theirs ? theirs->WeaponBuffNumber(1, 17, *record.Data) : 0.0f;
    }
    n.randomSpread = theirs ? theirs->GetRandomMinMax() : 1.0f;
    n.totalAttack = attacker ? attacker->GetTotalAttackValue() : 0.0f;
    n.firstStrike = firstEntry && record.bulletCross == 0 && has(StatusKind::FirstHit);
    n.firstAtkRadio = n.firstStrike ? launcherStates->FirstHitRadio() : 0.0f;
    n.invincible = mine && mine->HasStatus(StatusKind::Invincible);
    n.firstEntry = firstEntry && launcher;
    n.repel = record.Repel != nullptr;
    n.baseDamage = record.baseDamage;
    n.repelResistance = resistance;
    n.atkRadioByBeatback = launcher && launcher->RoleData() ? launcher->RoleData()->AtkRadioByBeatback : 0.0f;
    n.repelMoveSpeed = record.Repel ? record.Repel->repelMoveSpeed : 0.0f;
    n.spike = n.firstEntry && !n.invincible && has(StatusKind::ATKSpike) &&
              launcherStates->CanSpike(static_cast<int>(n.targetType), hpBefore / maxHp);
    n.rangeCrit = record.attackType == 4 && has(StatusKind::ATKRangeCrit);
    n.rangeCritValue = n.rangeCrit ? launcherStates->RangeCrit(record.distFromBombCenterRadio) : 0.0f;
    const EnemyHitOutcome out = EnemyHitDamage(n);
    const float D = out.damage;
    float hitnum = record.damage;
    Engine::Vector3 P = Position();

    if (!n.invincible) {
        // Double drop asks for one blow of at least the full maximum health, not just a killing
        // one: with a maximum of 100, a hit of 100 earns it, but a hit of 40 on the last 30 does
        // not.
        if (D > 0.0f && n.firstEntry && D >= maxHp && has(StatusKind::DoubleDrop)) enemyData_->isDoubleDrop = true;
        ReduceHp(D, true);
        if (record.GunGroup > 0 && hooks.gunGroupDamage) hooks.gunGroupDamage(record.GunGroup, D);
        if (D > 0.0f)
            if (BaseRoleEntity* hero = Hero(); hero && hero->SkillExtension())
                hero->SkillExtension()->DamageStatistics(record.skillGroupId, D);
        if (out.crit) ++DamageCounters::Get().crits;
        DamageCounters::Get().dealt += D;
        if (D > 0.0f) {
            const Engine::Vector3 spread = {RandomUtil::Random(0, 10) / 10.0f - 0.5f, RandomUtil::Random(0, 10) / 10.0f,
                                            0.0f};
            P = P + spread;
            if (hooks.showDamage) hooks.showDamage(*this, D, P, out.style);
        }
        // What is left over after the kill: a hit of 50 on 30 health leaves 20. If the enemy
        // survives, the result is negative and nothing is passed on below.
        hitnum = D - hpBefore;
        if (enemyData_->CurrentHp() > 0.0f && firstEntry && has(StatusKind::ATKDouble)) {
            // The second blow runs through the whole method with the scaled damage. Its count is
            // then 2, so firstEntry is false and it cannot double again.
            record.damage *= launcherStates->DoubleAtkRadio();
            OnDamageHit(record);
        }
    }
    if (mine) {
        if (record.subEnemySp) mine->BeginSlowDownFor(record.subEnemySpTime, record.subEnemySpRadio);
        mine->BeginStunFor(record.Dizziness);
    }
    if (hitnum > 0.0f && record.overKill < 1 && has(StatusKind::OverKill)) {
        record.damage = hitnum;
        // Raised before the call, so the next enemy sees 1 and does not pass its own surplus on;
        // the chain ends there. That enemy also gets a count above 1 and so none of the
        // first-entry bonuses.
        record.overKill += 1;
        if (EnemyEntity* next = EnemyRegistry::Instance().Closest(Position(), launcherStates->OverKillLength(), this))
            next->OnDamageHit(record);
    }
    // A hit without damage names no killer, and then OnDead shows no death effect on its account.
    Framework::EntityLogic* killer = D != 0.0f && record.fireEntityId >= 1 ? attacker : nullptr;
    // In a crowd above the limit the hit effects are left out.
    if (D != 0.0f && EnemyRegistry::Instance().Count() <= kHitEffectMaxEnemies) ShowHitEffect(P);
    const BaseRoleEntity* hero = Hero();
    if (row && !row->HittedSound().empty() && Game::Sound && hero)
        SoundManager::PlaySound(*Game::Sound, row->HittedSound().front(), hero->transform()->position());
    if (boss && Game::Event) Game::Event->FireNow(this, BossHpChangeEventArgs::Create(enemyData_->m_EntityId));
    const bool dead = enemyData_->CurrentHp() <= 0.0f;
    if (dead) BeforeDead(killer);
    // BeHeroKilled and CreditKill read the skill group of the latest hit. It has to be stored
    // before Dead below, and 0 earns the hero no credit.
    lastDamageSkillId = record.skillGroupId;

    // The config is kept in the record, so further passes of the same record need no second
    // lookup.
    if (!record.hittedConfig && Game::Configs)
        record.hittedConfig = Game::Configs->GetScriptableConfig<SAConfig_Hitted>(record.HittedConfigId);
    const SAConfig_Hitted* const hitted = record.hittedConfig;
    if (hitted && mine && launcher && resistance * hitted->beatTime > 0.0f) {
        float length = 0.0f;
        const Engine::Vector3 dir = FlatDir(Position() - launcher->transform()->position(), &length);
        const float tableResistance = row ? row->RepelResistance() : 0.0f;
        mine->BeginBeatHeightFor(resistance * hitted->beatTime, dir,
                                 RandomUtil::Random(0.7f, 1.3f) * hitted->beatLength * tableResistance,
                                 RandomUtil::Random(0.7f, 1.3f) * hitted->beatheigh * tableResistance, dead);
    }
    if (record.Repel && mine) {
        float length = 0.0f;
        // The push goes away from the hero, while the throw above goes away from the launcher.
        // Without a hero the direction is zero.
        const Engine::Vector3 dir = hero ? FlatDir(Position() - hero->transform()->position(), &length)
                                         : Engine::Vector3::zero();
        mine->BeginBeatbackFrom(killer, resistance * record.Repel->repelMoveTime, dir,
                                resistance * record.Repel->repelMoveSpeed, record.HittedConfigId, dead);
    }
    // If the throw just begun keeps the dead enemy in its beat-back, Dead is not called here; the
    // test at the top of this method turns further hits away meanwhile.
    if (dead && !(mine && mine->InDeadBeatBack())) {
        Dead(killer, true);
        return;
    }
    if (dead) return;
    // A hit state that is already running is restarted in place instead of being entered a second
    // time.
    if (auto* running = ReenterableState<BaseRoleHittedState>()) {
        running->Restart(record.HittedConfigId, hitted);
        return;
    }
    BaseRoleHittedState* state = nullptr;
    if (EnterState<BaseRoleHittedState>(state, false, false)) {
        // The state's data is filled in before Enter(true) runs, so that the state finds the
        // config id of this hit. The data comes from the reference pool and is fetched only if the
        // state has none.
        if (!state->Data) {
            state->Data = Framework::ReferencePool::Acquire<HittedStateData>();
            state->Data->Config = hitted;
        }
        state->Data->HittedConfigId = record.HittedConfigId;
        state->Enter(true);
    }
}

void EnemyEntity::ShowHitEffect(Engine::Vector3 position) {
    const int effectId = IsBoss() ? kBossHitEffect : kHitEffect;
    const auto* effects = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Effect>() : nullptr;
    // An effect id without a row is skipped quietly, so a missing table entry costs only the
    // picture.
    if (!effects || !effects->HasDataRow(effectId)) return;
    EntityExpand::ShowOwnerEffectEntity(effectId, nullptr, this, position, transform()->rotation(), 1.0f);
}

void EnemyEntity::OnChildDead(EnemyEntity* child) {
    std::erase(m_ChildEntityList, child);
    // The trigger fires when the last child is gone. Both death and release report a child, but
    // OnBeforeDead clears its father pointer, so OnRelease does not report the same child again.
    if (m_ChildEntityList.empty()) skillSlots_.Fire(SkillTrigger::OnLastChildDead, [this](int id) { BeginSkill(id); });
}

// May be called more than once: OnDead and OnRelease both do so, and the cleared group id makes
// the second call do nothing.
void EnemyEntity::LeaveGroup() {
    if (!enemyData_ || enemyData_->enemyGroupId == 0) return;
    transform()->SetParent(oldParent_, true);
    EnemyGroup::RemoveGroupChild(enemyData_->enemyGroupId, this);
    enemyData_->enemyGroupId = 0;
}

void EnemyEntity::OnSkillUseEnd(int skillId) {
    preSkillId = skillId;
    lastSkillEnd = true;
}

void EnemyEntity::OnBeforeDead(Framework::EntityLogic*) {
    ApplyVelocity(Engine::Vector3::zero());
    if (m_FatherEntity) m_FatherEntity->OnChildDead(this);
    m_FatherEntity = nullptr;
    // The running skill is ended before the death trigger fires; the other way round, this call
    // would end the skill the trigger had just begun.
    if (skillRunner_) skillRunner_->SkillUseEnd();
    skillSlots_.Fire(SkillTrigger::OnDeath, [this](int id) { BeginSkill(id); });
}

void EnemyEntity::OnDead(Framework::EntityLogic* attacker, bool drop) {
    if (attacker && enemyData_) {
        enemyData_->m_IsShowDeathEffect = true;
        enemyData_->m_NoDieEffect = false;
    }
    // This trigger must come before RemoveAllBuffs below, since a buff that reacts to the death
    // would be gone by then.
    if (IRoleStates* states = RoleStates()) states->TriggerStatusKind(StatusKind::SpreadEffectCondition, 1.0f);
    LeaveGroup();
    if (drop && IsBoss() && hooks.bossDropped) hooks.bossDropped(*this);
    else if (drop && !IsBoss()) OnDrop(attacker);
    // Counts each death that comes this way, with or without a drop or an attacker.
    if (hooks.countKill) hooks.countKill(TypeId());
    if (IRoleStates* states = RoleStates()) states->RemoveAllBuffs();
    if (skillRunner_) skillRunner_->SkillUseEnd();
    BaseRoleEntity::OnDead(attacker, drop);
}

void EnemyEntity::OnDrop(Framework::EntityLogic* attacker) {
    if (hooks.drop) hooks.drop(*this, enemyData_ && enemyData_->isDoubleDrop ? 2 : 1, attacker);
}

// Only wave enemies with a role row count, and kNoCreditTag anywhere among the row's tags takes
// the credit away. CreditKill reads the row unchecked, so this must have returned true first.
bool EnemyEntity::CreditedKill() const {
    if (!IsWaveEnemy() || !enemyData_->RoleTable()) return false;
    const auto& tags = enemyData_->RoleTable()->RoleTag();
    return std::find(tags.begin(), tags.end(), kNoCreditTag) == tags.end();
}

void EnemyEntity::CreditKill(bool boss) {
    const std::vector<int>& tags = enemyData_->RoleTable()->RoleTag();
    // A boss brought in by a father counts as a plain monster for the quests, though the hero's
    // states still get KillBoss. The id is tested besides the pointer because OnBeforeDead has
    // already cleared the pointer of a dead child.
    const bool countsBoss = boss && !m_FatherEntity && enemyData_->fatherEntityId == 0;
    if (hooks.questProgress) hooks.questProgress(countsBoss ? kQuestKillBoss : kQuestKillMonster, 1, {});
    if (BaseRoleEntity* hero = Hero(); hero && hero->RoleStates())
        hero->RoleStates()->TriggerStatusKind(boss ? StatusKind::KillBoss : StatusKind::KillMonster, 0.0f);
    if (hooks.questProgress) {
        hooks.questProgress(kQuestKillByTag, 1, {tags.empty() ? 0 : tags.front()});
        hooks.questProgress(kQuestKillBySkill, 1, {lastDamageSkillId});
    }
    if (hooks.killEnemy) hooks.killEnemy(*this);
}

void EnemyEntity::BeHeroKilled() {
    if (CreditedKill() && lastDamageSkillId != 0) CreditKill(IsBoss());
}

void EnemyEntity::BeSelfKilled() {
    // A boss is credited even if no hit left a skill group behind; ordinary enemies get nothing on
    // this path.
    if (IsBoss() && CreditedKill()) CreditKill(true);
}

void EnemyEntity::OnLeaveScreenFar() {
    if (!enemyData_ || enemyData_->entityType() != EntityType::Enemy) return;
    const DataTable_RoleSpawn* spawn = enemyData_->m_RoleSpwanTable;
    // A wave enemy is left where it is unless its spawn row has DieFar set; enemies outside a wave
    // go on to the tests below.
    if (IsWaveEnemy() && !(spawn && spawn->DieFar())) return;
    // Group spawns, enemies past their life time and fleeing ones take the base class's way; the
    // rest are put back near the hero.
    if ((spawn && spawn->AIType() == EnemyAIType::Group) || LiveTimeOver() ||
        move_.aiType == EnemyAIType::StageEndEscape) {
        BaseRoleEntity::OnLeaveScreenFar();
        return;
    }
    WrapRound();
}

// Clamps the enemy to a box round the hero and mirrors that point through the hero, so it comes
// back on the opposite side. With the hero at x = 10 and a half width of 8, an enemy at x = 20 is
// clamped to 18 and lands at 2 * 10 - 18 = 2. Height is kept.
void EnemyEntity::WrapRound() {
    BaseEntity* hero = BattleHero::Get();
    if (!hero) return;
    const bool farCamera = hooks.cameraDistance && hooks.cameraDistance() > 95.0f;
    const float halfX = farCamera ? 9.5f : 8.0f, halfZ = farCamera ? 18.5f : 14.5f;
    const Engine::Vector3 c = hero->transform()->position();
    const Engine::Vector3 p = Position();
    const Engine::Vector3 nearest{std::clamp(p.x, c.x - halfX, c.x + halfX), p.y,
                                  std::clamp(p.z, c.z - halfZ, c.z + halfZ)};
    SetPos({2.0f * c.x - nearest.x, p.y, 2.0f * c.z - nearest.z});
    // The jump happens outside the movement step, so the registry is told at once and searches do
    // not use the old place.
    EnemyRegistry::Instance().Move(this, Position());
}

void EnemyEntity::OnRelease() {
    LeaveGroup();
    skillSlots_.Clear();
    choosesSkills_ = false;
    EnemyRegistry::Instance().Remove(this);
    if (IsWaveEnemy() && hooks.waveEnemyReleased) hooks.waveEnemyReleased(*this);
    if (m_FatherEntity) m_FatherEntity->OnChildDead(this);
    // The children may outlive this enemy; with their pointers cleared they do not report their
    // deaths to an object already reused.
    for (EnemyEntity* child : m_ChildEntityList) child->m_FatherEntity = nullptr;
    m_ChildEntityList.clear();
    m_FatherEntity = nullptr;
    if (IsWaveEnemy()) ApplyVelocity(Engine::Vector3::zero());
    if (skillRunner_) skillRunner_->SkillUseEnd();
    if (IRoleStates* states = RoleStates()) states->RemoveAllBuffs();
    move_ = EnemyMoveState();
    lastDamageSkillId = 0;
    // The base release comes last, after the steps above have read the record and the states.
    BaseRoleEntity::OnRelease();
}

} // namespace Kestrune
