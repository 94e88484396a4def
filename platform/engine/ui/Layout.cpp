/*
 * Measures and arranges UI nodes in rows, columns and grids. LayoutUtility::Rebuild walks a
 * subtree from the top: each node is synced, fitted to its content and then made to arrange its
 * children, before the walk goes down to them. Measuring runs the other way, as Preferred asks a
 * group for its PreferredSize, which may ask Preferred about the children in turn. Axis 0 is
 * horizontal and 1 vertical throughout, and positions count down from the top-left corner until
 * Place converts them.
 */
#include "platform/engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

namespace {

float AlongAxis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

bool InLayout(RectTransform& rt) {
    if (!rt.gameObject()->activeSelf()) return false;
    auto* e = rt.gameObject()->GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its ignoreLayout is not honoured.
    return !(e && e->enabled() && e->ignoreLayout);
}

} // namespace

void LayoutElement::ApplyProperties(const nlohmann::json& p) {
    Read(p, "ignoreLayout", ignoreLayout);
    Read(p, "preferredWidth", preferredWidth);
    Read(p, "preferredHeight", preferredHeight);
}

// Needs a RectTransform on the group's own node, as the pointer is dereferenced unchecked.
RectTransform& LayoutGroup::rect() const { return *RectTransform::Of(gameObject()); }

// Keeps sibling order, which becomes the order of placement.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    Transform& t = gameObject()->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (RectTransform* rt = RectTransform::Of(t.GetChild(i)->gameObject()); rt && InLayout(*rt)) out.push_back(rt);
    return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) {
    // With both anchors on the parent's top-left corner, the size delta is the size itself and the
    // position is measured from that corner.
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta({width, height});
    Vector2 pivot = child.pivot();
    // The anchored position locates the pivot, with y pointing up. A 100x40 child at (10, 20) with
    // a centred pivot gets (60, -40).
    child.setAnchoredPosition({x + width * pivot.x, -(y + height * (1.0f - pivot.y))});
}

float LayoutGroup::AlignmentOffset(int axis, float available, float size) const {
    int a = static_cast<int>(childAlignment);
    // Relies on TextAnchor running row by row from UpperLeft = 0 to LowerRight = 8. MiddleRight is
    // 5, so 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down. A block larger than the space
    // gets a negative offset unless it is aligned to the start.
    float f = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    return (available - size) * f;
}

