#pragma once

#include <vector>

#include "battle/entities/BaseEntityExtension.h"
#include "platform/engine/math/Color.h"

namespace Engine {
class Transform;
namespace Render {
class Material;
class Renderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
} // namespace Render
} // namespace Engine

namespace Kestrune {

class BaseRoleData;

// The view of a role: animations by id, colliders, the hit flash and the alpha of its renderers.
class BaseRoleExtension : public BaseEntityExtension {
public:
    void SetRecord(BaseRoleData* record) { record_ = record; }
    void OnRelease() override { record_ = nullptr; }
    void SetAlpha(float alpha) override { SetMaterialAlpha(alpha); }

    // Plays the animator state named after the id at that speed; nothing without an animator.
    void PlayAnimation(int animationId, float speed);
    void ChangeAnimSpeed(float speed);
    int CurrentAnimation() const { return currentAnimation_; }
    void SetAllCollider(bool enabled);
    // "_Color" alpha in each renderer's property block.
    void SetMaterialAlpha(float alpha);
    // The hit flash: "_State" and "_HitColor" in the sprite's block, else "_HitColor" on the materials.
    void SetHitColor(Engine::Color color, bool flashing);
    // The transform the hit shake moves: the sprite's, else the child "Body"; null without either.
    Engine::Transform* BodyTransform();
    Engine::Render::SpriteRenderer* Sprite();
    Engine::Render::SkinnedMeshRenderer* SkinnedMesh();
    // The own material of the skinned mesh, when there is one and no sprite (the dissolving body).
    Engine::Render::Material* DissolveMaterial();

    void OnCameraVisible();
    void OnCameraInVisible();

private:
    BaseRoleData* record_ = nullptr;
    int currentAnimation_ = -1;
};

} // namespace Kestrune
