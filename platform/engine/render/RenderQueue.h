#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/AppendBuffer.h"

namespace Engine::Render {

enum class DrawKind : uint8_t { Sprite, Mesh, Line, Trail, Particles, Decal, Instanced };

// One vertex of world geometry: world position, texture coordinates (origin top left), colour.
struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    Color color = Color::white();
};

// Where an item sorts: sorting layer, then order in layer, then render queue (opaque before transparent),
// then, for items that batch by texture, the texture, then the distance (far first).
struct SortKey {
    int sortingLayer = 0;
    int sortingOrder = 0;
    int queue = 2000;
    bool batchByTexture = false;
};

// A run of triangles with one texture.
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    SortKey key;
    int texture = 0;
    float distance = 0.0f; // along the camera's view, set when the item is added
    Color hitColor = Color::clear(); // flash colour blended over the texture
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0; // -1: one quad of the standard two triangles, whose indices are not stored
    int indexCount = 0;
};

// Per-instance data of an instanced batch: a quad of `size` at `position` turned by `rotation`, showing the
// texture rectangle `uvOffset` (half size x, y and centre u, v) tinted by `color` and flashed by `hitColor`.
struct InstanceData {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Vector2 size{1, 1};
    Vector4 uvOffset{0.5f, 0.5f, 0.5f, 0.5f};
    Color color = Color::white();
    Color hitColor = Color::clear();
    bool flipX = false;
    bool flipY = false;
};

// One submission for many quads of one texture.
struct InstancedBatch {
    SortKey key;
    int texture = 0;
    int layer = 0;          // object layer, for the cameras' culling masks
    bool billboard = false; // quads face the camera; otherwise they lie in the plane of `rotation`
    std::vector<InstanceData> instances;
    // When not empty, as long as `instances` and instance i's position in place of its `position`: an owner that
    // moves its quads every frame writes a dense stream instead of a line of each instance.
    std::vector<Vector3> positions;

    Vector3 PositionOf(size_t i) const { return positions.empty() ? instances[i].position : positions[i]; }
};

// What a backend submits: a texture and a range of indices, or one instanced batch.
struct DrawBatch {
    int texture = 0;
    Color hitColor = Color::clear();
    int firstIndex = 0;
    int indexCount = 0;
    int items = 0;
    int instancedBatch = -1; // index into the queue's instanced batches, or -1
};

struct DrawCounts {
    int items = 0;     // geometry draw items
    int batches = 0;   // submissions (geometry batches and instanced batches)
    int instances = 0; // quads drawn by instanced batches
    int culled = 0;    // renderers skipped by the camera

    DrawCounts& operator+=(const DrawCounts& o) {
        items += o.items;
        batches += o.batches;
        instances += o.instances;
        culled += o.culled;
        return *this;
    }
};

// A camera's frame: draw items and instanced batches, sorted and batched once by Finish().
class RenderQueue {
public:
    void Clear();
    // Sets the viewer used for distances (the camera position and view direction).
    void SetViewer(Vector3 position, Vector3 forward) {
        viewer_ = position;
        viewForward_ = forward;
    }

    // Begins an item; vertices and indices added next belong to it (indices relative to its first vertex).
    void BeginItem(DrawKind kind, SortKey key, int texture, Vector3 anchor, Color hitColor = Color::clear());
    void AddVertex(const WorldVertex& v) { vertices_.push_back(v); }
    void AddTriangle(int a, int b, int c);
    // Corners in order bottom left, top left, top right, bottom right; uv rect (u0, v0) top left to (u1, v1).
    void AddQuad(const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color);
    void EndItem();
    // An item of one quad, as BeginItem, AddQuad and EndItem make it.
    void AddQuadItem(DrawKind kind, SortKey key, int texture, Vector3 anchor, Color hitColor,
                     const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color);
    // The same in two steps, for a caller that works the quad out once its room is made (no call then holds the
    // quad's values): the item, and where its four vertices go, which WriteQuad fills before anything else is added.
    WorldVertex* AddQuadItem(DrawKind kind, SortKey key, int texture, Vector3 anchor, Color hitColor);
    static void WriteQuad(WorldVertex* v, const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color);

    // The batch is not copied: it must stay unchanged while the queue is drawn.
    void AddInstanced(const InstancedBatch* batch);

    // Sorts the items (stable) and merges neighbours of one texture and flash colour into batches.
    void Finish();

