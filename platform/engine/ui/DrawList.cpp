/*
 * Turns quads and fans into vertices, indices and batches for drawing. Each shape first reserves
 * its index count in a batch, then appends its vertices and the indices pointing at them. Shapes
 * with no visible alpha are skipped before a batch is opened.
 */
#include "platform/engine/ui/DrawList.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// Adding 0.5 rounds to the nearest step: 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

int MeshBuilder::Vertex(Vector2 p, Vector2 uv, Color c) {
    list_.vertices.push_back({p, uv, Byte(c.r * tint_.r), Byte(c.g * tint_.g), Byte(c.b * tint_.b), Byte(c.a * tint_.a * alpha_)});
    return static_cast<int>(list_.vertices.size()) - 1;
}

void MeshBuilder::Reserve(int texture, int indexCount) {
    auto& batches = list_.batches;
    // Only the last batch can be extended, which keeps shapes in the order they were added.
    // Reserve must run before the indices are inserted, as firstIndex is taken from the current
    // size.
    bool same = !batches.empty() && batches.back().texture == texture && batches.back().clipped == clipped_ &&
                (!clipped_ || batches.back().clip == clip_);
    if (!same) {
        DrawBatch b;
        b.texture = texture;
        b.clipped = clipped_;
        b.clip = clip_;
        b.firstIndex = static_cast<int>(list_.indices.size());
        batches.push_back(b);
    }
    batches.back().indexCount += indexCount;
}

void MeshBuilder::AddQuad(int texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4], Color color) {
    if (color.a * tint_.a * alpha_ <= 0.0f) return;
    Reserve(texture, 6);
    int v0 = Vertex(pos[0], uv[0], color);
    int v1 = Vertex(pos[1], uv[1], color);
    int v2 = Vertex(pos[2], uv[2], color);
    int v3 = Vertex(pos[3], uv[3], color);
    list_.indices.insert(list_.indices.end(), {v0, v1, v2, v2, v3, v0});
}

void MeshBuilder::AddFan(int texture, const std::vector<Vector2>& pos, const std::vector<Vector2>& uv, Color color) {
    if (pos.size() < 3 || uv.size() != pos.size() || color.a * tint_.a * alpha_ <= 0.0f) return;
    // Triangles share the first point: 5 points give 3 triangles and 9 indices.
    int triangles = static_cast<int>(pos.size()) - 2;
    Reserve(texture, triangles * 3);
    int first = Vertex(pos[0], uv[0], color);
    for (size_t i = 1; i < pos.size(); ++i) Vertex(pos[i], uv[i], color);
    for (int t = 0; t < triangles; ++t)
        list_.indices.insert(list_.indices.end(), {first, first + t + 1, first + t + 2});
}

} // namespace Engine::UI
