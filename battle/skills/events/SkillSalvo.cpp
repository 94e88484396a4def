// The salvo of a fire-bullet result: the bullets one after another, their aims, spawn points and records.
#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/component/WeaponStats.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/events/FireModes.h"
#include "battle/skills/events/SkillNames.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/AnimationAction.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/math/Quaternion.h"

namespace Kestrune {

using namespace FireModes;

// State of one salvo, held by its timer callbacks, so that two salvos of the same event keep their
// own targets and spawn line.
struct EntitySkillEvent::Salvo {
    int bulletNum = 0;
    float interval = 0.0f;
    std::vector<float> angles;
    // Entity id of bullet 0, handed to the later bullets as their group id; -1 until bullet 0 is
    // prepared.
    int groupId = -1;
    Engine::Vector3 spawnPos{};
    // Ids of enemies already aimed at; the enemy searches are given this list, and it grows with
    // each target found.
    std::vector<int> ignores;
    // Set by the first bullet that ShowBullet accepts, which need not be bullet 0. EndSalvo uses
    // it to tell a salvo that shot from one that did not.
    bool started = false;
    std::vector<Engine::Vector3> line;
};

// Fires bullet 0 before it returns; the others follow through the owner's timers, each one
// scheduling the next. The end shows in isSkillFireing and EventOnFireEnd, not in a result.
void EntitySkillEvent::FireAGroupToAngle(int bulletNum, float bulletCD, int fireEffectId, std::vector<float> fireAngles) {
    if (bulletNum <= 0) {
        // A salvo of no bullets still ends the firing state, or the time trigger would never count again.
        if (m_OwnerSkillGroup->m_SkillMgr == nullptr ||
            m_OwnerSkillGroup->m_SkillMgr->IsOverlayGroupFireEnd(m_OwnerSkillGroup->m_GroupType))
            isSkillFireing = false;
        return;
    }
    auto salvo = std::make_shared<Salvo>();
    salvo->bulletNum = bulletNum;
    salvo->interval = bulletCD;
    salvo->angles = std::move(fireAngles);
    salvo->spawnPos = PositionOf(m_OwnerEntity);
    salvo->line.resize(static_cast<size_t>(bulletNum));
    m_OwnerSkill->PlayFireEffect(fireEffectId);
    HandleSalvoBullet(salvo, 0);
}

// Handles one index of the salvo: aim and spawn point from CheckFireGroupData, then the shot, then
// the timer for the next index. An index without a target is skipped but still uses its turn, so 5
// bullets with 2 targets missing give at most 3 shots in the same overall time.
void EntitySkillEvent::HandleSalvoBullet(const std::shared_ptr<Salvo>& salvo, int index) {
    if (!m_isAlive) return;
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    if (CheckFireGroupData(*salvo, index, salvo->angles)) {
        // An edited fire position wins over the point that the fire mode has just chosen.
        if (HasFirePos()) salvo->spawnPos = editFirePos;
        if (!m_EventEffectOver) {
            if (m_OwnerSkill->m_IsOwnWeapon) fireEventAngle += m_OwnerSkill->GetFireOffsetAngle();
            SkillBulletShot shot;
            shot.entityId = EntityExpand::GenerateSerialId();
            shot.bulletId = fireBulletId;
            shot.skillEvent = this;
            shot.eventAlive = fireToken;
            shot.position = salvo->spawnPos;
            shot.fireAngle = fireEventAngle;
            shot.groupId = index == 0 ? shot.entityId : salvo->groupId;
            if (index == 0) salvo->groupId = shot.entityId;
            shot.target = FireTarget();
            shot.scaleRadio = areaRadio;
            if (auto it = group.BulletUpdateEvent.find(fireBulletId); it != group.BulletUpdateEvent.end()) {
                shot.lifeEventCD = it->second;
                const RoleStates* states = RoleStates::Of(m_OwnerEntity);
                if (states && group.m_Data)
                    shot.buffAddGroupCount = static_cast<int>(states->GetWeaponBuffNumber(group.m_GroupSerId, 4, *group.m_Data));
            }
            if (auto it = group.BulletLifeTimeEvent.find(fireBulletId); it != group.BulletLifeTimeEvent.end())
                shot.lifeEventTime = it->second;
            const std::optional<float> alive = SkillServices::firing ? SkillServices::firing->ShowBullet(shot) : std::nullopt;
            // The second m_isAlive check covers an event that ends during ShowBullet: nothing is
            // counted or announced then, and the check after this block keeps it from scheduling
            // another bullet.
            if (alive && m_isAlive) {
                skillLifeTime = *alive;
                m_OwnerSkill->bulletRecycleCount += 1;
                WeaponStats::Shot(group);
                if (!salvo->started) {
                    salvo->started = true;
                    group.EventOnFireStart(m_EventId, fireEventAngle);
                }
                const auto* row = BattleRow<DataTable_Bullet>(fireBulletId);
                if (row && row->FireSoundId() > 0 && SkillServices::playSound)
                    if (auto sound = SkillServices::playSound(row->FireSoundId(), salvo->spawnPos)) soundid = sound;
            }
        }
    }
    if (!m_isAlive) return;
    const int next = index + 1;
    if (next >= salvo->bulletNum) {
        EndSalvo(*salvo);
        return;
    }
    // Each wait is the interval times the coefficient to the power of the next index: with 0.2 and
    // 0.5, bullet 1 comes 0.1 after bullet 0 and bullet 2 another 0.05 later. A coefficient of 1
    // keeps the waits equal.
    const float delay = salvo->interval > 0.0f
                            ? salvo->interval * std::pow(group.launchIntervalCoefficient, static_cast<float>(next))
                            : 0.0f;
    // The callback owns the salvo but only watches fireToken: if the event is gone when the timer
    // fires, the expired token stops it before it touches this.
    auto fire = [this, salvo, next, token = std::weak_ptr<bool>(fireToken)](const SPTime::SPTimerArgs&) {
        if (!token.expired()) HandleSalvoBullet(salvo, next);
    };
    // Without an owner there is no timer, so the rest of the salvo runs at once by recursion.
    if (m_OwnerEntity) m_OwnerEntity->timerMgr.Acquire(delay, fire);
    else fire({});
}

// Closes the salvo after its last index. EventOnFireEnd also runs for a salvo in which no bullet
// was shot, while the fire animation is stopped only if one was.
void EntitySkillEvent::EndSalvo(const Salvo& salvo) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    SkillExtension* mgr = group.m_SkillMgr;
    // The overlay count drops before IsOverlayGroupFireEnd is asked below, so that question is put
    // with this salvo already taken off.
    if (salvo.started && SkillScript::SameName(triggerEvent, SkillTrigger::TriggerByTime) && mgr)
        mgr->UpdateOverlayGroupFireCount(group.m_GroupType, -1);
    // A sprint weapon is only hidden here; isSkillFireing stays true, and ResetFireEventState
    // later shows the weapon again and deals with the flag.
    if (salvo.started && m_OwnerSkill->IsOwnerSprintWeapon()) m_OwnerSkill->SetOwnerWeaponVisible(false);
    else if (!mgr || mgr->IsOverlayGroupFireEnd(group.m_GroupType)) isSkillFireing = false;
    group.EventOnFireEnd(m_EventId);
    if (!salvo.started) return;
    if (auto it = group.FireAnimAction.find(m_EventId); it != group.FireAnimAction.end()) it->second->StopFireAction();
}

