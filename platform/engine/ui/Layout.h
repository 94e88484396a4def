#pragma once

#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/Text.h"

namespace Engine::UI {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Overrides the size a layout group gives a child, or keeps the child out of layout.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    void ApplyProperties(const nlohmann::json& properties) override;
};

// Base of the layout groups: arranges the active children of its node in the layout pass.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual Vector2 PreferredSize() const = 0;
    virtual void Arrange() = 0;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    // Places a child with its top-left corner at (x, y) below the node's top-left corner.
    static void Place(RectTransform& child, float x, float y, float width, float height);
    // Offset of a block of `size` inside `available` by the child alignment (0 start, 0.5 middle, 1 end).
    float AlignmentOffset(int axis, float available, float size) const;
    RectTransform& rect() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    Vector2 PreferredSize() const override;
    void Arrange() override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float ChildSize(RectTransform& child, int axis) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class StartAxis { Horizontal, Vertical };
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    StartAxis startAxis = StartAxis::Horizontal;

    Vector2 PreferredSize() const override;
    void Arrange() override;
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    // Columns and rows for `count` cells.
    std::pair<int, int> Grid(int count) const;
};

// Sizes its node to the preferred size of its content (a layout group or a text) on the chosen axes.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
    void ApplyProperties(const nlohmann::json& properties) override;
};

struct LayoutUtility {
    // The size a layout gives a node: a LayoutElement's setting, else its layout group's or text's
    // preferred size, else its current size.
    static float Preferred(RectTransform& node, int axis);
    // Runs the fitters and layout groups of a subtree, parents first, and syncs the rectangles.
    static void Rebuild(RectTransform& root);
};

} // namespace Engine::UI
