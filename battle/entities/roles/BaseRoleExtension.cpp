/*
 * Applies a role's animation, colour, alpha, scale and visibility to the engine components on its
 * object and children. Init links the view to a role and starts Idle; OnRelease unlinks it and
 * resets the remembered animation and alpha, so that the next show applies them again. Remembered
 * values let repeated requests return early, so a change made to a component directly can go
 * unnoticed here. Sprite roles flash through the sprite's property block, other roles through
 * their materials.
 */
#include "battle/entities/roles/BaseRoleExtension.h"

#include <cmath>

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/CameraVisibility.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

void BaseRoleExtension::Init(BaseRoleEntity& role) {
    role_ = &role;
    // Called for its side effect: the first call finds the shadow and gives it its colour.
    ShadowRenderer();
    SetAllCollider(true);
    if (BaseRoleEntity::useRenderVisible) WatchCameraVisibility();
    // Release left the current animation at -1, so Idle really starts even if the last show ended
    // in it.
    PlayAnimation(AnimationInt::Idle, 1.0f);
}

void BaseRoleExtension::WatchCameraVisibility() {
    // The reporter and its callbacks are set up once and later shows just enable it again. A view
    // with neither renderer gets no reporter and looks again at its next Init.
    if (!m_CameraVisible) {
        Engine::Render::Renderer* drawn = Sprite();
        if (!drawn) drawn = SkinnedMesh();
        if (!drawn) return;
        m_CameraVisible = drawn->gameObject()->GetComponent<CameraVisibility>();
        if (!m_CameraVisible) m_CameraVisible = drawn->gameObject()->AddComponent<CameraVisibility>();
        m_CameraVisible->onVisible = [this] { OnCameraVisible(); };
        m_CameraVisible->onInvisible = [this] { OnCameraInVisible(); };
    }
    m_CameraVisible->setEnabled(true);
}

void BaseRoleExtension::OnRelease() {
    if (m_CameraVisible) m_CameraVisible->setEnabled(false);
    // A recycled view starts animating like a new one.
    if (auto* animator = Animator()) animator->setEnabled(true);
    // No valid animation id is -1 and no normal alpha is -1, so the first request after a release
    // is not taken for a repeat.
    currentAnimation_ = -1;
    currentAnimSpeed_ = 1.0f;
    currentAlpha_ = -1.0f;
    record_ = nullptr;
    role_ = nullptr;
}

void BaseRoleExtension::Play(int animationId) {
    // Stored before the animator check, so the view reports the requested id even when nothing can
    // play it.
    currentAnimation_ = animationId;
    auto* animator = Animator();
    if (!animator) return;
    const std::string_view name = AnimationName::FromId(animationId);
    // Time 0 starts the state from its beginning; an id without a name leaves the animator as it
    // is.
    if (!name.empty()) animator->Play(name, -1, 0.0f);
}

void BaseRoleExtension::Play3DAnim(std::string_view name, float speed) {
    auto* animator = Animator();
    if (!animator) return;
    // The speed is remembered as well, so ChangeAnimSpeed compares with what the animator really
    // runs at.
    animator->speed = currentAnimSpeed_ = speed;
    animator->Play(name, -1, 0.0f);
}

void BaseRoleExtension::SetAnimBool(std::string_view name, bool value) {
    if (auto* animator = Animator()) animator->SetBool(name, value);
}

void BaseRoleExtension::PlayMeshRenderAnim(int layer) {
    if (auto* animator = Animator()) animator->SetInteger("MeshRenderLayer", layer);
}

void BaseRoleExtension::StopSetIndex() {
    if (!Sprite()) return;
    if (auto* animator = Animator()) animator->setEnabled(true);
}

Engine::Render::Renderer* BaseRoleExtension::ShadowRenderer() {
    if (!shadowFound_) {
        // Set whether or not a shadow turns up, so a role without one is searched a single time.
        shadowFound_ = true;
        Engine::Transform* child = Sprite() ? transform()->Find("ShadowSprite") : nullptr;
        m_shadow = child ? child->gameObject()->GetComponent<Engine::Render::Renderer>() : nullptr;
        if (m_shadow) {
            Engine::Render::MaterialPropertyBlock block;
            // The block is read before it is edited, which keeps the other properties already set
            // on the renderer.
            m_shadow->GetPropertyBlock(block);
            block.SetColor("_Color", m_shadowColor);
            m_shadow->SetPropertyBlock(block);
        }
    }
    return m_shadow;
}

Engine::Transform* BaseRoleExtension::Shadow() {
    Engine::Render::Renderer* shadow = ShadowRenderer();
    return shadow ? shadow->transform() : nullptr;
}

void BaseRoleExtension::UpdateBodyScale(float ratio) {
    // Ratios multiply up: 2 and then 1.5 give a scale of 3 and a capsule radius of 0.9.
    // ResetBodyScale returns to 1 and 0.3.
    bodyScaleRadio_ *= ratio;
    ApplyBodyScale();
}

void BaseRoleExtension::ResetBodyScale() {
    bodyScaleRadio_ = 1.0f;
    ApplyBodyScale();
}

