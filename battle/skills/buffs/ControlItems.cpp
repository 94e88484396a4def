/*
 * Applies control states to a role: frozen animation, pull, knock-back, knock-up, swallowing,
 * invincibility and hit states. An item typically changes the role in LogicBegin, moves or shrinks
 * it in LogicUpdate, and restores it in LogicEnd. Knock-back, knock-up and swallowing can also
 * kill the owner, from the update or the end step.
 */
#include "battle/skills/buffs/ControlItems.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/skills/buffs/BuffServices.h"
#include "common/events/FightEvents.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kInvincibleEffect = 50009;
constexpr int kLandingEffect = 60012;

void SetBodyCollider(BaseRoleEntity& role, bool on) {
    if (auto* collider = role.gameObject()->GetComponent<Engine::CapsuleCollider>()) collider->setEnabled(on);
}

const SAConfig_Hitted* HitConfig(int hitID) {
    return Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_Hitted>(hitID) : nullptr;
}

void Flash(BaseRoleEntity& role, bool on) {
    if (Buffs().meshRenderFlash) Buffs().meshRenderFlash(role, on);
}

} // namespace

void RoleStunItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    role->m_AniSpeed = 0.0f;
}

void RoleStunItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    role->m_AniSpeed = 1.0f;
}

void RoleSuckInItem::LogicUpdate(float dt) {
    Engine::Transform* t = role->transform();
    // Normalizing makes suckInPower units per second whatever the length of suckInDir: power 2
    // over a 0.05 s tick moves 0.1.
    t->setPosition(t->position() + suckInDir.normalized() * suckInPower * dt);
}

void RoleInvincibleItem::LogicBegin() {
    for (int id : EntityExpand::ShowOwnerEffectEntity(kInvincibleEffect, role))
        if (id) effectIDs.push_back(id);
    Flash(*role, true);
    RoleStatesItem::LogicBegin();
}

void RoleInvincibleItem::LogicEnd() {
    Flash(*role, false);
    RoleStatesItem::LogicEnd();
}

void RoleOnHitProtectItem::LogicBegin() {
    Flash(*role, true);
    RoleStatesItem::LogicBegin();
}

void RoleOnHitProtectItem::LogicEnd() {
    Flash(*role, false);
    RoleStatesItem::LogicEnd();
}

void StopMoveItem::LogicBegin() {
    canMove = false;
    RoleStatesItem::LogicBegin();
}

void StopMoveItem::LogicEnd() {
    canMove = true;
    RoleStatesItem::LogicEnd();
}

void BeHitItem::LogicEnd() {
    if (Buffs().stopSetIndex) Buffs().stopSetIndex(*role);
    RoleStatesItem::LogicEnd();
}

void RoleBeatbackItem::Clear() {
    RoleStatesItem::Clear();
    attacker = nullptr;
}

void RoleBeatbackItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    // Covers beatbackLength in exactly overTime: 3 units in 0.5 s give 6 per second. A zero
    // overTime cannot be divided by, so speed keeps its earlier value.
    if (overTime != 0.0f) speed = beatbackLength / overTime;
    beatBackDead = std::min(overTime, 0.2f);
    if (isDeadBeatBack) {
        currentBackDead = 0.0f;
        SetBodyCollider(*role, false);
    }
    // With hitID -1 the death delay stays at 0.2 s, or overTime if shorter, and the animation
    // keeps running. A config replaces that delay, still capped: 0.4 s against an overTime of 0.3
    // s gives 0.3.
    if (hitID == -1) return;
    if (const SAConfig_Hitted* config = HitConfig(hitID)) beatBackDead = std::min(config->beatBackDeadTime, overTime);
    role->m_AniSpeed = 0.0f;
    Engine::Tweening::DOKill(role->gameObject());
}

void RoleBeatbackItem::LogicUpdate(float dt) {
    Engine::Transform* t = role->transform();
    t->setPosition(t->position() + beatbackPos.normalized() * speed * dt);
    if (!isDeadBeatBack) return;
    currentBackDead += dt;
    if (currentBackDead > beatBackDead) Die();
}