void LayoutGroup::ApplyProperties(const nlohmann::json& p) {
    if (auto it = p.find("padding"); it != p.end()) {
        if (!it->is_array() || it->size() != 4) throw std::runtime_error("property 'padding' needs [left, right, top, bottom]");
        padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    }
    ReadEnum(p, "childAlignment", childAlignment,
             {std::pair{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
              {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
              {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
              {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
              {"LowerRight", TextAnchor::LowerRight}});
}

// A controlled axis takes the preferred size; otherwise the child keeps the size it has now.
float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    return control ? LayoutUtility::Preferred(child, axis) : AlongAxis(child.size(), axis);
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    int main = vertical_ ? 1 : 0;
    float along = 0.0f, across = 0.0f;
    auto children = LayoutChildren();
    for (RectTransform* c : children) {
        along += ChildSize(*c, main);
        across = std::max(across, ChildSize(*c, 1 - main));
    }
    // The check matters for an empty list, where the unsigned size() - 1 would wrap to a huge
    // number.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    Vector2 size = vertical_ ? Vector2{across, along} : Vector2{along, across};
    return {size.x + padding.horizontal(), size.y + padding.vertical()};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    // Also protects the size() - 1 and the division by the child count below.
    if (children.empty()) return;
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    Vector2 size = rect().size();
    float availableMain = AlongAxis(size, main) - (main == 0 ? padding.horizontal() : padding.vertical());
    float availableCross = AlongAxis(size, cross) - (cross == 0 ? padding.horizontal() : padding.vertical());
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    std::vector<float> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(*c, main));
        total += sizes.back();
    }
    float extra = std::max(0.0f, availableMain - total);
    // Spare room is shared equally. With 400 available, two children of 100 and spacing 10, total
    // is 210 and extra 190, so each slot grows by 95 to 195. Overflowing children leave extra at 0
    // and are not shrunk.
    float slotExtra = expandMain ? extra / static_cast<float>(children.size()) : 0.0f;
    // Expanded slots already use up the spare room, so only an unexpanded block is aligned as a
    // whole.
    float pos = (main == 0 ? padding.left : padding.top) + (expandMain ? 0.0f : AlignmentOffset(main, availableMain, total));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        float slot = sizes[i] + slotExtra;
        float mainSize = controlMain ? slot : sizes[i];
        // A controlled child fills its slot; any other keeps its size and is aligned inside it,
        // 47.5 in for a child of 100 centred in 195.
        float mainPos = pos + (controlMain ? 0.0f : AlignmentOffset(main, slot, mainSize));
        float crossSize = ChildSize(c, cross);
        // Stretching across needs both flags; expansion alone leaves the child's size as it is.
        if (controlCross && expandCross) crossSize = availableCross;
        float crossPos = (cross == 0 ? padding.left : padding.top) + AlignmentOffset(cross, availableCross, crossSize);
        if (vertical_)
            Place(c, crossPos, mainPos, crossSize, mainSize);
        else
            Place(c, mainPos, crossPos, mainSize, crossSize);
        pos += slot + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::ApplyProperties(const nlohmann::json& p) {
    LayoutGroup::ApplyProperties(p);
    Read(p, "spacing", spacing);
    Read(p, "childControlWidth", childControlWidth);
    Read(p, "childControlHeight", childControlHeight);
    Read(p, "childForceExpandWidth", childForceExpandWidth);
    Read(p, "childForceExpandHeight", childForceExpandHeight);
}

// Both results are at least 1, since callers divide by them.
std::pair<int, int> GridLayoutGroup::Grid(int count) const {
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        int rows = std::max(1, constraintCount);
        // Rounds up: 7 cells in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (count + rows - 1) / rows);
    } else {
        float width = rect().size().x - padding.horizontal();
        // n columns take n cells but only n - 1 gaps, so one gap is added to the width before
        // dividing. Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3; the 0.001
        // keeps rounding from losing a column that fits exactly.
        columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    if (constraint == Constraint::FixedRowCount) return {columns, std::max(1, constraintCount)};
    int rows = std::max(1, (count + columns - 1) / columns);
    return {columns, rows};
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int count = static_cast<int>(LayoutChildren().size());
    // An empty grid is measured as if it held one cell.
    auto [columns, rows] = Grid(std::max(count, 1));
    // Reports only the columns in use: 2 children where 5 would fit ask for the width of 2.
    if (constraint == Constraint::Flexible) columns = std::min(columns, std::max(count, 1));
    return {padding.horizontal() + columns * cellSize.x + (columns - 1) * spacing.x,
            padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    int count = static_cast<int>(children.size());
    auto [columns, rows] = Grid(count);
    int usedColumns = std::min(columns, count);
    int usedRows = std::min(rows, (count + columns - 1) / columns);
    // Filling column by column can occupy fewer columns. 5 children with 4 fixed columns have 2
    // rows: across they use 4 columns, downwards only (5 + 1) / 2 = 3. The block is aligned by
    // what is used.
    if (startAxis == StartAxis::Vertical) {
        usedRows = std::min(rows, count);
        usedColumns = std::min(columns, (count + rows - 1) / rows);
    }
    Vector2 size = rect().size();
    float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
    float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float x0 = padding.left + AlignmentOffset(0, size.x - padding.horizontal(), blockW);
    float y0 = padding.top + AlignmentOffset(1, size.y - padding.vertical(), blockH);
    for (int i = 0; i < count; ++i) {
        int col = startAxis == StartAxis::Horizontal ? i % columns : i / rows;
        int row = startAxis == StartAxis::Horizontal ? i / columns : i % rows;
        Place(*children[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

void GridLayoutGroup::ApplyProperties(const nlohmann::json& p) {
    LayoutGroup::ApplyProperties(p);
    ReadVector2(p, "cellSize", cellSize);
    ReadVector2(p, "spacing", spacing);
    Read(p, "constraintCount", constraintCount);
    ReadEnum(p, "constraint", constraint,
             {std::pair{"Flexible", Constraint::Flexible}, {"FixedColumnCount", Constraint::FixedColumnCount},
              {"FixedRowCount", Constraint::FixedRowCount}});
    ReadEnum(p, "startAxis", startAxis, {std::pair{"Horizontal", StartAxis::Horizontal}, {"Vertical", StartAxis::Vertical}});
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    // Width goes first because a preferred height can depend on it: a flexible grid derives its
    // rows from its current width.
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Horizontal, LayoutUtility::Preferred(*rt, 0));
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(Axis::Vertical, LayoutUtility::Preferred(*rt, 1));
}

void ContentSizeFitter::ApplyProperties(const nlohmann::json& p) {
    const std::pair<const char*, FitMode> modes[] = {{"Unconstrained", FitMode::Unconstrained},
                                                      {"PreferredSize", FitMode::PreferredSize}};
    ReadEnum(p, "horizontalFit", horizontalFit, modes);
    ReadEnum(p, "verticalFit", verticalFit, modes);
}

float LayoutUtility::Preferred(RectTransform& node, int axis) {
    GameObject* go = node.gameObject();
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // Negative means unset, which is the default, and falls through to the next source; 0 is a
        // real size.
        if (v >= 0.0f) return v;
    }
    // A group on the node is asked before a text on it.
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) return AlongAxis(g->PreferredSize(), axis);
    if (auto* t = go->GetComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    return AlongAxis(node.size(), axis);
}

void LayoutUtility::Rebuild(RectTransform& root) {
    GameObject* go = root.gameObject();
    // An inactive node ends the walk for its whole subtree.
    if (!go->activeInHierarchy()) return;
    root.Sync();
    // The fitter must run before Arrange, which divides up the node's size.
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->Fit();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
    Transform& t = go->transform();
    // Children come last because Arrange has just set their sizes, which their own groups then
    // work with. A child without a RectTransform is not entered.
    for (int i = 0; i < t.childCount(); ++i)
        if (RectTransform* child = RectTransform::Of(t.GetChild(i)->gameObject())) Rebuild(*child);
}

} // namespace Engine::UI
