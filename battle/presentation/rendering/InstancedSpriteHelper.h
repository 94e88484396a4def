#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/render/RenderQueue.h"

namespace Kestrune {

// The per-texture instanced batches of the sprite quads: each camera's queue gets one batch per texture (and
// facing) in a frame, filled by every visible quad of that texture. Batches are recycled at each new frame.
class InstancedSpriteHelper {
public:
    static InstancedSpriteHelper& Instance();

    // A new quad in the batch of its texture in `queue` for the frame being built, to be filled in place.
    Engine::Render::InstanceData& Add(Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key, int texture,
                                      bool billboard);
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
    int last_ = -1; // the slot of the previous quad
    int64_t frame_ = -1;
};

} // namespace Kestrune