void RoleBeatbackItem::Die() {
    // Cleared first, so the end step that follows does not kill a second time.
    isDeadBeatBack = false;
    SetBodyCollider(*role, true);
    if (BaseRoleData* data = Data()) data->SetCurrentHp(0.0f);
    if (role->EntityData() && role->EntityData()->entityType() == EntityType::Boss && Game::Event)
        Game::Event->FireNow(role, BossHpChangeEventArgs::Create(role->Id()));
    role->Dead(attacker, true);
}

void RoleBeatbackItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    role->m_AniSpeed = 1.0f;
    SetBodyCollider(*role, true);
    // A death time as long as the knock-back itself runs out with the knock-back: the role still dies.
    if (isDeadBeatBack) Die();
}

void RoleBeatHeightItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    ShadowSprite = Buffs().shadow ? Buffs().shadow(*role) : nullptr;
    if (ShadowSprite && role->EntityData()) {
        const int key = role->EntityData()->EntityTypeId();
        // The map is shared by all items of this class and keeps the first position seen per key.
        // A later knock-up puts the shadow back there, so an offset left by an earlier one does
        // not become the rest position.
        auto [it, inserted] = keyValuePairs.try_emplace(key, ShadowSprite->localPosition());
        if (!inserted) ShadowSprite->setLocalPosition(it->second);
        oldShadowPos = it->second;
    }
    const Engine::Vector3 from = role->transform()->position();
    endPos = from + beatbackPos.normalized() * beatbackLength;
    endPos.y = 0.0f;
    // The jump is 0.1 s shorter than FlyTime: a FlyTime of 0.6 lands after 0.5 s.
    Engine::Tweening::DOJump(*role->transform(), endPos, beatbackHeight, 1, FlyTime - 0.1f);
    if (role->RoleExtension()) role->RoleExtension()->ChangeAnimSpeed(3.0f);
}

void RoleBeatHeightItem::LogicUpdate(float) {
    if (ShadowSprite) {
        Engine::Vector3 p = ShadowSprite->position();
        p.y = 0.0f;
        ShadowSprite->setPosition(p);
    }
    // Ending now lets the list run the end step once, in this tick.
    if (isDeadBeatBack && currenTime > 0.35f * overTime) currenTime = overTime;
}

void RoleBeatHeightItem::LogicEnd() {
    currenTime = overTime;
    if (ShadowSprite) ShadowSprite->setLocalPosition(oldShadowPos);
    Engine::Tweening::DOKill(role->gameObject());
    Engine::Vector3 p = role->transform()->position();
    // An item that ends in mid-jump would leave the role in the air, so the height is forced to 0
    // while x and z stay.
    p.y = 0.0f;
    role->transform()->setPosition(p);
    const bool enemyView = role->RoleExtension() && role->EntityData() &&
                           role->EntityData()->entityType() != EntityType::Role;
    if (enemyView) {
        role->RoleExtension()->ChangeAnimSpeed(1.0f);
        EntityExpand::ShowOwnerEffectEntity(kLandingEffect, role);
        RoleStatesItem::LogicEnd();
    }
    if (!isDeadBeatBack) return;
    // Cleared before Dead, so another end step on this item would not kill again.
    isDeadBeatBack = false;
    role->Dead(BuffHero(), true);
}

void RoleBeSwallowlItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    initScale = role->transform()->localScale();
}

void RoleBeSwallowlItem::LogicUpdate(float dt) {
    Engine::Transform* t = role->transform();
    const Engine::Vector3 scale = t->localScale();
    const float step = swallowSpeed * dt;
    const float left = scale.magnitude();
    // Shortens the scale vector and keeps its proportions. A remainder no longer than the step
    // becomes exactly zero, since subtracting past it would turn the scale negative: length 0.03
    // with step 0.05 gives zero.
    t->setLocalScale(left <= step ? Engine::Vector3{} : scale - scale.normalized() * step);
    if (t->localScale().sqrMagnitude() < 1e-10f) role->Dead(bullet, true);
}

void RoleBeSwallowlItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    // A swallow that runs out of time still kills a role that has shrunk: x at 0.4 against an
    // initial 1 means death, an unchanged scale does not.
    if (role->transform()->localScale().x < initScale.x) role->Dead(bullet, true);
}

} // namespace Kestrune