    std::span<const WorldVertex> vertices() const { return vertices_.view(); }
    std::span<const int> indices() const { return sortedIndices_.view(); }
    std::span<const DrawItem> items() const { return items_.view(); }
    const std::vector<const InstancedBatch*>& instanced() const { return instanced_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    DrawCounts counts() const { return counts_; }
    void AddCulled(int n) { counts_.culled += n; }

private:
    // Sorts as one pair of integers: the sort key and texture, then the distance (far first) and the
    // submission index, which keeps equal items in submission order. The index, in the low half of `minor`, is the
    // item's, or past the items that of an instanced batch.
    struct Entry {
        uint64_t major;
        uint64_t minor;
    };
    // Appends an item with no geometry yet, written in place.
    DrawItem& NewItem(DrawKind kind, SortKey key, int texture, Vector3 anchor, Color hitColor);
    // A quad's vertices and its two triangles, indexed from `base` in its item.
    void PushQuad(int base, const Vector3 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Color color);
    static uint64_t MajorKey(const SortKey& key, int texture);
    // The distance's half of `minor`: its bits made order-preserving, then inverted so that far sorts first.
    static uint32_t DistanceKey(float distance);
    static uint64_t MinorKey(float distance, uint32_t index) { return uint64_t{DistanceKey(distance)} << 32 | index; }
    float BatchDistance(const InstancedBatch& batch) const {
        return Vector3::Dot(batch.PositionOf(0) - viewer_, viewForward_);
    }
    // Sets order_ to the items' and then the instanced batches' indices in drawing order when their keys above the
    // index (the major key, then the distance) take few values, as a top-down view puts most items at a handful of
    // distances: the counts of the values give where each one's run starts, and one walk over the items drops each
    // index at its run's next slot, which keeps equal keys in index order. False when there are more values.
    bool OrderByFewKeys();
    // The same by sorting entries, for any number of values.
    void OrderBySort();

    Vector3 viewer_;
    Vector3 viewForward_ = Vector3::forward();
    AppendBuffer<WorldVertex> vertices_;
    AppendBuffer<int> indices_;       // as added, relative to each item's first vertex
    AppendBuffer<int> sortedIndices_; // absolute, in draw order
    AppendBuffer<DrawItem> items_;
    std::vector<const InstancedBatch*> instanced_;
    AppendBuffer<uint32_t> order_; // the drawing order, as OrderByFewKeys and OrderBySort set it
    AppendBuffer<Entry> entries_;
    std::vector<uint64_t> majors_; // a sort's distinct `major` values, in order
    std::vector<uint64_t> keys_;   // a sort's packed keys
    std::vector<uint8_t> slots_;   // each item's and batch's value, among the few
    std::vector<DrawBatch> batches_;
    DrawCounts counts_;
    int quadItems_ = 0; // items of one quad whose indices are not stored
    bool open_ = false;
};

// Inline: a sprite adds its quad through these, with no call.

inline DrawItem& RenderQueue::NewItem(DrawKind kind, SortKey key, int texture, Vector3 anchor, Color hitColor) {
    DrawItem& item = *items_.Extend(1);
    item.kind = kind;
    // Field by field: a copy of the whole key would go through the stack and read back across two stores.
    item.key.sortingLayer = key.sortingLayer;
    item.key.sortingOrder = key.sortingOrder;
    item.key.queue = key.queue;
    item.key.batchByTexture = key.batchByTexture;
    item.texture = texture;
    item.distance = Vector3::Dot(anchor - viewer_, viewForward_);
    item.hitColor = hitColor;
    item.firstVertex = static_cast<int>(vertices_.size());
    item.vertexCount = 0;
    item.firstIndex = static_cast<int>(indices_.size());
    item.indexCount = 0;
    return item;
}

[[gnu::always_inline]] inline void RenderQueue::WriteQuad(WorldVertex* v, const Vector3 (&p)[4], Vector2 uvMin,
                                                          Vector2 uvMax, Color color) {
    // uv: bottom left is (u0, v1) because v grows downwards in the texture.
    v[0] = {p[0], {uvMin.x, uvMax.y}, color};
    v[1] = {p[1], {uvMin.x, uvMin.y}, color};
    v[2] = {p[2], {uvMax.x, uvMin.y}, color};
    v[3] = {p[3], {uvMax.x, uvMax.y}, color};
}

[[gnu::always_inline]] inline void RenderQueue::PushQuad(int base, const Vector3 (&p)[4], Vector2 uvMin, Vector2 uvMax,
                                                         Color color) {
    WriteQuad(vertices_.Extend(4), p, uvMin, uvMax, color);
    int* quad = indices_.Extend(6);
    quad[0] = base;
    quad[1] = base + 1;
    quad[2] = base + 2;
    quad[3] = base;
    quad[4] = base + 2;
    quad[5] = base + 3;
}

[[gnu::always_inline]] inline WorldVertex* RenderQueue::AddQuadItem(DrawKind kind, SortKey key, int texture,
                                                                    Vector3 anchor, Color hitColor) {
    if (open_) EndItem();
    DrawItem& item = NewItem(kind, key, texture, anchor, hitColor);
    item.firstIndex = -1;
    item.vertexCount = 4;
    item.indexCount = 6;
    ++quadItems_;
    return vertices_.Extend(4);
}

[[gnu::always_inline]] inline void RenderQueue::AddQuadItem(DrawKind kind, SortKey key, int texture, Vector3 anchor,
                                                            Color hitColor, const Vector3 (&corners)[4], Vector2 uvMin,
                                                            Vector2 uvMax, Color color) {
    WriteQuad(AddQuadItem(kind, key, texture, anchor, hitColor), corners, uvMin, uvMax, color);
}

} // namespace Engine::Render
