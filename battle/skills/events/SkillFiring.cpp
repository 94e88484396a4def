// The fire-bullet result of a skill event: aiming, salvos, the bullets of a salvo and their spawn points.
#include <algorithm>
#include <cmath>

#include "app/utility/AimTools.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/component/WeaponStats.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/events/SkillNames.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/AnimationAction.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

enum FireMode {
    FireToWorldAverage = 1, FireToWorldWithAngles, FireToMoveAverage, FireToMoveWithAngles, FireToNearest,
    FireToNearestSingle, FireToSitu, FireToRandAngle, FireToRandEnemy, FireToSituRandPos, FireToWithTriggerFire,
    FireToRandInRegion, FireGroupToNearest, FireGroupToMoveAngle, FireGroupToWorld, FireToRotateWithAngles,
    FireLineHeroWithAngles, FireGroupToRandAngle, FireToRandInEntityRegion, FireSectorToNearest
};

constexpr float kSecWeaponSearchAdd = 15.0f;
constexpr int kPropertySearchArea = 26;

const std::string& FieldAt(const std::vector<std::string>& fields, size_t i) {
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
}

Engine::Vector3 PositionOf(const BaseEntity* entity) {
    return entity && entity->CachedTransform() ? entity->CachedTransform()->position() : Engine::Vector3{};
}

float FacingAngle(const BaseRoleEntity* owner) {
    Engine::Vector3 forward{};
    if (owner && owner->CachedTransform()) forward = owner->CachedTransform()->forward();
    forward = forward.magnitude() <= 1e-5f ? Engine::Vector3{} : forward.normalized();
    return AimTools::GetAngleByVec3(forward);
}

int EntityIdOf(const BaseEntity* entity) {
    return entity && entity->EntityData() ? entity->EntityData()->EntityId() : 0;
}

bool IsNearestMode(int mode) {
    return mode == FireToNearest || mode == FireToNearestSingle || mode == FireGroupToNearest ||
           mode == FireSectorToNearest;
}

bool IsRandomEnemyMode(int mode) { return mode == FireToRandEnemy || mode == FireToSituRandPos; }

void DataError(int eventId, int mode) {
    Engine::Log::Error("skill event " + std::to_string(eventId) + ": fire mode " + std::to_string(mode) +
                       " lacks a field it reads");
}

} // namespace

struct EntitySkillEvent::Salvo {
    int bulletNum = 0;
    float interval = 0.0f;
    std::vector<float> angles;
    int groupId = -1;
    Engine::Vector3 spawnPos{};
    std::vector<int> ignores;
    bool started = false;
    std::vector<Engine::Vector3> line;
};

bool EntitySkillEvent::IsPreviewRole() const {
    const BaseRoleData* data = m_OwnerEntity ? m_OwnerEntity->RoleData() : nullptr;
    const SkillExtension* mgr = m_OwnerSkillGroup->m_SkillMgr;
    return data && data->entityType() == EntityType::ShowRole && mgr && !mgr->m_ShowSkillEnemy.empty();
}

EnemyEntity* EntitySkillEvent::PreviewEnemy(size_t index) const {
    const auto& enemies = m_OwnerSkillGroup->m_SkillMgr->m_ShowSkillEnemy;
    return enemies[index % enemies.size()];
}

EnemyEntity* EntitySkillEvent::FireTarget() const {
    if (fireEnemyTargetId == 0) return nullptr;
    if (IsPreviewRole())
        for (EnemyEntity* enemy : m_OwnerSkillGroup->m_SkillMgr->m_ShowSkillEnemy)
            if (EntityIdOf(enemy) == fireEnemyTargetId) return enemy;
    return SkillServices::findEnemy ? SkillServices::findEnemy(fireEnemyTargetId) : nullptr;
}

