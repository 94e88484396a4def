/*
 * Drives a sprite's shader values, and for hits also its transform, from a clip's progress. The
 * first processed frame after a stop records the defaults, later frames write values computed from
 * progress, and OnStop writes the defaults back and clears the flag so that the next play records
 * them afresh. Both behaviours keep a property block that they fill once from the renderer and
 * then reuse.
 */
#include "battle/presentation/rendering/looks/SpriteLookClips.h"

#include "data/config/SAConfigRecords.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

namespace {

constexpr const char* kState = "_State";
constexpr const char* kDissloveFade = "_DissloveFade";
constexpr const char* kHitColor = "_HitColor";

Engine::Render::MaterialPropertyBlock& BlockOf(std::optional<Engine::Render::MaterialPropertyBlock>& block,
                                               const Engine::Render::SpriteRenderer& renderer) {
    // Starting from the renderer's current block keeps values set there by others, which an empty
    // block would lack when it is written back.
    if (!block) {
        block.emplace();
        renderer.GetPropertyBlock(*block);
    }
    return *block;
}

} // namespace

// This dereferences the binding, so callers must check m_TrackBinding first.
Engine::Render::MaterialPropertyBlock& DieBehaviour::Block() { return BlockOf(m_MaterialPropertyBlock, *m_TrackBinding); }

void DieBehaviour::ProcessFrame(float progress) {
    if (!m_TrackBinding || !m_Config) return;
    m_Progress = progress;
    if (!m_FirstFrameHappened) {
        m_FirstFrameHappened = true;
        // Defaults come from the shared material, not the property block, so values written by an
        // earlier play cannot be mistaken for them.
        const auto& material = m_TrackBinding->sharedMaterial();
        m_DefualtState = material ? material->GetInt(kState) : 0;
        m_DefaultDissloveFade = material ? material->GetFloat(kDissloveFade) : 0.0f;
    }
    Engine::Render::MaterialPropertyBlock& block = Block();
    block.SetInt(kState, m_State == 2 ? 2 : 0);
    // Progress 0.25 writes 0.75, and the end of the clip writes 0.
    block.SetFloat(kDissloveFade, 1.0f - m_Progress);
    m_TrackBinding->SetPropertyBlock(block);
}

void DieBehaviour::OnStop() {
    m_FirstFrameHappened = false;
    if (!m_TrackBinding) return;
    Engine::Render::MaterialPropertyBlock& block = Block();
    block.SetInt(kState, m_DefualtState);
    block.SetFloat(kDissloveFade, m_DefaultDissloveFade);
    m_TrackBinding->SetPropertyBlock(block);
}

Engine::Render::MaterialPropertyBlock& HittedBehaviour::Block() { return BlockOf(m_MaterialPropertyBlock, *m_TrackBinding); }

void HittedBehaviour::ProcessFrame(float progress) {
    if (!m_TrackBinding || !m_Config) return;
    m_Progress = progress;
    Engine::Transform& t = m_TrackBinding->gameObject()->transform();
    if (!m_FirstFrameHappened) {
        m_FirstFrameHappened = true;
        const auto& material = m_TrackBinding->sharedMaterial();
        m_DefualtState = material ? material->GetInt(kState) : 0;
        m_DefualColor = material ? material->GetColor(kHitColor) : Engine::Color::white();
        // Scale and position must be captured before the writes below. Reading them on each frame
        // would compound the effect.
        m_DefualtScale = t.localScale();
        m_DefualtPos = t.localPosition();
    }
    m_Color = m_Config->ColorData.Color.Evaluate(m_Progress);
    Engine::Render::MaterialPropertyBlock& block = Block();
    block.SetInt(kState, m_State == 1 ? 1 : 0);
    block.SetColor(kHitColor, m_Color);
    m_TrackBinding->SetPropertyBlock(block);
    const float s = m_Config->ScaleData.curve.Evaluate(m_Progress);
    // The curve multiplies the captured scale: a base of 2 with a curve value of 1.2 gives 2.4.
    t.setLocalScale(m_DefualtScale * s);
    // The Z curve moves the sprite along local y; local z keeps its captured value.
    t.setLocalPosition(m_DefualtPos + Engine::Vector3{m_Config->MoveData.X.Evaluate(m_Progress), m_Config->MoveData.Z.Evaluate(m_Progress), 0.0f});
}

void HittedBehaviour::OnStop() {
    // The flag is saved before it is cleared. If no frame ran, the scale and position members may
    // not match the object, so the transform is left alone.
    const bool restore = m_FirstFrameHappened;
    m_FirstFrameHappened = false;
    if (!m_TrackBinding) return;
    Engine::Render::MaterialPropertyBlock& block = Block();
    block.SetInt(kState, m_DefualtState);
    block.SetColor(kHitColor, m_DefualColor);
    m_TrackBinding->SetPropertyBlock(block);
    if (!restore) return;
    Engine::Transform& t = m_TrackBinding->gameObject()->transform();
    t.setLocalScale(m_DefualtScale);
    t.setLocalPosition(m_DefualtPos);
}

} // namespace Kestrune
