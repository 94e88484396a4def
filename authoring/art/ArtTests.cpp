/*
 * Contains two independent art previews. One steps an enemy toward its current way point each
 * frame and moves on to the next when close, going round the list without end. The other tints a
 * renderer through a single property block that its instances share until ResetShared drops it.
 */
#include "authoring/art/ArtTests.h"

#include <fmt/format.h>

#include "battle/entities/data/AnimationNames.h"
#include "battle/entities/roles/EnemyExtension.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune {

using Engine::Vector3;

void ArtTest::Update() {
    if (!m_Sprite || m_ListMoveNode.empty()) return;
    m_Sprite->PlayAnimation(AnimationInt::Walk, 1.0f);
    const Vector3 target = m_ListMoveNode[static_cast<size_t>(current_)]->transform().position();
    Engine::Transform& sprite = *m_Sprite->transform();
    const Vector3 toTarget = target - sprite.position();
    // Arrival counts within 0.5 units. At 0.02 s a frame the step is 0.03 units, so the walker
    // doesn't jump over that circle. The index wraps to 0 after the last node, but toTarget still
    // holds the old direction, so the turn shows on the next frame.
    if (toTarget.magnitude() < 0.5f) {
        // Capped because the walk never ends and the record would keep growing.
        if (reached_.size() < 32) reached_.push_back(current_);
        current_ = (current_ + 1) % static_cast<int>(m_ListMoveNode.size());
    }
    const Vector3 direction = toTarget.magnitude() < 0.00001f ? Vector3::zero() : toTarget.normalized();
    Vector3 step = direction * (1.5f * Engine::Time::deltaTime());
    step = {step.x * MoveVecScal.x, step.y * MoveVecScal.y, step.z * MoveVecScal.z};
    // A zero step, as when time stands still, has no direction to look along, so it falls back to
    // the identity rotation.
    spriteRotation_ = step.sqrMagnitude() > 0.0f ? Engine::Quaternion::LookRotation(step) : Engine::Quaternion::identity();
    if (setSpriteRotation) setSpriteRotation(*m_Sprite, spriteRotation_);
    sprite.setPosition(sprite.position() + step);
}

// Returns the owning pointer by reference so that Start can fill it and ResetShared can empty it.
std::unique_ptr<Engine::Render::MaterialPropertyBlock>& TestMaterialProperty::materialPropertyBlock() {
    static std::unique_ptr<Engine::Render::MaterialPropertyBlock> block;
    return block;
}

// Pointers obtained earlier from sharedBlock dangle after this. The next Start that finds a
// renderer creates a new block.
void TestMaterialProperty::ResetShared() { materialPropertyBlock().reset(); }

const Engine::Render::MaterialPropertyBlock* TestMaterialProperty::sharedBlock() { return materialPropertyBlock().get(); }

void TestMaterialProperty::Start() {
    Engine::Render::Renderer* renderer = m_Renderer ? m_Renderer : gameObject()->GetComponentInChildren<Engine::Render::Renderer>();
    if (!renderer) return;
    auto& block = materialPropertyBlock();
    // Only the instance that creates the block touches the shared material's texture; later ones
    // skip this, whatever their sprite. An instance without a renderer has already returned and
    // leaves the creation to another.
    if (!block) {
        block = std::make_unique<Engine::Render::MaterialPropertyBlock>();
        auto* sprite = dynamic_cast<Engine::Render::SpriteRenderer*>(renderer);
        if (sprite && renderer->sharedMaterial())
            renderer->sharedMaterial()->setMainTexture({sprite->sprite ? sprite->sprite->texture : sprite->texture});
    }
    const Engine::Color color{RandomUtil::Random(-1.0f, 1.0f), RandomUtil::Random(-1.0f, 1.0f), RandomUtil::Random(-1.0f, 1.0f), 1.0f};
    Engine::Log::Error(fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.r, color.g, color.b, color.a));
    block->SetColor("_Color", color);
    renderer->SetPropertyBlock(*block);
}

} // namespace Kestrune
