/*
 * Spawns a skill group's summoned role, drives its skills and ends it once its age reaches the
 * time target. Owner, events and callback wait in a static map under the new entity id until
 * OnShow takes them out. The entity keeps age and owner; its view keeps a list of delayed actions
 * that start the skills and pass on events. When time runs out the leaveOwner hook goes first,
 * because DestroySelf forgets the owner before it clears the skills and starts the death.
 */
#include "battle/entities/roles/SummonsEntity.h"

#include <algorithm>

#include "battle/entities/show/EntityExpand.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

void SummonsEntity::Spawn(EntitySkillGroup* owner, int roleId, Engine::Vector3 pos, Engine::Vector3 angles,
                          std::vector<int> events, std::function<void(SummonsEntity&)> shown) {
    auto* data = Framework::ReferencePool::Acquire<SummonsData>();
    data->InitData(EntityExpand::GenerateSerialId(), EntityType::Summons, roleId);
    data->m_Position = {pos.x, 0.0f, pos.z};
    data->m_Rotation = Engine::Quaternion::Euler(angles);
    // Stored before the show: a pooled instance can be shown inside ShowEntity, and OnShow would
    // then find no owner, events or callback.
    pendingSpawns[data->m_EntityId] = PendingSpawn{owner, std::move(events), std::move(shown)};
    EntityExpand::ShowEntity(data);
}

void SummonsEntity::OnCustomInit(Framework::UserData userData) {
    BaseRoleEntity::OnCustomInit(userData);
    summonsData_ = GetData<SummonsData>();
}

void SummonsEntity::OnShow(Framework::UserData userData) {
    BaseRoleEntity::OnShow(userData);
    // Instances are reused, so the last life's state is reset first; without a pending spawn these
    // values stand.
    aliveTime = 0.0f;
    aliveTimeTarget = kNoTarget;
    isAlve = true;
    m_Owner = nullptr;
    auto it = summonsData_ ? pendingSpawns.find(summonsData_->m_EntityId) : pendingSpawns.end();
    if (it == pendingSpawns.end()) return;
    // Taken out of the map before the callback runs, which comes last and finds the owner set.
    PendingSpawn spawn = std::move(it->second);
    pendingSpawns.erase(it);
    SetOwner(spawn.owner);
    AddSkillEvents(spawn.events);
    if (spawn.shown) spawn.shown(*this);
}

void SummonsEntity::OnRelease() {
    if (hooks.released) hooks.released(*this);
    if (summonsData_) pendingSpawns.erase(summonsData_->m_EntityId);
    m_Owner = nullptr;
    isAlve = false;
    BaseRoleEntity::OnRelease();
    summonsData_ = nullptr;
}

void SummonsEntity::AddSkillEvents(const std::vector<int>& eventIds) {
    if (eventIds.empty()) return;
    if (auto* view = dynamic_cast<SummonsExtension*>(RoleExtension())) view->AddSkillEvents(eventIds);
}

void SummonsEntity::SetAliveTimeTarget(float time) {
    // Calls with 5 and then 3 give 8. The target counts from showing, so a first 5 at age 4 leaves
    // one second.
    if (aliveTimeTarget >= kNoTarget) aliveTimeTarget = time;
    else aliveTimeTarget += time;
}

void SummonsEntity::DestroySelf() {
    isAlve = false;
    aliveTime = 0.0f;
    // It has left its group's list (or the group dropped it): the group may go before the die state ends.
    m_Owner = nullptr;
    if (SkillExtension()) SkillExtension()->ClearAllSkill();
    Dead(nullptr, false, true);
}

void SummonsEntity::OnAliveUpdate(float elapse, float) {
    if (RoleData() && RoleData()->TargetFaceAngle >= 0.0f)
        if (auto* view = dynamic_cast<SummonsExtension*>(RoleExtension())) view->RotateFace(RoleData()->TargetFaceAngle);
    aliveTime += elapse;
    if (isAlve && aliveTime >= aliveTimeTarget) {
        if (hooks.leaveOwner) hooks.leaveOwner(*this);
        DestroySelf();
    }
}

bool SummonsEntity::CheckLeaveScreenFar() const {
    if (RoleExtension()) RoleExtension()->OnCameraVisible();
    return false;
}

void SummonsExtension::Init(BaseRoleEntity& role) {
    BaseRoleExtension::Init(role);
    summonsEntity = dynamic_cast<SummonsEntity*>(&role);
    initSkillIds.clear();
    delayed_.clear();
    IRoleSkills* skills = role.SkillExtension();
    if (skills) skills->InitSkill();
    const auto* record = role.RoleData();
    const DataTable_Role* row = record ? record->RoleTable() : nullptr;
    if (!row || row->BeginSkill().empty()) return;
    initSkillIds = row->BeginSkill();
    DelayAction(kSkillDelay, [this] {
        IRoleSkills* s = summonsEntity ? summonsEntity->SkillExtension() : nullptr;
        if (!s) return;
        for (int id : initSkillIds) s->AddSkill(id, 0);
        s->ActiveSkillSystem(true);
    });
}

void SummonsExtension::OnRelease() {
    // Pending actions capture this view and must not run once its role is released.
    delayed_.clear();
    summonsEntity = nullptr;
    BaseRoleExtension::OnRelease();
}

void SummonsExtension::AddSkillEvents(const std::vector<int>& eventIds) {
    // Events go to the last starting skill, which is added after 0.02 s, so waiting 0.05 s lets it
    // exist first. Its id is read when the action runs.
    DelayAction(kEventDelay, [this, eventIds] {
        IRoleSkills* s = summonsEntity ? summonsEntity->SkillExtension() : nullptr;
        if (s) s->AddSkillEvent(GetParentSkillId(), 0, eventIds);
    });
}

void SummonsExtension::RotateFace(float faceDir) {
    if (summonsEntity && summonsEntity->RoleData()) summonsEntity->RoleData()->FaceAngle = faceDir;
    Engine::Transform* body = BodyTransform();
    if (!body) return;
    // Face angle 0 becomes yaw 90, and 90 becomes yaw 0.
    const Engine::Quaternion target = Engine::Quaternion::Euler(0.0f, 90.0f - faceDir, 0.0f);
    // The factor is capped at 1: a 0.02 s step gives 2, so the body snaps to the target; steps
    // below 0.01 s blend.
    body->setRotation(Engine::Quaternion::Slerp(body->rotation(), target,
                                                std::min(1.0f, Engine::Time::fixedDeltaTime() * 100.0f)));
}

void SummonsExtension::DelayAction(float delay, std::function<void()> callback) {
    delayed_.push_back({delay, std::move(callback)});
}

void SummonsExtension::Update() {
    const float dt = Engine::Time::deltaTime();
    for (size_t i = 0; i < delayed_.size();) {
        if ((delayed_[i].left -= dt) > 0.0f) {
            ++i;
            continue;
        }
        auto callback = std::move(delayed_[i].callback);
        // Erased before it runs, since a callback may queue more actions or clear the list. The
        // next action moves into slot i, so i stays.
        delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        callback();
    }
}

} // namespace Kestrune
