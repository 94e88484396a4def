#pragma once

#include "battle/entities/BaseEntityExtension.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Collider;
namespace Render { class LineRenderer; }
class Transform;
} // namespace Engine

namespace Kestrune {

class BulletEntity;

// Forwards the damage trigger's contacts to its bullet.
class BulletTrigger final : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

    // Whether the owner's show acts on a role that stays inside. While it does not, the first stay notes so to
    // the physics world, which stops reporting stays to this trigger until it acts on them again.
    void SetActsOnStay(bool acts);

    BulletEntity* Owner = nullptr;

private:
    bool actsOnStay_ = false;
};

// The suck-in trigger: its stay contacts pull roles toward its centre.
class SuckInTrigger final : public Engine::Component {
public:
    void OnTriggerStay(Engine::Collider* other) override;

    BulletEntity* Owner = nullptr;
};

// The view of a bullet: finds the trigger, the visual root "LocalTrans" and the line, switches the trigger on
// after its delay, and stretches the visual root of sprinting bullets.
class BulletExtension final : public BaseEntityExtension {
public:
    void Awake() override;
    void Update() override;
    void ApplyProperties(const nlohmann::json& properties) override;

    void Init(BulletEntity& bullet);
    // The owner tells whether it is shown with its data and its time scale, so that the per-frame step reads
    // only this object.
    void Follow(bool shown, float scaleTime) {
        ownerShown_ = shown;
        ownerScaleTime_ = scaleTime;
        RefreshUpdating();
    }
    // At every show; a bullet that merges with its equals meets the other bullets through the merge layer.
    void UpdateParam();
    // Starts fetching what switching the trigger off in UpdateParam reads of the physics world.
    void PrefetchTriggerOff() const;
    void SetBulletTargetScale(Engine::Vector3 target);
    void ResetBulletTargetScale() { SetBulletTargetScale(Engine::Vector3::one() * sprintInitScale); }
    // Written through to the trigger only when it changes: nothing else of a show reads the trigger's line.
    void SetActsOnStay(bool acts) {
        if (!bulletTrigger || actsOnStay_ == acts) return;
        actsOnStay_ = acts;
        bulletTrigger->SetActsOnStay(acts);
    }
    float GetTriggerRadius() const;
    Engine::Transform* LocalTrans() const { return localTrans; }
    Engine::Transform* TriggerTransform() const;
    Engine::Render::LineRenderer* LineRender() const { return lineRender; }
    // The visual root's scale in the template.
    Engine::Vector3 TemplateScale() const { return templateScale; }

    static constexpr const char* kMergeLayer = "BulletMerge";

private:
    // What the steps after a show read, together after the component's fields.
    bool ownerShown_ = false;
    bool found_ = false;
    bool partsLinked_ = false; // the parts, all found, know m_BulletEntity as their owner
    bool actsOnStay_ = false;  // the trigger's ActsOnStay
    float ownerScaleTime_ = 1.0f;
    float lifeTime = 0.0f;
    float triggerOnAt = -1.0f;
    Engine::Collider* trigger = nullptr;
    Engine::Transform* localTrans = nullptr;

public:
    bool triggerTimeFixed = false;
    bool isSprintStretch = false;
    float triggerTime = 1.0f;
    float triggerDelay = 0.0f;
    float sprintInitScale = 0.5f;
    float sprintStretchTime = 0.02f;
    float sprintStretchSpeed = 10.0f;
    Engine::Vector3 sprintTargetSize = Engine::Vector3::one();

private:
    void SetTriggerOn(bool on);
    // Sets the visual root's scale, which the bullet then no longer takes for its own.
    void SetViewScale(Engine::Vector3 scale);
    void FindParts();
    // Off the world's Update walk while a frame would change nothing: hidden, or shown with its trigger on and
    // neither a stretch nor a fixed trigger time to follow.
    void RefreshUpdating();

    BulletEntity* m_BulletEntity = nullptr;
    BulletTrigger* bulletTrigger = nullptr;
    SuckInTrigger* suckInTrigger = nullptr;
    Engine::Render::LineRenderer* lineRender = nullptr;
    Engine::Vector3 triggerTargetSize = Engine::Vector3::one();
    Engine::Vector3 templateScale = Engine::Vector3::one();
    int triggerLayer = 0;
};

} // namespace Kestrune
