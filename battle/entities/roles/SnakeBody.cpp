/*
 * Moves one follower along the trail of the body ahead of it and keeps a trail for the body
 * behind. Each frame Step first finishes a delayed weapon set-up, then follows, then records the
 * trail, then marks the tail. A follower consumes points from the old end of its predecessor's
 * trail while the predecessor adds new ones at the front, so the two share that deque. The
 * cool-down is static and thus common to the whole chain. After Release, Step does nothing until
 * InitSkill or UpdateSkill clears the flag.
 */
#include "battle/entities/roles/SnakeBody.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/RoleExtension.h"
#include "battle/entities/weapons/WeaponExtension.h"
#include "common/events/HeroEvents.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

} // namespace

void SnakeBody::Awake() { Bind(); }

// Fills only the references that are still null, except the role extension, which is looked up
// afresh. A skinned mesh is preferred; a sprite renderer is the fallback, and inactive children
// are searched too.
void SnakeBody::Bind() {
    roleExtension = gameObject()->GetComponent<RoleExtension>();
    if (!m_clickRange)
        if (Engine::Transform* t = transform()->Find("ClickRange")) m_clickRange = t->gameObject()->GetComponent<Engine::Collider>();
    if (!m_showEffect)
        if (Engine::Transform* t = transform()->Find("ShowEffect")) m_showEffect = t->gameObject();
    if (!m_skinnedMeshRenderer) {
        if (auto* mesh = gameObject()->GetComponentInChildren<Engine::Render::SkinnedMeshRenderer>(true))
            m_skinnedMeshRenderer = mesh;
        else
            m_skinnedMeshRenderer = gameObject()->GetComponentInChildren<Engine::Render::SpriteRenderer>(true);
    }
}

RoleEntity* SnakeBody::GetRoleOwner() const { return gameObject()->GetComponent<RoleEntity>(); }

WeaponExtension* SnakeBody::Weapons() const { return gameObject()->GetComponentInChildren<WeaponExtension>(true); }

void SnakeBody::UpdateSkin(RoleEntity* role) {
    if (WeaponExtension* weapons = Weapons(); weapons && role) weapons->InitWeapon(role);
}

IRoleSkills* SnakeBody::Skills() const {
    RoleEntity* role = GetRoleOwner();
    return role ? role->SkillExtension() : nullptr;
}

// The head reports the type its skills added last, or 0 without skills; a follower reports the
// type InitSkill gave it.
int SnakeBody::GetWeaponType() const {
    if (!IsHead) return weaponTypeId;
    IRoleSkills* skills = Skills();
    return skills ? skills->LastAddWeaponType() : 0;
}

// A spot one body gap behind: at the origin facing +z this gives (0, 0, -0.9).
Engine::Vector3 SnakeBody::GetNextPos() const {
    return transform()->position() - transform()->forward() * miniDistance;
}

// An empty trail falls back to the body's own position, so a follower always has something to walk
// to.
Engine::Vector3 SnakeBody::GetLastCachePos() const {
    return bodyCachePos.empty() ? transform()->position() : bodyCachePos.back();
}

void SnakeBody::RemoveLastCachePos() {
    if (!bodyCachePos.empty()) bodyCachePos.pop_back();
}

// The bound i + 1 < size leaves out the last segment: four points add up two segments, and two
// points or fewer give 0.
float SnakeBody::GetCachePosDis() const {
    float length = 0.0f;
    for (size_t i = 1; i + 1 < bodyCachePos.size(); ++i) length += (bodyCachePos[i] - bodyCachePos[i - 1]).magnitude();
    return length;
}

// Only stores the request; Step applies it once the delay has run out. A second call before then
// replaces the first and restarts the delay.
void SnakeBody::InitSkill(int, int weaponType, int groupId, const std::vector<int>& skillIds,
                          const std::vector<int>& skillEventIds, int realGroupId) {
    weaponTypeId = weaponType;
    isRelease = false;
    IsDead = true;
    pendingInit_ = 0.02f;
    pendingGroup_ = groupId;
    pendingRealGroup_ = realGroupId;
    pendingSkills_ = skillIds;
    pendingEvents_ = skillEventIds;
}

