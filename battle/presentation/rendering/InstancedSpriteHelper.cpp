#include "battle/presentation/rendering/InstancedSpriteHelper.h"

#include "platform/engine/Time.h"

namespace Kestrune {

InstancedSpriteHelper& InstancedSpriteHelper::Instance() {
    static InstancedSpriteHelper helper;
    return helper;
}

void InstancedSpriteHelper::BeginFrameIfNew() {
    const int64_t frame = Engine::Time::frameCount();
    if (frame == frame_) return;
    frame_ = frame;
    for (int i = 0; i < used_; ++i) slots_[static_cast<size_t>(i)].batch->instances.clear();
    used_ = 0;
    last_ = -1;
}

Engine::Render::InstanceData& InstancedSpriteHelper::Add(Engine::Render::RenderQueue& queue, const Engine::Render::SortKey& key,
                                                         int texture, bool billboard) {
    BeginFrameIfNew();
    auto matches = [&](const Slot& s) {
        const Engine::Render::InstancedBatch& b = *s.batch;
        return s.queue == &queue && b.texture == texture && b.billboard == billboard && b.key.queue == key.queue &&
               b.key.sortingLayer == key.sortingLayer && b.key.sortingOrder == key.sortingOrder;
    };
    if (last_ < 0 || !matches(slots_[static_cast<size_t>(last_)])) {
        last_ = -1;
        for (int i = used_ - 1; i >= 0 && last_ < 0; --i)
            if (matches(slots_[static_cast<size_t>(i)])) last_ = i;
        if (last_ < 0) {
            if (used_ == static_cast<int>(slots_.size()))
                slots_.push_back({nullptr, std::make_unique<Engine::Render::InstancedBatch>()});
            Slot& s = slots_[static_cast<size_t>(used_)];
            s.queue = &queue;
            s.batch->key = key;
            s.batch->texture = texture;
            s.batch->billboard = billboard;
            s.batch->instances.clear();
            // The queue takes batches that hold a quad.
            Engine::Render::InstanceData& first = s.batch->instances.emplace_back();
            queue.AddInstanced(s.batch.get());
            last_ = used_++;
            return first;
        }
    }
    return slots_[static_cast<size_t>(last_)].batch->instances.emplace_back();
}

void InstancedSpriteHelper::Reset() {
    slots_.clear();
    used_ = 0;
    last_ = -1;
    frame_ = -1;
}

} // namespace Kestrune
