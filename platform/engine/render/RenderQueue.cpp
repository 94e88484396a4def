#include "platform/engine/render/RenderQueue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/engine/math/Lanes.h"

namespace Engine::Render {

namespace {

// The key's sixteen bytes as lanes, then the texture after them: equal bytes are equal fields, and items that differ
// only in the key's padding just have the same major key packed again.
bool SameKeyAndTexture(const DrawItem& a, const DrawItem& b) {
    static_assert(sizeof(SortKey) == 16 && offsetof(DrawItem, texture) == offsetof(DrawItem, key) + sizeof(SortKey));
    return AllLanes(LaneBits(LoadLanes(&a.key)) == LaneBits(LoadLanes(&b.key))) && a.texture == b.texture;
}

} // namespace

void RenderQueue::Clear() {
    vertices_.clear();
    indices_.clear();
    sortedIndices_.clear();
    items_.clear();
    instanced_.clear();
    entries_.clear();
    batches_.clear();
    counts_ = {};
    quadItems_ = 0;
    open_ = false;
}

void RenderQueue::BeginItem(DrawKind kind, SortKey key, int texture, Vector3 anchor, Color hitColor) {
    if (open_) EndItem();
    NewItem(kind, key, texture, anchor, hitColor);
    open_ = true;
}

void RenderQueue::AddTriangle(int a, int b, int c) {
    int* out = indices_.Extend(3);
    out[0] = a;
    out[1] = b;
    out[2] = c;
}

void RenderQueue::AddQuad(const Vector3 (&p)[4], Vector2 uvMin, Vector2 uvMax, Color color) {
    PushQuad(static_cast<int>(vertices_.size()) - items_.back().firstVertex, p, uvMin, uvMax, color);
}

void RenderQueue::EndItem() {
    if (!open_) return;
    open_ = false;
    DrawItem& item = items_.back();
    item.vertexCount = static_cast<int>(vertices_.size()) - item.firstVertex;
    item.indexCount = static_cast<int>(indices_.size()) - item.firstIndex;
    if (item.indexCount == 0) {
        vertices_.Truncate(static_cast<size_t>(item.firstVertex));
        items_.Truncate(items_.size() - 1);
    }
}

void RenderQueue::AddInstanced(const InstancedBatch* batch) {
    if (open_) EndItem();
    if (!batch || batch->instances.empty()) return;
    instanced_.push_back(batch);
}

inline uint64_t RenderQueue::MajorKey(const SortKey& key, int texture) {
    auto biased16 = [](int v) { return static_cast<uint64_t>(std::clamp(v, -32768, 32767) + 32768); };
    // Layer 16 bits, order 16, queue 15, batch flag 1, texture 16 (ids past 65535 share the last value and so
    // only batch less).
    uint64_t textureKey = key.batchByTexture ? static_cast<uint64_t>(std::clamp(texture, 0, 0xFFFF)) : 0u;
    return biased16(key.sortingLayer) << 48 | biased16(key.sortingOrder) << 32 |
           static_cast<uint64_t>(std::clamp(key.queue, 0, 0x7FFF)) << 17 | (key.batchByTexture ? 1ull << 16 : 0ull) |
           textureKey;
}

inline uint32_t RenderQueue::DistanceKey(float distance) {
    uint32_t bits = std::bit_cast<uint32_t>(distance);
    bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
    return ~bits;
}

bool RenderQueue::OrderByFewKeys() {
    constexpr size_t kMaxValues = 32;
    struct Value {
        uint64_t major;
        uint32_t distance;
        bool operator==(const Value&) const = default;
        bool operator<(const Value& o) const { return major < o.major || (major == o.major && distance < o.distance); }
    };
    const size_t itemCount = items_.size(), count = itemCount + instanced_.size();
    std::array<Value, kMaxValues> values;
    std::array<uint32_t, kMaxValues> starts{}; // each value's count, then where its run starts
    slots_.resize(count);
    // Through plain pointers: the byte stores of the slots could alias the lists' own fields.
    const DrawItem* items = items_.data();
    uint8_t* slots = slots_.data();
    size_t distinct = 0, last = 0;
    const auto place = [&](size_t i, const Value& v) __attribute__((always_inline)) {
        if (last >= distinct || !(values[last] == v)) {
            for (last = 0; last < distinct && !(values[last] == v);) ++last;
            if (last == distinct) {
                if (distinct == kMaxValues) return false;
                values[distinct++] = v;
            }
        }
        slots[i] = static_cast<uint8_t>(last);
        ++starts[last];
        return true;
    };
    // Neighbouring items mostly share their key and texture: the major key is packed again only when they change.
    uint64_t major = 0;
    for (size_t i = 0; i < itemCount; ++i) {
        const DrawItem& item = items[i];
        if (i == 0 || !SameKeyAndTexture(item, items[i - 1])) major = MajorKey(item.key, item.texture);
        if (!place(i, {major, DistanceKey(item.distance)})) return false;
    }
    for (size_t i = 0; i < instanced_.size(); ++i) {
        const InstancedBatch& b = *instanced_[i];
        if (!place(itemCount + i, {MajorKey(b.key, b.texture), DistanceKey(BatchDistance(b))})) return false;
    }
    const std::array<uint32_t, kMaxValues> counts = starts;
    for (size_t k = 0; k < distinct; ++k) {
        starts[k] = 0;
        for (size_t j = 0; j < distinct; ++j)
            if (values[j] < values[k]) starts[k] += counts[j];
    }
    order_.clear();
    uint32_t* order = order_.Extend(count);
    for (size_t i = 0; i < count; ++i) order[starts[slots[i]]++] = static_cast<uint32_t>(i);
    return true;
}

void RenderQueue::OrderBySort() {
    const size_t itemCount = items_.size(), count = itemCount + instanced_.size();
    entries_.clear();
    Entry* entry = entries_.Extend(count);
    uint64_t major = 0;
    // Through a plain pointer: the entries' stores could alias the item list's own fields.
    const DrawItem* items = items_.data();
    for (size_t i = 0; i < itemCount; ++i) {
        const DrawItem& item = items[i];
        if (i == 0 || !SameKeyAndTexture(item, items[i - 1])) major = MajorKey(item.key, item.texture);
        *entry++ = {major, MinorKey(item.distance, static_cast<uint32_t>(i))};
    }
    for (size_t i = 0; i < instanced_.size(); ++i) {
        const InstancedBatch& b = *instanced_[i];
        *entry++ = {MajorKey(b.key, b.texture), MinorKey(BatchDistance(b), static_cast<uint32_t>(itemCount + i))};
    }
    order_.clear();
    uint32_t* order = order_.Extend(count);
    const auto orderOfEntries = [&] {
        for (size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(entries_[i].minor);
    };
    // Items often come in drawing order already: then nothing moves. As one 128-bit number: a compare without
    // branches.
    __extension__ typedef unsigned __int128 Key;
    const auto before = [](const Entry& a, const Entry& b) { return (Key{a.major} << 64 | a.minor) < (Key{b.major} << 64 | b.minor); };
    if (std::is_sorted(entries_.begin(), entries_.end(), before)) return orderOfEntries();
    // Otherwise by the rank of `major` among the few kinds of key, then the distance bits, packed above each entry's
    // place into one 64-bit number (a cheaper compare and move than the entries').
    constexpr int kPlaceBits = 24, kMaxRanks = 256;
    majors_.clear();
    for (size_t i = 0; i < count; ++i)
        if (i == 0 || entries_[i].major != entries_[i - 1].major)
            if (std::find(majors_.begin(), majors_.end(), entries_[i].major) == majors_.end())
                majors_.push_back(entries_[i].major);
    if (majors_.size() > kMaxRanks || count >= (size_t{1} << kPlaceBits)) {
        std::sort(entries_.begin(), entries_.end(), before);
        return orderOfEntries();
    }
    std::sort(majors_.begin(), majors_.end());
    keys_.resize(count);
    uint64_t rank = 0;
    for (size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (i == 0 || e.major != entries_[i - 1].major)
            rank = static_cast<uint64_t>(std::lower_bound(majors_.begin(), majors_.end(), e.major) - majors_.begin());
        keys_[i] = rank << 56 | (e.minor >> 32) << kPlaceBits | i;
    }
    std::sort(keys_.begin(), keys_.end());
    constexpr uint64_t kPlaceMask = (uint64_t{1} << kPlaceBits) - 1;
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<uint32_t>(keys_[i] & kPlaceMask);
}

void RenderQueue::Finish() {
    if (open_) EndItem();
    if (!OrderByFewKeys()) OrderBySort();
    const DrawItem* items = items_.data();
    const size_t itemCount = items_.size();

    batches_.clear();
    // Every item's indices are drawn once: the sorted list is at most as long (trimmed to what was written).
    sortedIndices_.clear();
    int* out = sortedIndices_.Extend(indices_.size() + 6 * static_cast<size_t>(quadItems_));
    int written = 0;
    counts_.items = static_cast<int>(itemCount);
    counts_.instances = 0;
    DrawBatch* open = nullptr; // the last batch, while it is one of geometry that items may join
    int openItems = 0;
    // An open batch's indices run from its first to the last written: its counts are set once, as it closes, and
    // not kept in it through the index stores.
    const auto close = [&] {
        if (!open) return;
        open->indexCount = written - open->firstIndex;
        open->items = openItems;
    };
    for (const uint32_t index : order_.view()) {
        if (index >= itemCount) {
            const size_t batchIndex = index - itemCount;
            const InstancedBatch& b = *instanced_[batchIndex];
            close();
            batches_.push_back({b.texture, Color::clear(), 0, 0, 0, static_cast<int>(batchIndex)});
            counts_.instances += static_cast<int>(b.instances.size());
            open = nullptr;
            continue;
        }
        const DrawItem& item = items[index];
        // The flash colours compared as lanes: the colour's == on every channel at once.
        if (!open || open->texture != item.texture ||
            !AllLanes(LoadLanes(&open->hitColor) == LoadLanes(&item.hitColor))) {
            close();
            batches_.push_back({item.texture, item.hitColor, written, 0, 0, -1});
            open = &batches_.back();
            openItems = 0;
        }
        // Six indices as four lanes, then two, offset to the item's first vertex.
        const auto writeSix = [&](const int* in) __attribute__((always_inline)) {
            using Pair = int __attribute__((vector_size(8)));
            LaneBits four;
            Pair two;
            std::memcpy(&four, in, sizeof four);
            std::memcpy(&two, in + 4, sizeof two);
            four += item.firstVertex;
            two += item.firstVertex;
            std::memcpy(out + written, &four, sizeof four);
            std::memcpy(out + written + 4, &two, sizeof two);
        };
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        if (item.firstIndex < 0) { // one quad, as most items are: its triangles are constants
            writeSix(kQuad);
        } else {
            const int* in = indices_.data() + item.firstIndex;
            if (item.indexCount == 6)
                writeSix(in);
            else
                for (int k = 0; k < item.indexCount; ++k) out[written + k] = item.firstVertex + in[k];
        }
        written += item.indexCount;
        ++openItems;
    }
    close();
    sortedIndices_.Truncate(static_cast<size_t>(written));
    counts_.batches = static_cast<int>(batches_.size());
}

} // namespace Engine::Render
