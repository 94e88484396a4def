// The fire-bullet result of a skill event: the bullet, the salvos and where each salvo aims.
#include <algorithm>
#include <cmath>

#include "app/utility/AimTools.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/events/FireModes.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"

namespace Kestrune {

using namespace FireModes;

namespace {

// Added after the percentage bonus and so not scaled by it: an outer radius of 10 with a 20
// percent bonus becomes 12, then 27.
constexpr float kSecWeaponSearchAdd = 15.0f;
// The property is read as a percentage of the outer search radius, so 20 turns 10 into 12.
constexpr int kPropertySearchArea = 26;

void DataError(int eventId, int mode) {
    Engine::Log::Error("skill event " + std::to_string(eventId) + ": fire mode " + std::to_string(mode) +
                       " lacks a field it reads");
}

} // namespace

// A true result also guarantees a manager and a non-empty enemy list, which PreviewEnemy depends
// on.
bool EntitySkillEvent::IsPreviewRole() const {
    const BaseRoleData* data = m_OwnerEntity ? m_OwnerEntity->RoleData() : nullptr;
    const SkillExtension* mgr = m_OwnerSkillGroup->m_SkillMgr;
    return data && data->entityType() == EntityType::ShowRole && mgr && !mgr->m_ShowSkillEnemy.empty();
}

// Call it after IsPreviewRole has returned true, since it takes the remainder by the list size.
// The index wraps: with three enemies, index 4 gives the second one.
BaseRoleEntity* EntitySkillEvent::PreviewEnemy(size_t index) const {
    const auto& enemies = m_OwnerSkillGroup->m_SkillMgr->m_ShowSkillEnemy;
    return enemies[index % enemies.size()];
}

// Looks the target up by id on every call instead of keeping a pointer. Preview enemies are tried
// first, and an id not among them falls through to the general lookup.
BaseRoleEntity* EntitySkillEvent::FireTarget() const {
    if (fireEnemyTargetId == 0) return nullptr;
    if (IsPreviewRole())
        for (BaseRoleEntity* enemy : m_OwnerSkillGroup->m_SkillMgr->m_ShowSkillEnemy)
            if (EntityIdOf(enemy) == fireEnemyTargetId) return enemy;
    return SkillServices::findEnemy ? SkillServices::findEnemy(fireEnemyTargetId) : nullptr;
}

// Settles the parameters, the bullet id and the repeat numbers once, then starts the first salvo.
// The bullet id is chosen in steps where the later one wins: the first field, the group's
// replacement for that id, then a positive overlay bullet id.
void EntitySkillEvent::StartSkillFireEvent(const std::vector<std::string>& param) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    fireBulletParam = param;
    // A replacement text takes the place of the whole parameter list. Underscores separate its
    // fields, so the list inside the third field is written with asterisks and converted
    // afterwards: "7_2_30*60" becomes "7", "2" and "30_60".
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
    // Enough running bullets of this property type stop the event before its first salvo. Repeat
    // salvos do not come back through this check. An id without a row passes here and is reported
    // by FireBulletEvent.
    if (const auto* row = BattleRow<DataTable_Bullet>(fireBulletId)) {
        const int type = row->BulletPropertyType();
        if (group.GetRunningBulletCount(type, nullptr) >= group.GetBulletAddData(type).aliveCountMax) return;
    }
    // These members keep their values from the previous run, so they are reset before the group's
    // entries are read. A repeat count of 2 gives three salvos in total.
    skillFireAngle = skillDelay = fireEndFixAngle = 0.0f;
    skillCount = 1;
    if (auto it = group.SkillAgainCount.find(m_EventId); it != group.SkillAgainCount.end()) {
        skillCount = 1 + it->second;
        skillDelay = group.SkillAgainDelay[m_EventId];
        skillFireAngle = group.SkillAgainFireAngle[m_EventId];
    }
    // This angle serves the first salvo; repeats replace it with skillFireAngle.
    if (auto it = group.SkillAddFireAngle.find(m_EventId); it != group.SkillAddFireAngle.end())
        fireEndFixAngle = it->second;
    DoFireBulletEvent(std::nullopt);
}