// Applies the new group at once, unlike InitSkill, because this body already carries the weapon.
void SnakeBody::UpdateSkill(int, int groupId, const std::vector<int>& skillIds, const std::vector<int>& skillEventIds,
                            int realGroupId) {
    isRelease = false;
    if (IRoleSkills* skills = Skills()) {
        skills->UpdateSkillGroup(groupId, skillIds, skillEventIds, realGroupId);
        skills->ActiveSkillSystem(true);
    }
    if (roleExtension) roleExtension->SetAnimBool("Moving", isMoving);
}

void SnakeBody::SnakeToDie() {
    if (IsHead) return;
    IsDead = true;
    SetSkins(dieSkins);
    if (WeaponExtension* weapons = Weapons()) weapons->StopMainWeaponAnim(true);
    if (IRoleSkills* skills = Skills()) {
        skills->ActiveSkillSystem(false);
        skills->ClearScreen();
    }
}

void SnakeBody::SnakeToRevive() {
    if (IsHead) return;
    IsDead = false;
    SetSkins(normalSkins);
    if (WeaponExtension* weapons = Weapons()) weapons->StopMainWeaponAnim(false);
    if (IRoleSkills* skills = Skills()) skills->ActiveSkillSystem(true);
}

// Skills are reached through the role, so they are stopped and cleared before the role is
// released. Only this body's own links are cut: the neighbours still point here until the chain
// resets them.
void SnakeBody::Release() {
    bodyCachePos.clear();
    if (IRoleSkills* skills = Skills()) {
        skills->ActiveSkillSystem(false);
        skills->ClearAllSkill();
    }
    if (RoleEntity* role = GetRoleOwner()) role->Release();
    isRelease = true;
    PreBody = NextBody = nullptr;
    isLast = false;
    pendingInit_ = -1.0f;
}

void SnakeBody::SetSkins(const std::vector<std::shared_ptr<Engine::Render::Material>>& skins) {
    if (m_skinnedMeshRenderer && !skins.empty()) m_skinnedMeshRenderer->setSharedMaterial(skins.front());
}

// Reads the renderer's current block first, so other properties set in it survive the two colour
// changes.
void SnakeBody::SetSkinColor(float r, float g, float b) {
    if (!m_skinnedMeshRenderer) return;
    Engine::Render::MaterialPropertyBlock block;
    m_skinnedMeshRenderer->GetPropertyBlock(block);
    block.SetColor("_BaseColor", Engine::Color(r, g, b, 1.0f));
    block.SetColor("_EmissionColor", Engine::Color(r, g, b, 1.0f));
    m_skinnedMeshRenderer->SetPropertyBlock(block);
}

void SnakeBody::SetMoving(bool moving) {
    isMoving = moving;
    if (roleExtension) roleExtension->SetAnimBool("Moving", moving);
}

void SnakeBody::Update() { Step(Engine::Time::deltaTime()); }

void SnakeBody::Step(float dt) {
    if (isRelease) return;
    // A negative value means nothing is pending. With frames of 0.016 s the timer goes 0.02,
    // 0.004, -0.012, so the set-up runs on the second frame.
    if (pendingInit_ >= 0.0f && (pendingInit_ -= dt) <= 0.0f) {
        pendingInit_ = -1.0f;
        RoleEntity* role = GetRoleOwner();
        UpdateSkin(role);
        if (IRoleSkills* skills = Skills()) {
            skills->UpdateSkillGroup(pendingGroup_, pendingSkills_, pendingEvents_, pendingRealGroup_);
            skills->ActiveSkillSystem(true);
        }
        if (roleExtension) roleExtension->SetAnimBool("Moving", isMoving);
        if (role && role->HeroData()) {
            // The index is stored before the event fires, and the event carries the same index so
            // listeners can tell which body's health it is. A maximum of 0 reports a ratio of 0.
            role->HeroData()->SnakeBodyIndex = BodyIndex;
            const float max = role->HeroData()->MaxHp();
            if (Game::Event)
                Game::Event->Fire(this, HeroHpChangeEventArgs::Create(max > 0 ? role->HeroData()->CurrentHp() / max : 0.0f,
                                                                     false, BodyIndex));
        }
    }
    Follow(dt);
    KeepTrail();
    MarkTail(dt);
}