void BaseRoleExtension::ApplyBodyScale() {
    if (Engine::Transform* body = BodyTransform())
        body->setLocalScale({bodyScaleRadio_, bodyScaleRadio_, bodyScaleRadio_});
    if (auto* capsule = gameObject()->GetComponent<Engine::CapsuleCollider>()) capsule->setRadius(bodyScaleRadio_ * bodyRadius);
}

void BaseRoleExtension::SetAllCollider(bool enabled) {
    std::vector<Engine::Collider*> colliders;
    // The flag includes inactive children, so colliders on hidden parts are switched too.
    gameObject()->GetComponentsInChildren(colliders, true);
    for (Engine::Collider* c : colliders) c->setEnabled(enabled);
}

void BaseRoleExtension::SetMaterialAlpha(float alpha, bool changeShadow) {
    // The test looks at alpha alone, so a call that differs just in changeShadow does nothing.
    if (std::fabs(alpha - currentAlpha_) <= 1e-6f) return;
    currentAlpha_ = alpha;
    Engine::Render::Renderer* shadow = ShadowRenderer();
    std::vector<Engine::Render::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    for (Engine::Render::Renderer* r : renderers) {
        Engine::Render::MaterialPropertyBlock block;
        if (r == shadow) {
            if (!changeShadow) continue;
            r->GetPropertyBlock(block);
            Engine::Color color = m_shadowColor;
            // Starts from the constant shadow colour, so repeated fades do not build up: alpha 0.5
            // gives 0.5 however often the shadow faded before.
            color.a *= alpha;
            block.SetColor("_Color", color);
            r->SetPropertyBlock(block);
            continue;
        }
        r->GetPropertyBlock(block);
        // Red, green and blue come from the shared material, or white without one, and alpha
        // replaces the material's own instead of scaling it.
        Engine::Color color = r->sharedMaterial() ? r->sharedMaterial()->GetColor("_Color") : Engine::Color::white();
        color.a = alpha;
        block.SetColor("_Color", color);
        r->SetPropertyBlock(block);
    }
}

namespace {

[[gnu::cold, gnu::noinline]] void SetMaterialsHitColor(const Engine::GameObject& object, Engine::Color color) {
    std::vector<Engine::Render::Renderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    // Testing the shared material first skips renderers without one; writing through material()
    // colours the renderer's own material and not the one other roles share.
    for (Engine::Render::Renderer* r : renderers)
        if (r->sharedMaterial()) r->material()->SetColor("_HitColor", color);
}

} // namespace

void BaseRoleExtension::WriteHitColor(Engine::Color color, bool flashing) {
    Engine::Render::SpriteRenderer* sprite = Sprite();
    if (!sprite) {
        SetMaterialsHitColor(*gameObject(), color);
        return;
    }
    static const int state = Engine::Render::ShaderProperty::ToID("_State");
    static const int hitColor = Engine::Render::ShaderProperty::ToID("_HitColor");
    // A block whose stamp is still the one of our last flash holds that flash's state already.
    const Engine::Render::MaterialPropertyBlock* held = sprite->propertyBlock();
    // Compared before the block is edited, since an edit takes a new stamp. When it matches,
    // "_State" is already 1 and a flash that changes colour needs to write just "_HitColor".
    const bool flashHeld = flashing && flashStamp_ != 0 && held && held->values().stamp() == flashStamp_;
    Engine::Render::MaterialPropertyBlock& block = sprite->EditPropertyBlock();
    if (!flashHeld) block.SetFloat(state, flashing ? 1.0f : 0.0f);
    block.SetColor(hitColor, color);
    // Read after both writes, otherwise SetHitColor would not recognise the block on the next
    // frame. Ending the flash stores 0, which sends the next flash through the full write.
    flashStamp_ = flashing ? block.values().stamp() : 0;
    flashColor_ = color;
}

Engine::Render::SkinnedMeshRenderer* BaseRoleExtension::SkinnedMesh() {
    return gameObject()->GetComponentInChildren<Engine::Render::SkinnedMeshRenderer>(true);
}

Engine::Render::Material* BaseRoleExtension::DissolveMaterial() {
    if (Sprite()) return nullptr;
    auto* mesh = SkinnedMesh();
    // A mesh without a shared material gives null, so callers have to test the result.
    return mesh && mesh->sharedMaterial() ? mesh->material() : nullptr;
}

Engine::Transform* BaseRoleExtension::BodyTransform() {
    if (auto* sprite = Sprite()) return sprite->transform();
    return transform()->Find("Body");
}

// Uses the record unchecked, as both callers test it first. Either change of visibility restarts
// the time away: a role gone for 2 seconds that is seen briefly begins again at 0. Once set,
// m_HasEnteredView stays true when the role goes out of view, which lets CountTimeAway tell it
// from a role not yet seen.
void BaseRoleExtension::SetCameraVisible(bool visible) {
    record_->m_IsCameraVisible = visible;
    if (visible) record_->m_HasEnteredView = true;
    record_->m_ExitViewTime = 0.0f;
    if (auto* animator = Animator()) animator->setEnabled(visible);
}

} // namespace Kestrune
