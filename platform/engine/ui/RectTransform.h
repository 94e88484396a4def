#pragma once

#include <array>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {

enum class Axis { Horizontal = 0, Vertical = 1 };

// The rectangle of a UI node: anchors in the parent's rectangle, a pivot, a size delta and an anchored
// position. The node's Transform local position follows the anchored position; a move of the Transform
// (a tween, a world placement) is taken back into the anchored position at the next sync.
// Canvas units: y up, the root canvas maps one world unit to one screen pixel.
class RectTransform final : public Component {
public:
    // The RectTransform of `object`, or nullptr.
    static RectTransform* Of(const GameObject* object);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition();
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    // Edges relative to the anchors (lower left and upper right).
    Vector2 offsetMin();
    Vector2 offsetMax();
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    // Anchors (0,0)-(1,1), zero offsets: fills the parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this node's own space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners (screen pixels under an overlay canvas).
    Rect WorldRect() const;
    bool ContainsScreenPoint(Vector2 point) const;
    // A screen point in this node's own space.
    Vector2 ScreenToLocal(Vector2 screen) const;

    // Writes the Transform from the anchored position, after taking in any outside move.
    void Sync();
    // Sync of this node and every node below it.
    void SyncTree();
    // Set by the root canvas: the rectangle a node without a RectTransform parent lives in.
    void SetRootSize(Vector2 size);

    void ApplyProperties(const nlohmann::json& properties) override;

private:
    RectTransform* parentRect() const;
    Vector2 AnchorReference() const;
    void Pull();
    void Touched(); // a change of the rectangle: resync this subtree

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 anchored_{0.0f, 0.0f};
    Vector2 written_{0.0f, 0.0f};   // the local xy written at the last sync
    Vector2 reference_{0.0f, 0.0f}; // the anchor reference of the last sync
    bool hasRootSize_ = false;
    Vector2 rootSize_{0.0f, 0.0f};
};

} // namespace Engine::UI