// Sets fireEventAngle, fireEnemyTargetId and salvo.spawnPos for one bullet; the angle comes first
// because the fire point depends on it. False means there is nothing to aim at or spawn from, and
// the caller skips this bullet.
bool EntitySkillEvent::CheckFireGroupData(Salvo& salvo, int index, const std::vector<float>& fireAngles) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    SkillExtension* mgr = group.m_SkillMgr;
    const int serId = group.m_GroupSerId;
    Engine::Vector3 spawnPoint = m_OwnerSkill->m_IsOwnWeapon ? m_OwnerSkill->GetWeaponPos() : PositionOf(m_OwnerEntity);
    auto randomTarget = [&]() -> bool {
        BaseRoleEntity* target = nullptr;
        if (IsPreviewRole()) {
            target = PreviewEnemy(static_cast<size_t>(index));
        } else if (SkillServices::randomEnemy) {
            target = SkillServices::randomEnemy({m_OwnerEntity, spawnPoint, &salvo.ignores, fireAreaType, fireAreaMin, fireAreaMax});
        }
        if (!target) return false;
        fireEnemyTargetId = EntityIdOf(target);
        salvo.ignores.push_back(fireEnemyTargetId);
        fireEventAngle = AimTools::GetAngleByVec3(PositionOf(target) - spawnPoint);
        return true;
    };
    const int mode = fireEventType;
    if (index == 0) {
        if (mode == FireToNearest || mode == FireToNearestSingle || mode == FireGroupToNearest) {
            if (mgr) mgr->SkillOverlayFireAngle(serId, fireEventAngle);
            UpdateFireAction();
            if (fireEnemyTargetId != 0) salvo.ignores.push_back(fireEnemyTargetId);
        } else if (IsRandomEnemyMode(mode)) {
            if (!randomTarget()) return false;
            UpdateFireAction();
        } else {
            // The animation turns to the aim as it stands before the spread: with aim 90 and
            // angles 75, 90, 105 it faces 90 while bullet 0 flies at 75.
            UpdateFireAction();
            if (!fireAngles.empty()) fireEventAngle = fireAngles[0];
        }
    } else if (mode == FireToNearestSingle) {
        BaseRoleEntity* target = nullptr;
        if (IsPreviewRole()) {
            target = PreviewEnemy(static_cast<size_t>(index));
        } else if (SkillServices::closestEnemy) {
            target = SkillServices::closestEnemy({m_OwnerEntity, spawnPoint, &salvo.ignores, fireAreaType, fireAreaMin, fireAreaMax});
        }
        // This case needs no target: it returns before GetFirePoint, so the bullet starts at the
        // bare weapon or owner position.
        if (mgr && mgr->IsInOverlayFireGroup(serId) && mgr->SkillOverlayListAngle(group.m_GroupType) <= 0) {
            mgr->SkillOverlayFireAngle(serId, fireEventAngle);
            salvo.spawnPos = spawnPoint;
            return true;
        }
        if (!target) return false;
        fireEnemyTargetId = EntityIdOf(target);
        salvo.ignores.push_back(fireEnemyTargetId);
        fireEventAngle = AimTools::GetAngleByVec3(PositionOf(target) - spawnPoint);
    } else if (IsRandomEnemyMode(mode)) {
        if (!randomTarget()) return false;
    } else if (mode != FireToNearest && mode != FireGroupToNearest && !fireAngles.empty()) {
        // Angles are reused in turn: with 3 angles, bullet 3 takes angle 0 again.
        fireEventAngle = fireAngles[static_cast<size_t>(index) % fireAngles.size()];
    }
    spawnPoint = m_OwnerSkill->GetFirePoint(spawnPoint, fireEventAngle);
    switch (mode) {
    case FireToSitu: spawnPoint = PositionOf(m_OwnerEntity); break;
    case FireToSituRandPos:
        if (BaseRoleEntity* target = FireTarget()) spawnPoint = PositionOf(target);
        break;
    case FireToRandInRegion:
        if (SkillServices::randomScreenPoint && !randSpawnRegionSeed.empty())
            spawnPoint = SkillServices::randomScreenPoint(randSpawnRegionSeed[0]);
        break;
    case FireGroupToNearest:
    case FireGroupToMoveAngle:
    case FireGroupToWorld: {
        const int n = salvo.bulletNum;
        if (index == 0) {
            const Engine::Vector3 d = AimTools::GetVec3ByAngle(fireEventAngle + 90.0f);
            const float g = bulletSpawnPosGap;
            // Centres the line on the fire point: 3 bullets with gap 1 sit at -1, 0, 1 and 4
            // bullets at -1.5, -0.5, 0.5, 1.5. It is laid out once, so an owner who moves during
            // the salvo does not bend it.
            const float half = n % 2 == 1 ? static_cast<float>(n / 2) : static_cast<float>(n) / 2.0f - 0.5f;
            const Engine::Vector3 start = spawnPoint - d * (half * g);
            for (int i = 0; i < n; ++i) salvo.line[static_cast<size_t>(i)] = start + d * (static_cast<float>(i) * g);
        }
        spawnPoint = salvo.line[static_cast<size_t>(index % n)];
        break;
    }
    case FireToRandInEntityRegion: {
        const int kind = SkillScript::Integer(FieldAt(fireBulletParam, 2));
        // Kind 0 is a disc and 1 a box; another value keeps the plain fire point.
        if (kind != 0 && kind != 1) break;
        const int rowId = SkillScript::Integer(FieldAt(fireBulletParam, 3));
        std::vector<SkillBullet*> candidates;
        for (SkillBullet* bullet : group.m_RunningBullets)
            if (bullet->BulletRowId() == rowId) candidates.push_back(bullet);
        if (candidates.empty()) return false;
        SkillBullet* chosen = candidates[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(candidates.size())))];
        const Engine::Vector3 range = chosen->DamageRange();
        Engine::Vector3 offset{};
        if (kind == 0) {
            // range.x counts as a diameter: a range of 6 gives offsets of up to 3.
            const float r = RandomUtil::Random(0.0f, range.x);
            offset = AimTools::RotationVector3(Engine::Vector3{r / 2.0f, 0.0f, 0.0f}, RandomUtil::Random(0.0f, 360.0f));
        } else {
            const Engine::Vector3 local{RandomUtil::Random(-range.x / 2.0f, range.x / 2.0f), 0.0f,
                                        RandomUtil::Random(-range.z / 2.0f, range.z / 2.0f)};
            offset = Engine::Quaternion::Euler(0.0f, 90.0f - chosen->FireAngle(), 0.0f) * local;
        }
        const Engine::Vector3 at = chosen->BulletPosition();
        // Only x and z come from the chosen bullet; the height is that of the offset.
        spawnPoint = Engine::Vector3{at.x + offset.x, offset.y, at.z + offset.z};
        break;
    }
    default: break;
    }
    salvo.spawnPos = spawnPoint;
    return true;
}

