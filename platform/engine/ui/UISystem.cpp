/*
 * Lays out the root canvases, flattens their object trees into a back-to-front list of graphics,
 * and uses that list both for drawing and for hit testing. Walk gathers the graphics into blocks,
 * one per root canvas or nested canvas with its own sorting, and CollectElements sorts and joins
 * them. BuildDrawList refreshes the layout first; the raycasts do not, so they depend on an
 * earlier UpdateLayout.
 */
#include "platform/engine/ui/UISystem.h"

#include <algorithm>

#include "platform/engine/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

struct Block {
    int sortingOrder;
    size_t sequence;
    std::vector<UIElement> elements;
};

// Inherited settings, passed by value through Walk so that a change reaches the node's subtree but
// not its siblings.
struct State {
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
};

// Disjoint rectangles give size 0, not a negative one: spans 0..10 and 20..30 yield x 20 and width
// 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The block is passed as an index because push_back may move the vector's contents. isBlockRoot
// stops a canvas that has just opened its block from opening another one without end.
void Walk(GameObject* node, State state, size_t block, std::vector<Block>& blocks, bool isBlockRoot) {
    if (!node->activeSelf() || node->destroyed()) return;
    if (auto* canvas = node->GetComponent<Canvas>(); canvas && !isBlockRoot && canvas->enabled() && canvas->overrideSorting()) {
        blocks.push_back({canvas->sortingOrder(), blocks.size(), {}});
        Walk(node, state, blocks.size() - 1, blocks, true);
        return;
    }
    if (auto* group = node->GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25, unless the inner one ignores its
        // parents.
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        state.blocks = group->ignoreParentGroups ? group->blocksRaycasts : state.blocks && group->blocksRaycasts;
    }
    if (auto* graphic = node->GetComponent<Graphic>(); graphic && graphic->enabled())
        blocks[block].elements.push_back({graphic, state.alpha, state.clipped, state.clip, state.blocks});
    // Comes after the node's own graphic was added, so the mask clips the children but not that
    // graphic.
    if (auto* mask = node->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        Rect r = RectTransform::Of(node)->WorldRect();
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    Transform& t = node->transform();
    for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), state, block, blocks, false);
}

} // namespace

void UISystem::UpdateLayout() {
    float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    for (Canvas* canvas : Canvas::RootCanvases()) {
        float scale = canvas->scaleFactor();
        RectTransform* rt = RectTransform::Of(canvas->gameObject());
        if (!rt) continue;
        // The root is sized in canvas units: a 1920x1080 screen at scale 1.5 gives 1280x720, and
        // the local scale set below brings it back to pixels. Rebuild follows because it lays out
        // from this size.
        rt->SetRootSize({width / scale, height / scale});
        Transform& t = canvas->gameObject()->transform();
        t.setLocalScale({scale, scale, 1.0f});
        t.setPosition({width / 2, height / 2, 0.0f});
        LayoutUtility::Rebuild(*rt);
    }
}

std::vector<UIElement> UISystem::CollectElements() {
    std::vector<Block> blocks;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        if (!canvas->gameObject()->activeInHierarchy()) continue;
        blocks.push_back({canvas->sortingOrder(), blocks.size(), {}});
        Walk(canvas->gameObject(), State{}, blocks.size() - 1, blocks, true);
    }
    // Stability keeps blocks of equal order in the sequence they were found, so later ones draw on
    // top.
    std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.sortingOrder < b.sortingOrder; });
    std::vector<UIElement> out;
    for (Block& b : blocks) out.insert(out.end(), b.elements.begin(), b.elements.end());
    return out;
}

void UISystem::BuildDrawList(DrawList& out) {
    out.Clear();
    UpdateLayout();
    MeshBuilder mesh(out);
    for (const UIElement& e : CollectElements()) {
        // Skips drawing only; RaycastAll does not look at alpha, so an invisible graphic can still
        // be hit.
        if (e.alpha <= 0.0f) continue;
        if (e.clipped && (e.clip.width <= 0.0f || e.clip.height <= 0.0f)) continue;
        mesh.SetState(e.alpha, e.clipped, e.clip);
        mesh.SetTint(e.graphic->tint());
        size_t before = out.indices.size();
        e.graphic->Populate(mesh);
        // Counts graphics that really added geometry; an empty Text, for example, adds none.
        if (out.indices.size() != before) ++out.graphics;
    }
}

std::vector<GameObject*> UISystem::RaycastAll(Vector2 point) {
    std::vector<GameObject*> hits;
    auto elements = CollectElements();
    // Reverse drawing order puts the topmost hit first, which Raycast relies on.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const UIElement& e = *it;
        if (!e.blocksRaycasts || !e.graphic->raycastTarget()) continue;
        if (e.clipped && !e.clip.Contains(point)) continue;
        if (e.graphic->HitTest(point)) hits.push_back(e.graphic->gameObject());
    }
    return hits;
}

GameObject* UISystem::Raycast(Vector2 point) {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace Engine::UI
