#include "platform/engine/render/RenderQueue.h"

#include <algorithm>
#include <tuple>

namespace Engine::Render {

void RenderQueue::Clear() {
    vertices_.clear();
    indices_.clear();
    sortedIndices_.clear();
    items_.clear();
    instanced_.clear();
    entries_.clear();
    batches_.clear();
    counts_ = {};
    open_ = false;
}

void RenderQueue::BeginItem(DrawKind kind, SortKey key, int texture, Vector3 anchor, Color hitColor) {
    if (open_) EndItem();
    DrawItem item;
    item.kind = kind;
    item.key = key;
    item.texture = texture;
    item.hitColor = hitColor;
    item.distance = Vector3::Dot(anchor - viewer_, viewForward_);
    item.firstVertex = static_cast<int>(vertices_.size());
    item.firstIndex = static_cast<int>(indices_.size());
    items_.push_back(item);
    open_ = true;
}

void RenderQueue::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void RenderQueue::AddQuad(const Vector3 (&p)[4], Vector2 uvMin, Vector2 uvMax, Color color) {
    int base = static_cast<int>(vertices_.size()) - items_.back().firstVertex;
    // uv: bottom left is (u0, v1) because v grows downwards in the texture.
    vertices_.push_back({p[0], {uvMin.x, uvMax.y}, color});
    vertices_.push_back({p[1], {uvMin.x, uvMin.y}, color});
    vertices_.push_back({p[2], {uvMax.x, uvMin.y}, color});
    vertices_.push_back({p[3], {uvMax.x, uvMax.y}, color});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void RenderQueue::EndItem() {
    if (!open_) return;
    open_ = false;
    DrawItem& item = items_.back();
    item.vertexCount = static_cast<int>(vertices_.size()) - item.firstVertex;
    item.indexCount = static_cast<int>(indices_.size()) - item.firstIndex;
    if (item.indexCount == 0) {
        vertices_.resize(static_cast<size_t>(item.firstVertex));
        items_.pop_back();
    }
}

void RenderQueue::AddInstanced(InstancedBatch batch) {
    if (open_) EndItem();
    if (batch.instances.empty()) return;
    instanced_.push_back(std::move(batch));
}

void RenderQueue::Finish() {
    if (open_) EndItem();
    entries_.clear();
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        entries_.push_back({items_[i].key, items_[i].texture, items_[i].distance, i, -1});
    for (int i = 0; i < static_cast<int>(instanced_.size()); ++i) {
        const InstancedBatch& b = instanced_[i];
        entries_.push_back({b.key, b.texture, Vector3::Dot(b.instances.front().position - viewer_, viewForward_), -1, i});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        auto head = [](const Entry& e) { return std::tuple(e.key.sortingLayer, e.key.sortingOrder, e.key.queue, e.key.batchByTexture); };
        if (head(a) != head(b)) return head(a) < head(b);
        if (a.key.batchByTexture && a.texture != b.texture) return a.texture < b.texture;
        return a.distance > b.distance;
    });

    batches_.clear();
    sortedIndices_.clear();
    counts_.items = static_cast<int>(items_.size());
    counts_.instances = 0;
    for (const Entry& e : entries_) {
        if (e.instanced >= 0) {
            const InstancedBatch& b = instanced_[static_cast<size_t>(e.instanced)];
            batches_.push_back({b.texture, Color::clear(), 0, 0, 0, e.instanced});
            counts_.instances += static_cast<int>(b.instances.size());
            continue;
        }
        const DrawItem& item = items_[static_cast<size_t>(e.item)];
        bool joins = !batches_.empty() && batches_.back().instancedBatch < 0 && batches_.back().texture == item.texture &&
                     batches_.back().hitColor == item.hitColor;
        if (!joins) batches_.push_back({item.texture, item.hitColor, static_cast<int>(sortedIndices_.size()), 0, 0, -1});
        DrawBatch& batch = batches_.back();
        for (int k = 0; k < item.indexCount; ++k)
            sortedIndices_.push_back(item.firstVertex + indices_[static_cast<size_t>(item.firstIndex + k)]);
        batch.indexCount += item.indexCount;
        ++batch.items;
    }
    counts_.batches = static_cast<int>(batches_.size());
}

} // namespace Engine::Render
