/*
 * Drives the time-dependent side of a shown bullet: its damage trigger, suck-in area and visual
 * stretch. The two trigger components hand their contacts to the BulletEntity stored in Owner, and
 * contacts are dropped while that is null. BulletExtension looks the parts up once, Init links
 * them to the bullet, and UpdateParam resets them for a show. Update then counts lifeTime to
 * switch the trigger on and off and to grow the visual root. RefreshUpdating disables the
 * component when no timed work is left.
 */
#include "battle/bullets/BulletExtension.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/bullets/BulletData.h"
#include "battle/bullets/BulletEntity.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Vector3;

void BulletTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (Owner && other) Owner->OnTriggerEnterEvent(*other);
}
void BulletTrigger::OnTriggerStay(Engine::Collider* other) {
    if (!actsOnStay_) return Component::OnTriggerStay(other);
    if (Owner && other) Owner->OnTriggerStayEvent(*other);
}
void BulletTrigger::SetActsOnStay(bool acts) {
    // The physics world is told on the change from off to on alone, so repeating the same value
    // costs nothing there.
    if (acts && !actsOnStay_) Engine::PhysicsWorld::StaysResumed(*this);
    actsOnStay_ = acts;
}
void BulletTrigger::OnTriggerExit(Engine::Collider* other) {
    if (Owner && other) Owner->OnTriggerExitEvent(*other);
}

// Passes this trigger's own transform, because the pull is aimed at the trigger's centre and not
// at the bullet's root.
void SuckInTrigger::OnTriggerStay(Engine::Collider* other) {
    if (Owner && other) Owner->OnSuckInStay(*other, gameObject()->transform());
}

// A missing key keeps the field's current value. A key holding a value of an incompatible type
// makes the JSON library throw.
void BulletExtension::ApplyProperties(const nlohmann::json& properties) {
    triggerDelay = properties.value("triggerDelay", triggerDelay);
    triggerTimeFixed = properties.value("triggerTimeFixed", triggerTimeFixed);
    triggerTime = properties.value("triggerTime", triggerTime);
    sprintInitScale = properties.value("sprintInitScale", sprintInitScale);
    isSprintStretch = properties.value("isSprintStretch", isSprintStretch);
    sprintStretchTime = properties.value("sprintStretchTime", sprintStretchTime);
}

void BulletExtension::Awake() { FindParts(); }

void BulletExtension::FindParts() {
    if (found_) return;
    Engine::Transform& root = gameObject()->transform();
    localTrans = root.Find("LocalTrans");
    // Read before UpdateParam first writes a sprint scale, so it is still the template's value.
    if (localTrans) templateScale = localTrans->localScale();
    bulletTrigger = gameObject()->GetComponentInChildren<BulletTrigger>(true);
    trigger = bulletTrigger ? bulletTrigger->gameObject()->GetComponent<Engine::Collider>() : nullptr;
    suckInTrigger = gameObject()->GetComponentInChildren<SuckInTrigger>(true);
    if (trigger) {
        triggerTargetSize = trigger->transform()->localScale();
        // Kept so that UpdateParam can put the layer back after a show that moved the trigger to
        // the merge layer.
        triggerLayer = trigger->gameObject()->layer();
    }
    lineRender = gameObject()->GetComponentInChildren<Engine::Render::LineRenderer>(false);
    // The children of a template may come after its root's components.
    found_ = localTrans != nullptr || bulletTrigger != nullptr;
}

void BulletExtension::Init(BulletEntity& bullet) {
    FindParts();
    // Found parts stay: a show of the same bullet finds them linked already.
    if (partsLinked_ && m_BulletEntity == &bullet) return;
    m_BulletEntity = &bullet;
    if (bulletTrigger) bulletTrigger->Owner = &bullet;
    if (suckInTrigger) suckInTrigger->Owner = &bullet;
    partsLinked_ = found_;
}

