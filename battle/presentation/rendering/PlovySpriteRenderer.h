#pragma once

#include "battle/presentation/rendering/InstancedSpriteHelper.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

// A sprite quad drawn as one instance of its texture's batch (InstancedSpriteHelper) instead of an item of
// its own; the scale, flips, colour and the property block's hit colour go into the instance. The world quad
// is kept between frames and rebuilt only when the object's pose or the picture (sprite, texture, size, pivot,
// alignment) changed.
class PlovySpriteRenderer final : public Engine::Render::SpriteRenderer, private Engine::PoseWatcher {
public:
    float scaleX() const { return size.x; }
    float scaleY() const { return size.y; }
    void Emit(Engine::Render::RenderQueue& queue, const Engine::Render::CameraView& camera) override;
    bool Draw(const Engine::Render::SphereCuller& culler, Engine::Render::RenderQueue& queue,
              const Engine::Render::CameraView& camera) override {
        return Renderer::Draw(culler, queue, camera);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PoseChanged(uint32_t) override { poseDirty_ = true; }
    bool QuadCurrent(const SpriteWorldQuad& q) const;
    void RebuildQuad(SpriteWorldQuad& q);
    void StopWatching();

    // Near the renderer's own fields, so that a clean frame reads few cache lines of it.
    int quad_ = -1; // slot in InstancedSpriteHelper's world quads while enabled
    bool poseDirty_ = true;
};

} // namespace Kestrune
