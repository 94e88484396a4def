#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"

namespace Engine::UI {

// One vertex of the UI mesh: screen pixels (origin bottom left), texture coordinates (origin top left).
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A run of triangles that share one texture and one clip rectangle.
struct DrawBatch {
    int texture = 0;
    bool clipped = false;
    Rect clip; // screen pixels, origin bottom left
    int firstIndex = 0;
    int indexCount = 0;
};

// The frame's UI geometry in draw order, batched by texture and clip.
struct DrawList {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    int graphics = 0; // graphics that produced geometry

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
        graphics = 0;
    }
};

// Appends geometry to a draw list with the current alpha and clip applied.
class MeshBuilder {
public:
    explicit MeshBuilder(DrawList& list) : list_(list) {}

    void SetState(float alpha, bool clipped, Rect clip) {
        alpha_ = alpha;
        clipped_ = clipped;
        clip_ = clip;
    }
    void SetTint(Color tint) { tint_ = tint; }
    float alpha() const { return alpha_; }
    // Corners in order bottom left, top left, top right, bottom right.
    void AddQuad(int texture, const Vector2 (&pos)[4], const Vector2 (&uv)[4], Color color);
    // A convex polygon as a triangle fan around its first point.
    void AddFan(int texture, const std::vector<Vector2>& pos, const std::vector<Vector2>& uv, Color color);

private:
    int Vertex(Vector2 p, Vector2 uv, Color c);
    void Reserve(int texture, int indexCount);

    DrawList& list_;
    float alpha_ = 1.0f;
    Color tint_ = Color::white();
    bool clipped_ = false;
    Rect clip_;
};

} // namespace Engine::UI