void EntitySkillEvent::StartSkillFireEvent(const std::vector<std::string>& param) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    fireBulletParam = param;
    if (auto it = group.ReplaceFireEvent.find(m_EventId); it != group.ReplaceFireEvent.end()) {
        fireBulletParam.clear();
        const std::string& text = it->second;
        for (size_t start = 0;;) {
            const size_t end = text.find('_', start);
            fireBulletParam.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        if (fireBulletParam.size() > 2) std::replace(fireBulletParam[2].begin(), fireBulletParam[2].end(), '*', '_');
    }
    fireBulletId = SkillScript::Integer(FieldAt(fireBulletParam, 0));
    if (auto it = group.BulletIdChange.find(fireBulletId); it != group.BulletIdChange.end()) fireBulletId = it->second;
    if (group.m_SkillMgr)
        if (const int overlay = group.m_SkillMgr->SkillOverlayBulletId(group.m_GroupSerId); overlay > 0)
            fireBulletId = overlay;
    if (const auto* row = BattleRow<DataTable_Bullet>(fireBulletId)) {
        const int type = row->BulletPropertyType();
        if (group.GetRunningBulletCount(type, nullptr) >= group.GetBulletAddData(type).aliveCountMax) return;
    }
    skillFireAngle = skillDelay = fireEndFixAngle = 0.0f;
    skillCount = 1;
    if (auto it = group.SkillAgainCount.find(m_EventId); it != group.SkillAgainCount.end()) {
        skillCount = 1 + it->second;
        skillDelay = group.SkillAgainDelay[m_EventId];
        skillFireAngle = group.SkillAgainFireAngle[m_EventId];
    }
    if (auto it = group.SkillAddFireAngle.find(m_EventId); it != group.SkillAddFireAngle.end())
        fireEndFixAngle = it->second;
    DoFireBulletEvent(std::nullopt);
}

void EntitySkillEvent::DoFireBulletEvent(std::optional<float> fixAngle) {
    if (!m_isAlive) return;
    if (fixAngle) fireEndFixAngle = *fixAngle;
    if (skillCount <= 0 || m_EventEffectOver) return;
    SkillExtension* mgr = m_OwnerSkillGroup->m_SkillMgr;
    if ((!mgr || mgr->SkillOverlayCanFire(m_OwnerSkillGroup->m_GroupSerId)) && CanFireBullet()) {
        if (!isSkillFireing) {
            triggerTimeCD = 0.0f;
            isSkillFireing = true;
        }
        FireBulletEvent();
    }
    skillCount -= 1;
    if (skillCount <= 0) return;
    auto again = [this, token = std::weak_ptr<bool>(fireToken)](const SPTime::SPTimerArgs&) {
        if (!token.expired()) DoFireBulletEvent(skillFireAngle);
    };
    if (m_OwnerEntity) m_OwnerEntity->timerMgr.Acquire(skillDelay, again);
    else again({});
}

void EntitySkillEvent::ReadSearchRing(const std::vector<float>& angles) {
    if (angles.size() >= 2) {
        fireAreaMin = angles[0];
        fireAreaMax = angles[1];
    } else if (angles.size() == 1) {
        fireAreaMax = angles[0];
    }
    if (fireBulletParam.size() > 3) fireAreaType = SkillScript::Integer(fireBulletParam[3]);
}

