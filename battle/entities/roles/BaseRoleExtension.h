#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "battle/entities/BaseEntityExtension.h"
#include "battle/entities/data/AnimationNames.h"
#include "battle/entities/data/BaseRoleData.h"
#include "platform/engine/CacheLine.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/ChildComponentCache.h"

namespace Engine {
class Transform;
namespace Render {
class Material;
class Renderer;
class SkinnedMeshRenderer;
} // namespace Render
} // namespace Engine

namespace Kestrune {

class BaseRoleData;
class BaseRoleEntity;
class CameraVisibility;

// The view of a role: animations by id, colliders, the hit flash and the alpha of its renderers.
class BaseRoleExtension : public BaseEntityExtension {
public:
    void SetRecord(BaseRoleData* record) { record_ = record; }
    // Links the view to its role on every show (after the record). When roles report their visibility by
    // rendering, the sprite's (else the skinned mesh's) object gets a camera-visibility reporter once.
    virtual void Init(BaseRoleEntity& role);
    void OnRelease() override;
    void SetAlpha(float alpha) override { SetMaterialAlpha(alpha); }
    static constexpr Engine::Color m_shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    BaseRoleEntity* Role() const { return role_; }

    // Switches to the animator state named after the id; the same state again only changes the speed. Walk
    // runs at the role's current speed / 1.5 (the last speed while it stands still). Nothing without an
    // animator; negative ids are ignored.
    void PlayAnimation(int animationId, float speed) {
        if (animationId < 0) return;
        if (animationId == AnimationInt::Walk) {
            const float moveSpeed = record_ ? record_->m_CurrentSpeed : 0.0f;
            if (moveSpeed != 0.0f) ChangeAnimSpeed(moveSpeed / 1.5f);
        } else {
            ChangeAnimSpeed(speed);
        }
        if (animationId != currentAnimation_) Play(animationId);
    }
    // Inline: a walking role's speed, and so its animation's, changes every frame.
    void ChangeAnimSpeed(float speed) {
        if (speed == currentAnimSpeed_) return;
        currentAnimSpeed_ = speed;
        if (Engine::Animator* animator = Animator()) animator->speed = speed;
    }
    int CurrentAnimation() const { return currentAnimation_; }
    float CurrentAnimSpeed() const { return currentAnimSpeed_; }
    // Named animator states and parameters of 3D roles; nothing without an animator.
    void Play3DAnim(std::string_view name, float speed = 1.0f);
    void SetAnimBool(std::string_view name, bool value);
    // The mesh-render layer of the animator (the invincibility flash: 1 on, 0 off).
    void PlayMeshRenderAnim(int layer);
    // Sprite roles: the sprite's animator runs again after frames were set by hand.
    void StopSetIndex();
    // Body scale: the body mesh's scale and the capsule's radius (0.3 x scale).
    void UpdateBodyScale(float ratio);
    void ResetBodyScale();
    float BodyScaleRadio() const { return bodyScaleRadio_; }
    static constexpr float bodyRadius = 0.3f;
    void SetAllCollider(bool enabled);
    // "_Color" alpha in each renderer's property block; ignored within 1e-6 of the last alpha. The shadow
    // keeps its own colour and, with `changeShadow`, takes its alpha x `alpha`.
    void SetMaterialAlpha(float alpha, bool changeShadow = true);
    // The child "ShadowSprite" of a sprite role, if any.
    Engine::Transform* Shadow();
    // The hit flash: "_State" and "_HitColor" in the sprite's block, else "_HitColor" on the materials. Inline up to
    // the return of a flash that the block holds already (any change of the block, by anyone, takes a new stamp),
    // which most frames of a flash are.
    void SetHitColor(Engine::Color color, bool flashing) {
        if (flashing && flashStamp_ != 0) {
            const Engine::Render::SpriteRenderer* sprite = Sprite();
            const Engine::Render::MaterialPropertyBlock* held = sprite ? sprite->propertyBlock() : nullptr;
            if (held && held->values().stamp() == flashStamp_ && std::memcmp(&flashColor_, &color, sizeof(color)) == 0)
                return;
        }
        WriteHitColor(color, flashing);
    }
    // The transform the hit shake moves: the sprite's, else the child "Body"; null without either.
    Engine::Transform* BodyTransform();
    Engine::Render::SpriteRenderer* Sprite() { return sprite_.Get(Object()); }
    Engine::Render::SkinnedMeshRenderer* SkinnedMesh();
    // The own material of the skinned mesh, when there is one and no sprite (the dissolving body).
    Engine::Render::Material* DissolveMaterial();

    // On a change of visibility: the record's flags, and the animator runs only while the role is seen. Inline:
    // every role asks each frame, and the answer seldom changes.
    void OnCameraVisible() {
        if (record_ && !record_->m_IsCameraVisible) SetCameraVisible(true);
    }
    void OnCameraInVisible() {
        if (record_ && record_->m_IsCameraVisible) SetCameraVisible(false);
    }
    CameraVisibility* CameraVisible() const { return m_CameraVisible; }
    // The fields every frame reads, for the role's update hints.
    const void* FrameFields() const { return &record_; }
    // What each frame of a hit flash reads besides those fields.
    const void* HitFlashFields() const { return &sprite_; }

protected:
    Engine::Animator* Animator() { return animator_.Get(Object()); }

private:
    void SetCameraVisible(bool visible);
    // The rest of SetHitColor: a colour or state that the block does not hold yet, or no sprite.
    void WriteHitColor(Engine::Color color, bool flashing);
    // Starts another animation (PlayAnimation has set its speed).
    void Play(int animationId);
    void ApplyBodyScale();

    // The object the lookups search, from the per-frame line rather than the component's first one.
    const Engine::GameObject& Object() {
        if (!object_) object_ = gameObject();
        return *object_;
    }
    void WatchCameraVisibility();
    Engine::Render::Renderer* ShadowRenderer();

    // What every frame reads (visibility, walk speed and the animator it changes), in one cache line.
    alignas(Engine::kCacheLine) BaseRoleData* record_ = nullptr;
    int currentAnimation_ = -1;
    float currentAnimSpeed_ = 1.0f;
    Engine::ChildComponentCache<Engine::Animator> animator_;
    const Engine::GameObject* object_ = nullptr; // the view's object (a component stays on its object)
    // What each frame of a hit flash reads, in the next line.
    alignas(Engine::kCacheLine) Engine::ChildComponentCache<Engine::Render::SpriteRenderer> sprite_;
    // The sprite block's stamp after the last flashing hit colour written to it; 0 for none.
    uint64_t flashStamp_ = 0;
    // That colour: what the block holds while its stamp is flashStamp_.
    Engine::Color flashColor_;

    BaseRoleEntity* role_ = nullptr;
    CameraVisibility* m_CameraVisible = nullptr;
    Engine::Render::Renderer* m_shadow = nullptr;
    bool shadowFound_ = false;
    float currentAlpha_ = 1.0f;
    float bodyScaleRadio_ = 1.0f;
};

} // namespace Kestrune
