/*
 * Turns point lists into camera-facing strips. Both renderers gather world-space points in
 * scratch_, resolve their look and pass both to EmitStrip, which queues two vertices per point. A
 * line's points are set from outside and stay until changed, while a trail's are recorded and aged
 * by Simulate and drawn from the object's present position back to the oldest.
 */
#include "platform/engine/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::Render {

namespace {

// Centres the sphere on the points' bounding box and takes half the diagonal plus the width as
// radius: (0,0,0) and (3,4,0) with width 0.1 give centre (1.5,2,0) and radius 2.6.
BoundingSphere Around(std::span<const Vector3> points, float width) {
    if (points.empty()) return {};
    Vector3 lo = points.front(), hi = points.front();
    for (Vector3 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {(lo + hi) * 0.5f, (hi - lo).magnitude() * 0.5f + width};
}

} // namespace

void EmitStrip(RenderQueue& queue, DrawKind kind, SortKey key, const ResolvedLook& look, const CameraView& camera,
               std::span<const Vector3> points, float startWidth, float endWidth, Color startColor, Color endColor) {
    // One point has no direction and would make the divisor n - 1 zero; leaving before BeginItem
    // also keeps an empty item out of the queue.
    if (points.size() < 2) return;
    queue.BeginItem(kind, key, look.texture, points[points.size() / 2], look.hitColor);
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Inner points take the direction between their two neighbours, which smooths the corners;
        // the ends use their single neighbour.
        Vector3 tangent = (points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1]).normalized();
        // Orthographic view rays are parallel, so one direction serves every point; in perspective
        // it differs from point to point.
        Vector3 toEye = camera.orthographic ? camera.forward * -1.0f : camera.position - points[i];
        // Perpendicular to both the line and the view, and half the width long: widths 0.3 to 0
        // give an offset of 0.075 at t = 0.5.
        Vector3 side = Vector3::Cross(tangent, toEye).normalized() * (0.5f * (startWidth + (endWidth - startWidth) * t));
        Color c = Color::Lerp(startColor, endColor, t);
        c = {c.r * look.tint.r, c.g * look.tint.g, c.b * look.tint.b, c.a * look.tint.a};
        queue.AddVertex({points[i] - side, {t, 1.0f}, c});
        queue.AddVertex({points[i] + side, {t, 0.0f}, c});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1, counted from the start of this item. For i = 1,
            // a is 0 and the quad becomes triangles 0,1,3 and 0,3,2.
            int a = static_cast<int>(2 * (i - 1));
            queue.AddTriangle(a, a + 1, a + 3);
            queue.AddTriangle(a, a + 3, a + 2);
        }
    }
    queue.EndItem();
}

void LineRenderer::setPositionCount(int count) { points_.resize(static_cast<size_t>(std::max(0, count))); }

// An index out of range is ignored and does not grow the list, so setPositionCount has to come
// first.
void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)] : Vector3{};
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) { points_.assign(positions.begin(), positions.end()); }

BoundingSphere LineRenderer::bounds() const {
    if (useWorldSpace) return Around(points_, std::max(startWidth, endWidth));
    const Transform& t = gameObject()->transform();
    std::vector<Vector3> world;
    world.reserve(points_.size());
    // The width is added unscaled in Around, matching Emit, which transforms the points but not
    // the widths.
    for (Vector3 p : points_) world.push_back(t.TransformPoint(p));
    return Around(world, std::max(startWidth, endWidth));
}

void LineRenderer::Emit(RenderQueue& queue, const CameraView& camera) {
    scratch_.clear();
    const Transform& t = gameObject()->transform();
    for (Vector3 p : points_) scratch_.push_back(useWorldSpace ? p : t.TransformPoint(p));
    // Repeating the first point closes the ring; two points would only fold the strip back over
    // itself.
    if (loop && scratch_.size() > 2) scratch_.push_back(scratch_.front());
    const ResolvedLook l = look();
    EmitStrip(queue, DrawKind::Line, sortKey(l), l, camera, scratch_, startWidth, endWidth, startColor, endColor);
}

void LineRenderer::ApplyProperties(const nlohmann::json& p) {
    Renderer::ApplyProperties(p);
    UI::Read(p, "useWorldSpace", useWorldSpace);
    UI::Read(p, "loop", loop);
    // The given list replaces the old points; a missing or non-array value leaves them as they
    // are.
    if (auto it = p.find("positions"); it != p.end() && it->is_array()) {
        points_.clear();
        for (const auto& point : *it) {
            if (!point.is_array() || point.size() != 3) throw std::runtime_error("property 'positions' needs points of 3 numbers");
            points_.push_back({point[0].get<float>(), point[1].get<float>(), point[2].get<float>()});
        }
    }
    UI::Read(p, "startWidth", startWidth);
    UI::Read(p, "endWidth", endWidth);
    UI::ReadColor(p, "startColor", startColor);
    UI::ReadColor(p, "endColor", endColor);
}

void TrailRenderer::Clear() { points_.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[static_cast<size_t>(index)].position : Vector3{};
}

BoundingSphere TrailRenderer::bounds() const {
    scratch_.clear();
    for (const Point& p : points_) scratch_.push_back(p.position);
    // Emit starts the strip at the object, so its present position has to be inside the bounds as
    // well.
    scratch_.push_back(gameObject()->transform().position());
    return Around(scratch_, std::max(startWidth, endWidth));
}

void TrailRenderer::Simulate(float deltaTime, float) {
    for (Point& p : points_) p.age += deltaTime;
    // Points are stored oldest first, so the expired ones form a prefix ending at the first point
    // still younger than `time`. If none is, the whole list goes.
    points_.erase(points_.begin(), std::find_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age < time; }));
    // Tested after the ageing, so a trail that stopped emitting still fades away.
    if (!emitting) return;
    Vector3 here = gameObject()->transform().position();
    // Measured from the last stored point, not the last frame, so slow movement adds up: at 0.04 a
    // frame and a minimum of 0.1, the third frame adds a point.
    if (points_.empty() || (points_.back().position - here).magnitude() >= minVertexDistance) points_.push_back({here, 0.0f});
}

void TrailRenderer::Emit(RenderQueue& queue, const CameraView& camera) {
    // Newest first, so the strip starts at the object with the start width.
    scratch_.clear();
    scratch_.push_back(gameObject()->transform().position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if ((it->position - scratch_.back()).sqrMagnitude() > 1e-8f) scratch_.push_back(it->position);
    const ResolvedLook l = look();
    EmitStrip(queue, DrawKind::Trail, sortKey(l), l, camera, scratch_, startWidth, endWidth, startColor, endColor);
}

void TrailRenderer::ApplyProperties(const nlohmann::json& p) {
    Renderer::ApplyProperties(p);
    UI::Read(p, "time", time);
    UI::Read(p, "minVertexDistance", minVertexDistance);
    UI::Read(p, "startWidth", startWidth);
    UI::Read(p, "endWidth", endWidth);
    UI::ReadColor(p, "startColor", startColor);
    UI::ReadColor(p, "endColor", endColor);
    UI::Read(p, "emitting", emitting);
}

} // namespace Engine::Render