void EntitySkillEvent::UpdateFireAction() {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    auto it = group.FireAnimAction.find(m_EventId);
    if (it == group.FireAnimAction.end()) return;
    const std::shared_ptr<AnimationAction>& action = it->second;
    SkillExtension* mgr = group.m_SkillMgr;
    // A running action keeps the animator only with a higher priority; at equal priority the new
    // one takes over.
    if (mgr && mgr->EntityAnimAction && mgr->EntityAnimAction->IsActionRunning() &&
        action->Priority() < mgr->EntityAnimAction->Priority())
        return;
    if (!m_OwnerSkill->IsOwnerSecWeapon())
        if (BaseRoleData* data = m_OwnerEntity ? m_OwnerEntity->RoleData() : nullptr) data->TargetFaceAngle = fireEventAngle;
    action->PlayFireAction(fireEventAngle);
    if (mgr) mgr->EntityAnimAction = action;
}

void EntitySkillEvent::ResetOverlayState() {
    isSkillFireing = false;
    if (soundid && SkillServices::stopSound) SkillServices::stopSound(*soundid);
    soundid.reset();
}

// Counterpart of the sprint-weapon branch in EndSalvo; it does nothing for other weapons or when
// isSkillFireing is already false.
void EntitySkillEvent::ResetFireEventState() {
    if (!m_OwnerSkill->IsOwnerSprintWeapon() || !isSkillFireing) return;
    m_OwnerSkill->SetOwnerWeaponVisible(true);
    SkillExtension* mgr = m_OwnerSkillGroup->m_SkillMgr;
    if (!mgr || mgr->IsOverlayGroupFireEnd(m_OwnerSkillGroup->m_GroupType)) isSkillFireing = false;
}

// Evens out orbiting bullets: one with too wide a gap to the next gets a positive acceleration,
// one with too narrow a gap a negative one. The last bullet in angle order gets no new value here.
void EntitySkillEvent::UpdateBulletGroup() {
    if (!m_OwnerSkillGroup->bulletAverageAngle || bulletGroup.size() < 2) return;
    std::stable_sort(bulletGroup.begin(), bulletGroup.end(),
                     [](const SkillBullet* a, const SkillBullet* b) { return a->OrbitAngle() < b->OrbitAngle(); });
    const float s = 360.0f / static_cast<float>(bulletGroup.size());
    for (size_t i = 0; i + 1 < bulletGroup.size(); ++i) {
        const float here = bulletGroup[i]->OrbitAngle();
        float there = bulletGroup[i + 1]->OrbitAngle();
        if (there < here) there += 360.0f;
        const float gap = there - here;
        // With 4 bullets the even gap is 90: a gap of 135 gives 0.5, one of 45 gives -0.25, and
        // one of 300 would give 2.33 but is held at 2.
        bulletGroup[i]->SetOrbitAngleAcc(gap >= s ? std::min((gap - s) / s, 2.0f) : (gap - s) / (2.0f * s));
    }
}

} // namespace Kestrune
