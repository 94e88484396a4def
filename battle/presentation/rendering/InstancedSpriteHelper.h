#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/RenderQueue.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace Kestrune {

// The camera-independent part of a sprite quad and what it was built from, kept by its renderer between frames.
struct SpriteWorldQuad {
    const Engine::UI::Sprite* sprite = nullptr;
    int texture = 0;
    Engine::Vector2 size, pivot;
    Engine::Render::SpriteAlignment alignment = Engine::Render::SpriteAlignment::Billboard;
    int spriteTexture = -1; // the sprite's texture, -1 without a usable sprite
    Engine::Vector3 origin; // the quad's centre; for a billboard its pivot point
    Engine::Vector2 offset; // billboards: from the pivot point to the centre along the camera's right and up
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    Engine::Vector2 worldSize;
    Engine::Vector4 uvOffset;
};

// The per-texture instanced batches of the sprite quads: each camera's queue gets one batch per texture (and
// facing) in a frame, filled by every visible quad of that texture. Batches are recycled at each new frame.
class InstancedSpriteHelper {
public:
    static InstancedSpriteHelper& Instance() {
        static InstancedSpriteHelper helper;
        return helper;
    }

    // A quad for the batch of its texture in `queue` for the frame being built.
    void Add(Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key, int texture, bool billboard,
             const Engine::Render::InstanceData& quad) {
        if (frame_ != Engine::Time::frameCount()) BeginFrame();
        // Quads of one texture mostly come in runs: the batch of the previous quad first, then the batch that
        // last took this texture, then a search.
        int& recent = recentByTexture_[static_cast<size_t>(texture) % recentByTexture_.size()];
        int slot = last_;
        if (slot < 0 || !Matches(slots_[static_cast<size_t>(slot)], queue, key, texture, billboard)) {
            slot = recent;
            if (slot < 0 || !Matches(slots_[static_cast<size_t>(slot)], queue, key, texture, billboard)) slot = SlotFor(queue, key, texture, billboard);
        }
        last_ = recent = slot;
        Engine::Render::InstancedBatch& batch = *slots_[static_cast<size_t>(slot)].batch;
        batch.instances.push_back(quad);
        // The queue takes batches that hold a quad.
        if (batch.instances.size() == 1) queue.AddInstanced(&batch);
    }
    // The world quads of the enabled sprite renderers, side by side so that a frame reads them in one sweep.
    int AcquireQuad();
    void ReleaseQuad(int slot);
    SpriteWorldQuad& Quad(int slot) { return quads_[static_cast<size_t>(slot)]; }

    // Batches in use this frame.
    int batchesInUse() const { return used_; }
    void Reset();

private:
    struct Slot {
        const Engine::Render::RenderQueue* queue = nullptr;
        std::unique_ptr<Engine::Render::InstancedBatch> batch;
    };
    static bool Matches(const auto& slot, const Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key,
                        int texture, bool billboard) {
        const Engine::Render::InstancedBatch& b = *slot.batch;
        return slot.queue == &queue && b.texture == texture && b.billboard == billboard && b.key.queue == key.queue &&
               b.key.sortingLayer == key.sortingLayer && b.key.sortingOrder == key.sortingOrder;
    }
    void BeginFrame();
    // The slot of the batch for a quad of this queue, key, texture and facing (a new one when none holds it).
    int SlotFor(Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key, int texture, bool billboard);

    std::vector<Slot> slots_;
    std::vector<SpriteWorldQuad> quads_;
    std::vector<int> freeQuads_;
    int used_ = 0;
    int last_ = -1; // the slot of the previous quad
    std::array<int, 16> recentByTexture_{}; // per texture id modulo 16: the slot that last took such a quad
    int64_t frame_ = -1;
};

} // namespace Kestrune
