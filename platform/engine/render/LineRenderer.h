#pragma once

#include <span>
#include <vector>

#include "platform/engine/render/Renderer.h"

namespace Engine::Render {

// Adds a camera-facing strip through `points`, its width and colour running from start to end.
void EmitStrip(RenderQueue& queue, DrawKind kind, SortKey key, const ResolvedLook& look, const CameraView& camera,
               std::span<const Vector3> points, float startWidth, float endWidth, Color startColor, Color endColor);

// A polyline drawn as a camera-facing strip (aim lines, flight paths, lightning).
class LineRenderer final : public Renderer {
public:
    bool useWorldSpace = true; // otherwise the points are in the object's space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Resizes the point list; new points are at the origin.
    void setPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);

    BoundingSphere bounds() const override;
    void Emit(RenderQueue& queue, const CameraView& camera) override;
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    std::vector<Vector3> points_;
    std::vector<Vector3> scratch_;
};

// Leaves a fading ribbon behind its moving object: a point is added when the object moved at least
// `minVertexDistance`; points older than `time` seconds of game time fall off.
class TrailRenderer final : public Renderer {
public:
    TrailRenderer() : Renderer(true) {}
    float time = 0.5f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;

    // Drops every point.
    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    BoundingSphere bounds() const override;
    void Simulate(float deltaTime, float unscaledDeltaTime) override;
    void Emit(RenderQueue& queue, const CameraView& camera) override;
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    struct Point {
        Vector3 position;
        float age = 0.0f;
    };
    std::vector<Point> points_; // oldest first
    mutable std::vector<Vector3> scratch_;
};

} // namespace Engine::Render