void SnakeBody::Follow(float dt) {
    RoleEntity* role = GetRoleOwner();
    if (IsHead || !PreBody || !isActiveAndEnabled()) return;
    const float scale = role ? role->ScaleTime() : 1.0f;
    // Twice the role's own speed, which lets a lagging body close the gap. Without a role the
    // speed is 0.
    moveSpeed = 2.0f * (role ? role->GetCurSpeed() : 0.0f);
    const Engine::Vector3 at = transform()->position();
    // Either condition is enough. The trail length matters when the predecessor has curled back:
    // it may stand within 0.9 while the path to it is still longer.
    const bool walk = (PreBody->transform()->position() - at).magnitude() > miniDistance ||
                      PreBody->GetCachePosDis() > miniDistance;
    if (!walk) {
        if (isMoving) SetMoving(false);
        return;
    }
    if (!isMoving) {
        if (role) role->OnMoveStart();
        SetMoving(true);
    }
    // The target is the predecessor's oldest point. Once within 0.02 of it, that point is dropped
    // and the next oldest becomes the target; at most one point is consumed per frame.
    if ((targetPos - at).magnitude() <= miniCacheDis) {
        PreBody->RemoveLastCachePos();
        targetPos = PreBody->GetLastCachePos();
    }
    targetPos.y = 0.0f;
    const float step = moveSpeed * scale * dt;
    const Engine::Vector3 to = Flat(targetPos - at);
    // A target straight above, below or at the body gives no direction to look in, so the rotation
    // is kept.
    if (to.sqrMagnitude() > 1e-10f)
        transform()->setRotation(Engine::Quaternion::Slerp(transform()->rotation(), Engine::Quaternion::LookRotation(to),
                                                           std::clamp(step, 0.0f, 1.0f)));
    const Engine::Vector3 delta = targetPos - at;
    const float length = delta.magnitude();
    // Lands exactly on the target when it is within one step, so the body never overshoots. With
    // speed 10 and a frame of 0.016 s the step is 0.16: a target 0.5 away is approached by 0.16,
    // one 0.1 away is reached.
    const Engine::Vector3 next = length <= step || length < 1e-6f ? targetPos : at + delta * (step / length);
    if (role) role->SetPos(next);
    else transform()->setPosition(next);
}

// With nobody behind, the newest point is just moved along, so the trail does not grow without a
// consumer. With a follower, a point is added only after more than 0.02 of movement, which limits
// the points stored while standing still.
void SnakeBody::KeepTrail() {
    const Engine::Vector3 at = transform()->position();
    if (bodyCachePos.empty()) bodyCachePos.push_front(at);
    else if (!NextBody) bodyCachePos.front() = at;
    else if ((at - bodyCachePos.front()).magnitude() > miniCacheDis) bodyCachePos.push_front(at);
}

void SnakeBody::MarkTail(float dt) {
    if (!m_clickRange || !m_skinnedMeshRenderer) return;
    maxCD = 50.0f;
    // The comparison is strict, and the timer stops once ready, so the shared value stays just
    // above the limit until something else changes it.
    const bool ready = isLast && currentCD > maxCD;
    if (ready) SetSkinColor(0.0f, 1.0f, 0.0f);
    else SetSkinColor(1.0f, 1.0f, 1.0f);
    m_clickRange->setEnabled(ready);
    if (m_showEffect) m_showEffect->SetActive(ready);
    // Only the tail advances the shared timer; if each body did, it would run faster as the chain
    // grew.
    if (isLast && !ready) currentCD += dt;
}

} // namespace Kestrune
