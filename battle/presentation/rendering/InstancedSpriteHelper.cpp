#include "battle/presentation/rendering/InstancedSpriteHelper.h"

#include "platform/engine/render/RenderSystem.h"

namespace Kestrune {

InstancedSpriteHelper& InstancedSpriteHelper::Instance() {
    static InstancedSpriteHelper helper;
    return helper;
}

void InstancedSpriteHelper::BeginFrameIfNew() {
    const int64_t frame = Engine::Render::RenderSystem::framesBuilt();
    if (frame == frame_) return;
    frame_ = frame;
    for (int i = 0; i < used_; ++i) slots_[static_cast<size_t>(i)].batch->instances.clear();
    used_ = 0;
}

void InstancedSpriteHelper::Add(Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key, int texture,
                                bool billboard, const Engine::Render::InstanceData& quad) {
    BeginFrameIfNew();
    for (int i = used_ - 1; i >= 0; --i) {
        Slot& s = slots_[static_cast<size_t>(i)];
        if (s.queue == &queue && s.batch->texture == texture && s.batch->billboard == billboard &&
            s.batch->key.queue == key.queue && s.batch->key.sortingLayer == key.sortingLayer &&
            s.batch->key.sortingOrder == key.sortingOrder) {
            s.batch->instances.push_back(quad);
            return;
        }
    }
    if (used_ == static_cast<int>(slots_.size())) slots_.push_back({nullptr, std::make_unique<Engine::Render::InstancedBatch>()});
    Slot& s = slots_[static_cast<size_t>(used_++)];
    s.queue = &queue;
    s.batch->key = key;
    s.batch->texture = texture;
    s.batch->billboard = billboard;
    s.batch->instances.clear();
    s.batch->instances.push_back(quad);
    queue.AddInstanced(s.batch.get());
}

void InstancedSpriteHelper::Reset() {
    slots_.clear();
    used_ = 0;
    frame_ = -1;
}

} // namespace Kestrune