void EntitySkillEvent::DoFireBulletEvent(std::optional<float> fixAngle) {
    if (!m_isAlive) return;
    // The angle is assigned, not added up: with a repeat angle of 10, the second and third salvos
    // are both turned by 10, not by 10 and 20.
    if (fixAngle) fireEndFixAngle = *fixAngle;
    if (skillCount <= 0 || m_EventEffectOver) return;
    SkillExtension* mgr = m_OwnerSkillGroup->m_SkillMgr;
    // A salvo that may not fire still uses up one of skillCount, and the remaining repeats are
    // scheduled as usual.
    if ((!mgr || mgr->SkillOverlayCanFire(m_OwnerSkillGroup->m_GroupSerId)) && CanFireBullet()) {
        // The cooldown restarts when the firing state begins. Further salvos while the state is
        // still set leave it alone.
        if (!isSkillFireing) {
            triggerTimeCD = 0.0f;
            isSkillFireing = true;
        }
        FireBulletEvent();
    }
    skillCount -= 1;
    if (skillCount <= 0) return;
    // Holding the token weakly lets the timer callback notice that the event was destroyed or
    // cleared before it touches any member.
    auto again = [this, token = std::weak_ptr<bool>(fireToken)](const SPTime::SPTimerArgs&) {
        if (!token.expired()) DoFireBulletEvent(skillFireAngle);
    };
    // Without an owner there is no timer, so the repeats run at once, one inside the other, until
    // skillCount reaches zero.
    if (m_OwnerEntity) m_OwnerEntity->timerMgr.Acquire(skillDelay, again);
    else again({});
}

// Two numbers set both radii, one sets just the outer radius, and an empty list leaves both as
// they were. The search type comes from the fourth field when there is one.
void EntitySkillEvent::ReadSearchRing(const std::vector<float>& angles) {
    if (angles.size() >= 2) {
        fireAreaMin = angles[0];
        fireAreaMax = angles[1];
    } else if (angles.size() == 1) {
        fireAreaMax = angles[0];
    }
    if (fireBulletParam.size() > 3) fireAreaType = SkillScript::Integer(fireBulletParam[3]);
}

// Sets the mode, the angle and, for target modes, the target id that the rest of the salvo reads.
// It must run before FireBulletEvent, which relies on its field checks.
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
    // Modes that need two numbers index the list directly, here or in FireBulletEvent, so a short
    // list has to be rejected now. For most other modes the field must merely exist, and its list
    // may be empty.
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
    // Reading the ring again first keeps the percentage from compounding between salvos when the
    // field gives an outer radius. With 10 in the field and bonuses of 20 and 5, the outer radius
    // is 12.5.
    auto searchRing = [&] {
        ReadSearchRing(a);
        float bonus = states ? states->GetRolePropertyValuesAll(kPropertySearchArea) : 0.0f;
        if (states && group.m_Data) bonus += states->GetWeaponBuffNumber(serId, 8, *group.m_Data);
        fireAreaMax *= 1.0f + bonus / 100.0f;
    };
    // Origin is captured by reference, so a case that searches from the weapon must move it before
    // calling. A preview role gets its first preview enemy without a ring test.
    auto search = [&](const auto& finder) -> BaseRoleEntity* {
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
        BaseRoleEntity* target = search(SkillServices::closestEnemy);
        fireEnemyTargetId = EntityIdOf(target);
        // Outside an overlay fire group, or with a positive overlay list angle, a target is
        // required and the salvo aims at it. Otherwise the salvo goes ahead even without a target,
        // and both the aiming and the cooldown delay are skipped.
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
        // The origin moves to the fire point before the search, so the ring and the angle are both
        // measured from there.
        if (m_OwnerSkill->m_IsOwnWeapon) origin = m_OwnerSkill->GetFireTransPosition();
        BaseRoleEntity* target = search(SkillServices::randomEnemy);
        fireEnemyTargetId = EntityIdOf(target);
        if (!target) return false;
        fireEventAngle = AimTools::GetAngleByVec3(PositionOf(target) - origin);
        return true;
    }
    // The line runs from the owner through the weapon, except for the main weapon, which uses the
    // owner's facing. FireBulletEvent works out the same line again for its offsets.
    case FireLineHeroWithAngles:
        fireEventAngle = FacingAngle(m_OwnerEntity);
        if (!m_OwnerSkill->IsOwnerMainWeapon())
            fireEventAngle = AimTools::GetAngleByVec3(m_OwnerSkill->GetWeaponPos() - PositionOf(m_OwnerEntity));
        return true;
    // The remaining modes need no target. They take the facing as the event angle here, and
    // FireBulletEvent builds their bullet angles.
    default:
        fireEventAngle = FacingAngle(m_OwnerEntity);
        return volleyStep();
    }
}

