/*
 * Recycles the per-texture batches at each new frame and hands out numbered world quads, reusing
 * freed numbers before the store grows.
 */
#include "battle/presentation/rendering/InstancedSpriteHelper.h"

#include "platform/engine/Time.h"

namespace Kestrune {

void InstancedSpriteHelper::BeginFrame() {
    frame_ = Engine::Time::frameCount();
    // Only the first used_ slots can hold quads. Their batches are emptied but kept, so the
    // instance storage is reused.
    for (int i = 0; i < used_; ++i) slots_[static_cast<size_t>(i)].batch->instances.clear();
    used_ = 0;
    last_ = -1;
    recentByTexture_.fill(-1);
}

int InstancedSpriteHelper::SlotFor(Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key, int texture,
                                   bool billboard) {
    for (int i = used_ - 1; i >= 0; --i)
        if (Matches(slots_[static_cast<size_t>(i)], queue, key, texture, billboard)) return i;
    // The batch sits behind a pointer, so its address, which Add gives to the queue, survives
    // growth of slots_.
    if (used_ == static_cast<int>(slots_.size())) slots_.push_back({nullptr, std::make_unique<Engine::Render::InstancedBatch>()});
    Slot& s = slots_[static_cast<size_t>(used_)];
    s.queue = &queue;
    s.batch->key = key;
    s.batch->texture = texture;
    s.batch->billboard = billboard;
    s.batch->instances.clear();
    return used_++;
}

int InstancedSpriteHelper::AcquireQuad() {
    if (freeQuads_.empty()) {
        quads_.emplace_back();
        return static_cast<int>(quads_.size()) - 1;
    }
    const int slot = freeQuads_.back();
    freeQuads_.pop_back();
    // A reused slot still holds its former owner's quad, so it is set back to defaults.
    quads_[static_cast<size_t>(slot)] = {};
    return slot;
}

void InstancedSpriteHelper::ReleaseQuad(int slot) { freeQuads_.push_back(slot); }

// The world quads stay: enabled renderers keep their slots across a reset.
void InstancedSpriteHelper::Reset() {
    slots_.clear();
    used_ = 0;
    last_ = -1;
    recentByTexture_.fill(-1);
    frame_ = -1;
}

} // namespace Kestrune
