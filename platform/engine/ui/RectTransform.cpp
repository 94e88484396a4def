/*
 * Computes a UI node's rectangle from its parent's and keeps the Transform's local position in
 * step with the anchored position. Sizes are worked out on demand up the parent chain, while
 * positions are pushed down by SyncTree. Pull detects that the Transform was moved from outside by
 * comparing it with written_, and converts the move using the reference_ of the last sync. Setters
 * must pull before they assign the anchored position, or a pending outside move would overwrite
 * the new value.
 */
#include "platform/engine/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Looks at the direct parent only; a plain node in between cuts the chain, and the size delta then
// serves as the full size.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = gameObject()->transform().parent();
    return parent ? Of(parent->gameObject()) : nullptr;
}

// The size is the anchors' share of the parent plus the size delta. In a parent 800 wide, anchors
// 0 to 1 and a delta of -20 give 780, which a pivot of 0.5 spreads from -390 to 390.
Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (hasRootSize_) {
        size = rootSize_;
    } else if (const RectTransform* parent = parentRect()) {
        Vector2 ps = parent->rect().size();
        size = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent || hasRootSize_) return {0.0f, 0.0f};
    Rect pr = parent->rect();
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Pull() {
    Vector3 local = gameObject()->transform().localPosition();
    if (local.x != written_.x || local.y != written_.y) {
        anchored_ = {local.x - reference_.x, local.y - reference_.y};
        written_ = {local.x, local.y};
    }
}

// Recomputes the reference and rewrites local x and y, leaving z alone. An outside move is taken
// in first, as it would be lost under the write.
void RectTransform::Sync() {
    Pull();
    if (hasRootSize_) return; // the canvas places the root itself
    reference_ = AnchorReference();
    Transform& t = gameObject()->transform();
    Vector3 local = t.localPosition();
    local.x = reference_.x + anchored_.x;
    local.y = reference_.y + anchored_.y;
    t.setLocalPosition(local);
    written_ = {local.x, local.y};
}

// Descent stops at a child without a RectTransform, so nodes below such a child are not reached.
void RectTransform::SyncTree() {
    Sync();
    Transform& t = gameObject()->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (RectTransform* child = Of(t.GetChild(i)->gameObject())) child->SyncTree();
}

void RectTransform::Touched() {
    Pull();
    SyncTree();
}

Vector2 RectTransform::anchoredPosition() {
    Pull();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    Pull();
    anchored_ = v;
    // A move leaves the size unchanged, so the children's references hold and no subtree sync is
    // needed.
    Sync();
}

void RectTransform::setAnchorMin(Vector2 v) {
    Pull();
    anchorMin_ = v;
    Touched();
}
void RectTransform::setAnchorMax(Vector2 v) {
    Pull();
    anchorMax_ = v;
    Touched();
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    Pull();
    anchorMin_ = min;
    anchorMax_ = max;
    Touched();
}
void RectTransform::setPivot(Vector2 v) {
    Pull();
    pivot_ = v;
    Touched();
}
void RectTransform::setSizeDelta(Vector2 v) {
    Pull();
    sizeDelta_ = v;
    Touched();
}

Vector2 RectTransform::offsetMin() {
    Vector2 pos = anchoredPosition();
    return {pos.x - sizeDelta_.x * pivot_.x, pos.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() {
    Vector2 pos = anchoredPosition();
    return {pos.x + sizeDelta_.x * (1.0f - pivot_.x), pos.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower left edges and keeps the upper right ones. With delta 200, pivot 0.5 and
// position 30 the edges are -70 and 130; setting -50 gives delta 180 and position 40, so the far
// edge stays at 130. The offsetMin() call also pulls, which makes anchored_ current before it is
// adjusted.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 change = v - offsetMin();
    sizeDelta_ -= change;
    anchored_ = {anchored_.x + change.x * (1.0f - pivot_.x), anchored_.y + change.y * (1.0f - pivot_.y)};
    Touched();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 change = v - offsetMax();
    sizeDelta_ += change;
    anchored_ = {anchored_.x + change.x * pivot_.x, anchored_.y + change.y * pivot_.y};
    Touched();
}

void RectTransform::Stretch() {
    Pull();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    anchored_ = {0.0f, 0.0f};
    Touched();
}

// Solves the size formula of rect() for the delta: a size of 500 in a parent 800 wide with anchors
// 0 to 1 needs -300. With both anchors at one point the delta equals the size.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = parentRect();
    Vector2 ps = parent ? parent->rect().size() : Vector2{};
    Pull();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    Touched();
}

// Fixes the size regardless of parent and anchors. It does not sync, so nodes below keep their
// positions until a sync reaches them.
void RectTransform::SetRootSize(Vector2 size) {
    hasRootSize_ = true;
    rootSize_ = size;
    sizeDelta_ = size;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = gameObject()->transform();
    return {t.TransformPoint({r.xMin(), r.yMin(), 0}), t.TransformPoint({r.xMin(), r.yMax(), 0}),
            t.TransformPoint({r.xMax(), r.yMax(), 0}), t.TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The test runs in the node's own space, so it also fits rotated or scaled nodes. Edges count as
// inside.
bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    Vector2 local = ScreenToLocal(point);
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    Vector3 p = gameObject()->transform().InverseTransformPoint({screen.x, screen.y, 0.0f});
    return {p.x, p.y};
}

void RectTransform::ApplyProperties(const nlohmann::json& p) {
    Pull();
    // Applied before the single keys, so a description can stretch the node and still override,
    // for example, its size delta.
    if (p.value("stretch", false)) {
        anchorMin_ = {0.0f, 0.0f};
        anchorMax_ = {1.0f, 1.0f};
        sizeDelta_ = {0.0f, 0.0f};
    }
    ReadVector2(p, "anchorMin", anchorMin_);
    ReadVector2(p, "anchorMax", anchorMax_);
    ReadVector2(p, "pivot", pivot_);
    ReadVector2(p, "sizeDelta", sizeDelta_);
    ReadVector2(p, "anchoredPosition", anchored_);
    Touched();
}

} // namespace Engine::UI