bool EntitySkillEvent::CanFireBullet() {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    SkillExtension* mgr = group.m_SkillMgr;
    const int serId = group.m_GroupSerId;
    RoleStates* states = RoleStates::Of(m_OwnerEntity);
    if (effectBySkillRoll && m_OwnerSkill->m_IsOwnWeapon && states && states->IsHaveStatus(StatesEnum::SkillRoll))
        return false;
    fireEventType = SkillScript::Integer(FieldAt(fireBulletParam, 1));
    const std::vector<float> a =
        fireBulletParam.size() >= 3 ? SkillScript::FloatList(fireBulletParam[2]) : std::vector<float>{};
    Engine::Vector3 origin = PositionOf(m_OwnerEntity);
    if (fireEventType < FireToWorldAverage || fireEventType > FireSectorToNearest) return false;
    const bool needsTwo = fireEventType == FireToWorldAverage || fireEventType == FireToMoveAverage ||
                          fireEventType == FireToWithTriggerFire;
    const bool needsOne = fireEventType != FireToSitu && fireEventType != FireToRandAngle;
    if ((needsTwo && a.size() < 2) || (needsOne && fireBulletParam.size() < 3)) {
        DataError(m_EventId, fireEventType);
        return false;
    }
    auto volleyStep = [&] {
        if (mgr && !mgr->IsInOverlayFireGroup(serId)) mgr->SkillOverlayFireCDDelay(serId);
        return true;
    };
    auto searchRing = [&] {
        ReadSearchRing(a);
        float bonus = states ? states->GetRolePropertyValuesAll(kPropertySearchArea) : 0.0f;
        if (states && group.m_Data) bonus += states->GetWeaponBuffNumber(serId, 8, *group.m_Data);
        fireAreaMax *= 1.0f + bonus / 100.0f;
    };
    auto search = [&](const auto& finder) -> EnemyEntity* {
        if (IsPreviewRole()) return PreviewEnemy(0);
        const SkillEnemySearch query{m_OwnerEntity, origin, nullptr, fireAreaType, fireAreaMin, fireAreaMax};
        return finder ? finder(query) : nullptr;
    };
    switch (fireEventType) {
    case FireToWorldAverage:
        fireEventAngle = (a[0] + a[1]) * 0.5f;
        return true;
    case FireToWorldWithAngles:
    case FireGroupToWorld:
        fireEventAngle = a.empty() ? 0.0f : a[0];
        return volleyStep();
    case FireToNearest:
    case FireToNearestSingle:
    case FireGroupToNearest:
    case FireSectorToNearest: {
        searchRing();
        if (m_OwnerSkill->IsOwnerSecWeapon()) {
            fireAreaMax += kSecWeaponSearchAdd;
            origin = m_OwnerSkill->GetFireTransPosition();
        }
        EnemyEntity* target = search(SkillServices::closestEnemy);
        fireEnemyTargetId = EntityIdOf(target);
        if (!mgr || !mgr->IsInOverlayFireGroup(serId) || mgr->SkillOverlayListAngle(group.m_GroupType) > 0) {
            if (!target) return false;
            fireEventAngle = AimTools::GetAngleByVec3(PositionOf(target) - origin);
            if (mgr) mgr->SkillOverlayFireCDDelay(serId);
        }
        if (mgr) mgr->SkillOverlayFireAngle(serId, fireEventAngle);
        return true;
    }
    case FireToRandEnemy:
    case FireToSituRandPos: {
        searchRing();
        if (m_OwnerSkill->m_IsOwnWeapon) origin = m_OwnerSkill->GetFireTransPosition();
        EnemyEntity* target = search(SkillServices::randomEnemy);
        fireEnemyTargetId = EntityIdOf(target);
        if (!target) return false;
        fireEventAngle = AimTools::GetAngleByVec3(PositionOf(target) - origin);
        return true;
    }
    case FireLineHeroWithAngles:
        fireEventAngle = FacingAngle(m_OwnerEntity);
        if (!m_OwnerSkill->IsOwnerMainWeapon())
            fireEventAngle = AimTools::GetAngleByVec3(m_OwnerSkill->GetWeaponPos() - PositionOf(m_OwnerEntity));
        return true;
    default:
        fireEventAngle = FacingAngle(m_OwnerEntity);
        return volleyStep();
    }
}

