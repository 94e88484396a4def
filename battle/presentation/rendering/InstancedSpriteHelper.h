#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/render/RenderQueue.h"

namespace Kestrune {

// The per-texture instanced batches of the sprite quads: each camera's queue gets one batch per texture (and
// facing) in a frame, filled by every visible quad of that texture. Batches are recycled frame to frame.
class InstancedSpriteHelper {
public:
    static InstancedSpriteHelper& Instance();

    // Adds one quad to the batch of its texture in `queue` for the frame being built.
    void Add(Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key, int texture, bool billboard,
             const Engine::Render::InstanceData& quad);
    // Batches in use this frame.
    int batchesInUse() const { return used_; }
    void Reset();

private:
    struct Slot {
        const Engine::Render::RenderQueue* queue = nullptr;
        std::unique_ptr<Engine::Render::InstancedBatch> batch;
    };
    void BeginFrameIfNew();

    std::vector<Slot> slots_;
    int used_ = 0;
    int64_t frame_ = -1;
};

} // namespace Kestrune