void BulletExtension::SetTriggerOn(bool on) {
    if (trigger) trigger->setEnabled(on);
}

void BulletExtension::PrefetchTriggerOff() const {
    if (!trigger) return;
    Engine::Prefetch(trigger->gameObject()); // whether it is active
    Engine::PhysicsWorld::Current().PrefetchLeave(*trigger);
}

void BulletExtension::UpdateParam() {
    const BulletData* data = m_BulletEntity ? m_BulletEntity->Data() : nullptr;
    lifeTime = 0.0f;
    // A negative value means no switch-on is pending.
    triggerOnAt = -1.0f;
    if (trigger) {
        SetTriggerOn(false);
        // On from the first frame after the delay (the object may not be active yet while it is shown).
        triggerOnAt = triggerDelay;
    }
    if (localTrans && isSprintStretch) SetViewScale(Vector3::one() * sprintInitScale);
    if (trigger) {
        const bool merges = data && data->skillAddData.eatSimilar;
        const int layer = merges ? Engine::LayerMask::NameToLayer(kMergeLayer) : triggerLayer;
        if (trigger->gameObject()->layer() != layer) trigger->gameObject()->setLayer(layer);
    }
    if (suckInTrigger) {
        Engine::GameObject* pull = suckInTrigger->gameObject();
        // Set on every show, since a previous show may have left the pull area in the other state.
        pull->SetActive(data && data->hasSuckIn);
        if (data && data->hasSuckIn) pull->transform().setLocalScale(Vector3::one() * data->suckInRange);
    }
    RefreshUpdating();
}

void BulletExtension::RefreshUpdating() {
    // A trigger with a delay of 0 still counts as timed here, because triggerOnAt is 0 until the
    // first Update switches it on.
    const bool timed = triggerOnAt >= 0.0f || isSprintStretch || (trigger && triggerTimeFixed);
    setEnabled(ownerShown_ && timed);
}

// Needs localTrans to be set; the callers check it first.
void BulletExtension::SetViewScale(Vector3 scale) {
    localTrans->setLocalScale(scale);
    if (m_BulletEntity) m_BulletEntity->ForgetViewScale();
}

void BulletExtension::SetBulletTargetScale(Vector3 target) {
    sprintTargetSize = target;
    // Takes the speed from the x gap alone: going from 0.5 to 1.0 with a stretch time of 0.02
    // gives 0.5 / 0.02 = 25. A time of 0 keeps the previous speed.
    if (sprintStretchTime >= 0.0f && localTrans && sprintStretchTime > 0.0f)
        sprintStretchSpeed = std::fabs(target.x - localTrans->localScale().x) / sprintStretchTime;
}

void BulletExtension::Update() {
    if (!ownerShown_) return;
    // With an owner time scale of 0 lifeTime stands still, and so do the delay and the stretch.
    const float scaled = ownerScaleTime_ * Engine::Time::deltaTime();
    lifeTime += scaled;
    if (triggerOnAt >= 0.0f && lifeTime >= triggerOnAt) {
        triggerOnAt = -1.0f;
        SetTriggerOn(true);
    }
    if (localTrans && isSprintStretch)
        SetViewScale(Vector3::MoveTowards(localTrans->localScale(), sprintTargetSize, scaled * sprintStretchSpeed));
    // triggerTime counts from the show, not from the switch-on: a delay of 0.2 with a time of 1.0
    // leaves about 0.8 of contact. Running after the switch-on lets one long frame that passes
    // both limits end with the trigger off.
    if (trigger && triggerTimeFixed && lifeTime > triggerTime) SetTriggerOn(false);
    RefreshUpdating();
}

Engine::Transform* BulletExtension::TriggerTransform() const { return trigger ? trigger->transform() : nullptr; }

float BulletExtension::GetTriggerRadius() const { return trigger ? trigger->transform()->localScale().x * 0.5f : 0.5f; }

} // namespace Kestrune