void EntitySkillEvent::FireBulletEvent() {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    const auto* row = BattleRow<DataTable_Bullet>(fireBulletId);
    if (!row) {
        Engine::Log::Error("skill event " + std::to_string(m_EventId) + ": no bullet " + std::to_string(fireBulletId));
        FireAGroupToAngle(0, 0.0f, 0, {});
        return;
    }
    RoleStates* states = RoleStates::Of(m_OwnerEntity);
    SkillExtension* mgr = group.m_SkillMgr;
    const std::vector<int>& rejection = row->BulletRejectionValue();
    int n = group.GetBulletAddData(row->BulletPropertyType()).bulletCount +
            static_cast<int>(group.GetWeaponPropData(SkillPropType::BulletNumber,
                                                     static_cast<float>(row->BulletNumber()), &rejection));
    if (group.m_GroupSerId >= 0 && states && group.m_Data)
        n += static_cast<int>(states->GetWeaponBuffNumber(group.m_GroupSerId, 1, *group.m_Data));
    if (mgr) n += mgr->SkillOverlayBCountAdd(group.m_GroupSerId);
    if (row->BulletPropertyType() == 5) n += buffAddGroupCount;
    const float interval = group.GetWeaponPropData(SkillPropType::BulletGroupCD, row->LaunchInterval(), &rejection);

    float b = FacingAngle(m_OwnerEntity);
    if (IsPreviewRole()) b = AimTools::GetAngleByVec3(PositionOf(PreviewEnemy(0)) - PositionOf(m_OwnerEntity));
    if (editFireAngle >= 0.0f) b = editFireAngle;
    const std::vector<float> a =
        fireBulletParam.size() >= 3 ? SkillScript::FloatList(fireBulletParam[2]) : std::vector<float>{};
    auto first = [&a] { return a.empty() ? 0.0f : a[0]; };
    auto spread = [n](float from, float to) { return AimTools::GetAngleAverage(from, to, std::max(n, 0)); };
    std::vector<float> angles;
    bool missing = false;
    switch (fireEventType) {
    case FireToWorldAverage: angles = spread(a[0], a[1]); break;
    case FireToWorldWithAngles: angles = a; break;
    case FireToMoveAverage: angles = spread(b + a[0], b + a[1]); break;
    case FireToMoveWithAngles:
        for (float v : a) angles.push_back(b + v);
        break;
    case FireToSitu:
    case FireToRandInRegion: angles = {0.0f}; break;
    case FireToRandAngle:
        for (int i = 0; i < n; ++i) angles.push_back(RandomUtil::Random(0.0f, 360.0f));
        break;
    case FireToWithTriggerFire: {
        float base = b;
        if (auto it = group.m_FireAngles.find(triggerStartFireEventId); it != group.m_FireAngles.end()) base = it->second;
        angles = spread(base + a[0], base + a[1]);
        break;
    }
    case FireGroupToMoveAngle: angles = {b + first()}; break;
    case FireGroupToWorld: angles = {first()}; break;
    case FireToRotateWithAngles:
        if (fireBulletParam.size() < 4) {
            missing = true;
            break;
        }
        for (float v : a) angles.push_back(v + fireCircleRotate);
        fireCircleRotate += SkillScript::Number(fireBulletParam[3]);
        break;
    case FireLineHeroWithAngles: {
        float line = b;
        if (!m_OwnerSkill->IsOwnerMainWeapon())
            line = AimTools::GetAngleByVec3(m_OwnerSkill->GetWeaponPos() - PositionOf(m_OwnerEntity));
        for (float v : a) angles.push_back(line + v);
        break;
    }
    case FireGroupToRandAngle: angles = {RandomUtil::Random(0.0f, 360.0f) + first()}; break;
    case FireSectorToNearest: {
        const auto s = SkillScript::FloatList(FieldAt(fireBulletParam, 4));
        if (s.size() < 2) {
            missing = true;
            break;
        }
        angles = spread(fireEventAngle + s[0], fireEventAngle + s[1]);
        break;
    }
    default: break;
    }
    if (fireEventType == FireToRandInEntityRegion && fireBulletParam.size() < 4) missing = true;
    if (missing) {
        DataError(m_EventId, fireEventType);
        FireAGroupToAngle(0, 0.0f, 0, {});
        return;
    }
    if (IsNearestMode(fireEventType) || IsRandomEnemyMode(fireEventType)) ReadSearchRing(a);
    if (fireEventType == FireGroupToNearest && fireBulletParam.size() > 4)
        bulletSpawnPosGap = SkillScript::Number(fireBulletParam[4]);
    if ((fireEventType == FireGroupToMoveAngle || fireEventType == FireGroupToWorld ||
         fireEventType == FireGroupToRandAngle) &&
        fireBulletParam.size() > 3)
        bulletSpawnPosGap = SkillScript::Number(fireBulletParam[3]);
    if (fireEventType == FireToRandInRegion) {
        randSpawnRegionSeed.clear();
        for (float v : a) randSpawnRegionSeed.push_back(static_cast<int>(v));
    }
    for (float& angle : angles) angle += fireEndFixAngle;
    if (states) fireAreaMax *= 1.0f + states->GetRolePropertyValuesAll(kPropertySearchArea) / 100.0f;
    FireAGroupToAngle(n, interval, row->FireEffectId(), std::move(angles));
}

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

