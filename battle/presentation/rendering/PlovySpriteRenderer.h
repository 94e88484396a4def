#pragma once

#include "platform/engine/render/SpriteRenderer.h"

namespace Kestrune {

// A sprite quad drawn as one instance of its texture's batch (InstancedSpriteHelper) instead of an item of
// its own; the scale, flips, colour and the property block's hit colour go into the instance.
class PlovySpriteRenderer final : public Engine::Render::SpriteRenderer {
public:
    float scaleX() const { return size.x; }
    float scaleY() const { return size.y; }
    // The per-instance data for a camera's view.
    Engine::Render::InstanceData Instance(const Engine::Render::CameraView& camera, int* texture) const;
    void Emit(Engine::Render::RenderQueue& queue, const Engine::Render::CameraView& camera) override;
};

} // namespace Kestrune