// Works out the bullet count, the interval and the angles for the mode CanFireBullet stored. Every
// path ends in FireAGroupToAngle, the failing ones with zero bullets and no angles.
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
    // Each fractional part is cut to a whole number before the sum, so 1.6 and 1.6 add up to 2,
    // not 3.
    int n = group.GetBulletAddData(row->BulletPropertyType()).bulletCount +
            static_cast<int>(group.GetWeaponPropData(SkillPropType::BulletNumber,
                                                     static_cast<float>(row->BulletNumber()), &rejection));
    if (group.m_GroupSerId >= 0 && states && group.m_Data)
        n += static_cast<int>(states->GetWeaponBuffNumber(group.m_GroupSerId, 1, *group.m_Data));
    if (mgr) n += mgr->SkillOverlayBCountAdd(group.m_GroupSerId);
    if (row->BulletPropertyType() == 5) n += buffAddGroupCount;
    const float interval = group.GetWeaponPropData(SkillPropType::BulletGroupCD, row->LaunchInterval(), &rejection);

    // The base angle has three sources, the later one winning: the owner's facing, the direction
    // to the first preview enemy, then an edited angle. Zero is a valid edited angle, and a
    // negative one means not set.
    float b = FacingAngle(m_OwnerEntity);
    if (IsPreviewRole()) b = AimTools::GetAngleByVec3(PositionOf(PreviewEnemy(0)) - PositionOf(m_OwnerEntity));
    if (editFireAngle >= 0.0f) b = editFireAngle;
    const std::vector<float> a =
        fireBulletParam.size() >= 3 ? SkillScript::FloatList(fireBulletParam[2]) : std::vector<float>{};
    auto first = [&a] { return a.empty() ? 0.0f : a[0]; };
    // The count is held at zero or above, because the added bonuses could make it negative.
    auto spread = [n](float from, float to) { return AimTools::GetAngleAverage(from, to, std::max(n, 0)); };
    std::vector<float> angles;
    bool missing = false;
    // The spread modes and FireToRandAngle size the list by n, while modes with listed angles take
    // one per number in the field. Modes that reach the default, such as FireToNearest, pass no
    // angles on.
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
    // Follows the angle the group recorded for the fire event that triggered this one, or the base
    // angle when none is recorded.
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
        // The step is added after use, so it shows from the next salvo on: angles 0 and 90 with a
        // step of 15 fire at 0 and 90, then at 15 and 105. ClearEvent sets the rotation back to
        // zero.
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
    // The fifth field holds offsets around the angle aimed at the target: an aim of 50 with
    // offsets -20 and 20 spreads the bullets from 30 to 70.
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
    // This mode builds no angles above, but its fourth field must still be present.
    if (fireEventType == FireToRandInEntityRegion && fireBulletParam.size() < 4) missing = true;
    if (missing) {
        DataError(m_EventId, fireEventType);
        FireAGroupToAngle(0, 0.0f, 0, {});
        return;
    }
    // Puts the plain radii back in place of those CanFireBullet enlarged for its search, so the
    // percentage below is not applied twice.
    if (IsNearestMode(fireEventType) || IsRandomEnemyMode(fireEventType)) ReadSearchRing(a);
    // The gap is in the fifth field here because the fourth already holds the search type. The
    // group modes below have no search, so theirs is in the fourth.
    if (fireEventType == FireGroupToNearest && fireBulletParam.size() > 4)
        bulletSpawnPosGap = SkillScript::Number(fireBulletParam[4]);
    if ((fireEventType == FireGroupToMoveAngle || fireEventType == FireGroupToWorld ||
         fireEventType == FireGroupToRandAngle) &&
        fireBulletParam.size() > 3)
        bulletSpawnPosGap = SkillScript::Number(fireBulletParam[3]);
    if (fireEventType == FireToRandInRegion) {
        // Emptied first, so the numbers do not pile up from salvo to salvo. Fractions are cut off.
        randSpawnRegionSeed.clear();
        for (float v : a) randSpawnRegionSeed.push_back(static_cast<int>(v));
    }
    // Added after the mode has chosen its angles, so it turns the whole salvo. A mode with an
    // empty list gets no turn here.
    for (float& angle : angles) angle += fireEndFixAngle;
    if (states) fireAreaMax *= 1.0f + states->GetRolePropertyValuesAll(kPropertySearchArea) / 100.0f;
    FireAGroupToAngle(n, interval, row->FireEffectId(), std::move(angles));
}

} // namespace Kestrune