void EntitySkillEvent::HandleSalvoBullet(const std::shared_ptr<Salvo>& salvo, int index) {
    if (!m_isAlive) return;
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    if (CheckFireGroupData(*salvo, index, salvo->angles)) {
        if (HasFirePos()) salvo->spawnPos = editFirePos;
        if (!m_EventEffectOver) {
            if (m_OwnerSkill->m_IsOwnWeapon) fireEventAngle += m_OwnerSkill->GetFireOffsetAngle();
            SkillBulletShot shot;
            shot.entityId = EntityExpand::GenerateSerialId();
            shot.bulletId = fireBulletId;
            shot.skillEvent = this;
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
    const float delay = salvo->interval > 0.0f
                            ? salvo->interval * std::pow(group.launchIntervalCoefficient, static_cast<float>(next))
                            : 0.0f;
    auto fire = [this, salvo, next, token = std::weak_ptr<bool>(fireToken)](const SPTime::SPTimerArgs&) {
        if (!token.expired()) HandleSalvoBullet(salvo, next);
    };
    if (m_OwnerEntity) m_OwnerEntity->timerMgr.Acquire(delay, fire);
    else fire({});
}

void EntitySkillEvent::EndSalvo(const Salvo& salvo) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    SkillExtension* mgr = group.m_SkillMgr;
    if (salvo.started && SkillScript::SameName(triggerEvent, SkillTrigger::TriggerByTime) && mgr)
        mgr->UpdateOverlayGroupFireCount(group.m_GroupType, -1);
    if (salvo.started && m_OwnerSkill->IsOwnerSprintWeapon()) m_OwnerSkill->SetOwnerWeaponVisible(false);
    else if (!mgr || mgr->IsOverlayGroupFireEnd(group.m_GroupType)) isSkillFireing = false;
    group.EventOnFireEnd(m_EventId);
    if (!salvo.started) return;
    if (auto it = group.FireAnimAction.find(m_EventId); it != group.FireAnimAction.end()) it->second->StopFireAction();
}

bool EntitySkillEvent::CheckFireGroupData(Salvo& salvo, int index, const std::vector<float>& fireAngles) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    SkillExtension* mgr = group.m_SkillMgr;
    const int serId = group.m_GroupSerId;
    Engine::Vector3 spawnPoint = m_OwnerSkill->m_IsOwnWeapon ? m_OwnerSkill->GetWeaponPos() : PositionOf(m_OwnerEntity);
    auto randomTarget = [&]() -> bool {
        EnemyEntity* target = nullptr;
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
            UpdateFireAction();
            if (!fireAngles.empty()) fireEventAngle = fireAngles[0];
        }
    } else if (mode == FireToNearestSingle) {
        EnemyEntity* target = nullptr;
        if (IsPreviewRole()) {
            target = PreviewEnemy(static_cast<size_t>(index));
        } else if (SkillServices::closestEnemy) {
            target = SkillServices::closestEnemy({m_OwnerEntity, spawnPoint, &salvo.ignores, fireAreaType, fireAreaMin, fireAreaMax});
        }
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
        fireEventAngle = fireAngles[static_cast<size_t>(index) % fireAngles.size()];
    }
    spawnPoint = m_OwnerSkill->GetFirePoint(spawnPoint, fireEventAngle);
    switch (mode) {
    case FireToSitu: spawnPoint = PositionOf(m_OwnerEntity); break;
    case FireToSituRandPos:
        if (EnemyEntity* target = FireTarget()) spawnPoint = PositionOf(target);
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
            const float half = n % 2 == 1 ? static_cast<float>(n / 2) : static_cast<float>(n) / 2.0f - 0.5f;
            const Engine::Vector3 start = spawnPoint - d * (half * g);
            for (int i = 0; i < n; ++i) salvo.line[static_cast<size_t>(i)] = start + d * (static_cast<float>(i) * g);
        }
        spawnPoint = salvo.line[static_cast<size_t>(index % n)];
        break;
    }
    case FireToRandInEntityRegion: {
        const int kind = SkillScript::Integer(FieldAt(fireBulletParam, 2));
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
            const float r = RandomUtil::Random(0.0f, range.x);
            offset = AimTools::RotationVector3(Engine::Vector3{r / 2.0f, 0.0f, 0.0f}, RandomUtil::Random(0.0f, 360.0f));
        } else {
            const Engine::Vector3 local{RandomUtil::Random(-range.x / 2.0f, range.x / 2.0f), 0.0f,
                                        RandomUtil::Random(-range.z / 2.0f, range.z / 2.0f)};
            offset = Engine::Quaternion::Euler(0.0f, 90.0f - chosen->FireAngle(), 0.0f) * local;
        }
        const Engine::Vector3 at = chosen->BulletPosition();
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

void EntitySkillEvent::ResetFireEventState() {
    if (!m_OwnerSkill->IsOwnerSprintWeapon() || !isSkillFireing) return;
    m_OwnerSkill->SetOwnerWeaponVisible(true);
    SkillExtension* mgr = m_OwnerSkillGroup->m_SkillMgr;
    if (!mgr || mgr->IsOverlayGroupFireEnd(m_OwnerSkillGroup->m_GroupType)) isSkillFireing = false;
}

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
        bulletGroup[i]->SetOrbitAngleAcc(gap >= s ? std::min((gap - s) / s, 2.0f) : (gap - s) / (2.0f * s));
    }
}

} // namespace Kestrune
