#pragma once

#include "platform/engine/render/SpriteRenderer.h"

namespace Kestrune {

// A sprite quad drawn as one instance of its texture's batch (InstancedSpriteHelper) instead of an item of
// its own; the scale, flips, colour and the property block's hit colour go into the instance.
class PlovySpriteRenderer final : public Engine::Render::SpriteRenderer {
public:
    float scaleX() const { return size.x; }
    float scaleY() const { return size.y; }
    // The texture drawn and the per-instance data for a camera's view, written into `d`.
    int Instance(const Engine::Render::CameraView& camera, const Engine::Render::ResolvedLook& look,
                 Engine::Render::InstanceData& d) const;
    int Texture(const Engine::Render::ResolvedLook& look) const;
    void Emit(Engine::Render::RenderQueue& queue, const Engine::Render::CameraView& camera) override;
};

} // namespace Kestrune
