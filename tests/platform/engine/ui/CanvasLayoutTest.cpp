/*
 * Builds small UI trees from JSON in a test scene, runs the layout, then checks rectangles, draw
 * order, hit tests and generated triangles. Most numbers depend on one scale: the canvas is
 * 1080x1920 units on a 540x960 screen, so sizes and anchored positions are in canvas units, while
 * world rectangles, raycast points and vertices are in screen pixels at half the value. Tests that
 * change the tree or the screen call UpdateLayout before they read sizes that depend on it.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/UISystem.h"
#include "tests/platform/engine/ui/UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;
using nlohmann::json;

namespace {

// The result is in screen pixels, not canvas units.
Rect WorldRectOf(GameObject* go) { return RectTransform::Of(go)->WorldRect(); }

} // namespace

TEST(CanvasLayout, PortraitScalingAnchorsAndPivot) {
    Testing::UiTestScene scene;
    // Bottom-right corner anchor, 200x100 box whose pivot sits 20 units inside the corner.
    GameObject* box = scene.Build({{"name", "Box"},
                                   {"components", {{{"type", "RectTransform"}, {"anchorMin", {1, 0}}, {"anchorMax", {1, 0}},
                                                    {"pivot", {1, 0}}, {"sizeDelta", {200, 100}},
                                                    {"anchoredPosition", {-20, 20}}}}}});
    UISystem::UpdateLayout();
    // 1080x1920 canvas units on a 540x960 screen: half a pixel per unit.
    Rect canvas = RectTransform::Of(scene.canvas)->rect();
    EXPECT_FLOAT_EQ(canvas.width, 1080);
    EXPECT_FLOAT_EQ(canvas.height, 1920);
    Rect r = WorldRectOf(box);
    // Right edge: (1080 - 20) / 2 = 530. Bottom edge: 20 / 2 = 10. With the pivot in the box's own
    // corner, its size does not enter into either.
    EXPECT_NEAR(r.xMax(), 530, 1e-3);
    EXPECT_NEAR(r.yMin(), 10, 1e-3);
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.height, 50, 1e-3);
}

// Moving the transform directly must be converted back into layout data, otherwise the next layout
// pass would undo the move.
TEST(CanvasLayout, OutsideMovesOfTheTransformBecomeTheAnchoredPosition) {
    Testing::UiTestScene scene;
    GameObject* box = scene.Build({{"name", "Box"}, {"components", {{{"type", "RectTransform"}}}}});
    UISystem::UpdateLayout();
    RectTransform* rt = RectTransform::Of(box);
    box->transform().setPosition({100, 200, 0}); // world = screen pixels
    // The box is anchored to the screen centre, (270, 480), and one pixel is two units: x becomes
    // -340 and y becomes -560.
    EXPECT_NEAR(rt->anchoredPosition().x, (100 - 270) * 2, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, (200 - 480) * 2, 1e-3);
    // A resized parent keeps the anchored position, not the old transform position.
    Screen::SetSize(1080, 1920);
    UISystem::UpdateLayout();
    // At 1080 pixels wide a unit is one pixel and the centre is at 540, so the box lands at 540 -
    // 340 = 200. Keeping the old transform position would leave it at 100.
    EXPECT_NEAR(rt->WorldRect().center().x, 540 + (100 - 270) * 2, 1e-3);
}

TEST(CanvasLayout, StretchedChildFollowsItsParent) {
    Testing::UiTestScene scene;
    GameObject* panel = scene.Build({{"name", "Panel"},
                                     {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 300}}}}},
                                     {"children", {{{"name", "Fill"}, {"components", {{{"type", "RectTransform"}, {"stretch", true}}}}}}}});
    UISystem::UpdateLayout();
    RectTransform* fill = RectTransform::Of(panel->transform().Find("Fill")->gameObject());
    EXPECT_EQ(fill->size(), (Vector2{400, 300}));
    // Offsets are measured from the parent's corners, so the size becomes 400 - 10 - 30 by 300 -
    // 20 - 40. The centre moves by half the sum of each pair: (10 - 30) / 2 = -10 and (20 - 40) /
    // 2 = -10. No layout pass is needed before these are read.
    fill->setOffsetMin({10, 20});
    fill->setOffsetMax({-30, -40});
    EXPECT_EQ(fill->size(), (Vector2{360, 240}));
    EXPECT_NEAR(fill->anchoredPosition().x, -10, 1e-4);
    EXPECT_NEAR(fill->anchoredPosition().y, -10, 1e-4);
}

TEST(CanvasLayout, LayoutGroupsPlaceActiveChildren) {
    Testing::UiTestScene scene;
    // The height of 999 given to the hidden cell would be unmistakable in the column's size if the
    // group counted it.
    auto cell = [](const char* name, float h, bool active = true) {
        return json{{"name", name}, {"active", active}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {100, h}}}}}};
    };
    // The height of 10 is only a placeholder: the fitter replaces it with the preferred height of
    // 150. The third padding value is the top one, as A's distance of 20 shows.
    GameObject* column = scene.Build(
        {{"name", "Column"},
         {"components",
          {{{"type", "RectTransform"}, {"sizeDelta", {300, 10}}},
           {{"type", "VerticalLayoutGroup"}, {"spacing", 10}, {"padding", {5, 5, 20, 0}}, {"childForceExpandHeight", false},
            {"childAlignment", "UpperCenter"}},
           {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}}},
         {"children", {cell("A", 50), cell("Hidden", 999, false), cell("B", 70)}}});
    UISystem::UpdateLayout();
    RectTransform* col = RectTransform::Of(column);
    EXPECT_FLOAT_EQ(col->size().y, 20 + 50 + 10 + 70); // the inactive child takes no room
    // Distance of a child's top edge below the column's top edge.
    auto top = [&](const char* name) {
        RectTransform* rt = RectTransform::Of(column->transform().Find(name)->gameObject());
        return -rt->anchoredPosition().y - rt->size().y * (1 - rt->pivot().y);
    };
    EXPECT_FLOAT_EQ(top("A"), 20);
    EXPECT_FLOAT_EQ(top("B"), 80);

    // Three cells need 3 * 100 + 2 * 10 = 320 units and a fourth would need 430. The cells' own
    // height of 1 is overridden by cellSize.
    GameObject* grid = scene.Build({{"name", "Grid"},
                                    {"components",
                                     {{{"type", "RectTransform"}, {"sizeDelta", {330, 400}}},
                                      {{"type", "GridLayoutGroup"}, {"cellSize", {100, 50}}, {"spacing", {10, 5}}}}},
                                    {"children", {cell("0", 1), cell("1", 1), cell("2", 1), cell("3", 1)}}});
    UISystem::UpdateLayout();
    // The child named "3" is the fourth, as the names count from zero.
    RectTransform* third = RectTransform::Of(grid->transform().Find("3")->gameObject());
    EXPECT_EQ(third->size(), (Vector2{100, 50}));
    // Three columns fit in 330; the fourth cell starts the second row.
    EXPECT_FLOAT_EQ(third->anchoredPosition().x, 50);
    // The second row starts at 50 + 5 = 55, and the cell's centre is 25 further down.
    EXPECT_FLOAT_EQ(third->anchoredPosition().y, -(55 + 25));
}

TEST(CanvasDrawOrder, NestedCanvasesSortByTheirOwnOrder) {
    Testing::UiTestScene scene;
    auto image = [](const char* name) { return json{{"name", name}, {"components", {{{"type", "Image"}}}}}; };
    // A is in the root canvas (order 0); B overrides sorting with 10; C is a later root canvas with order 5.
    scene.Build(image("A"));
    GameObject* b = scene.Build({{"name", "BCanvas"},
                                 {"components", {{{"type", "Canvas"}, {"overrideSorting", true}, {"sortingOrder", 10}}}},
                                 {"children", {image("B")}}});
    (void)b;
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Canvas>()->setSortingOrder(5);
    scene.Build(image("C"), other);
    // Built last but in the root canvas, so it still draws before C and B: the canvas order is
    // compared first, then the order in the tree.
    scene.Build(image("A2"));
    std::vector<std::string> order;
    for (const UIElement& e : UISystem::CollectElements()) order.push_back(e.graphic->gameObject()->name());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A2", "C", "B"}));
}

TEST(CanvasDrawOrder, CanvasGroupsFadeAndBlockAndMasksClip) {
    Testing::UiTestScene scene;
    scene.Build({{"name", "Faded"},
                 {"components", {{{"type", "CanvasGroup"}, {"alpha", 0.5}, {"blocksRaycasts", false}}}},
                 {"children", {{{"name", "Top"}, {"components", {{{"type", "Image"}, {"color", {1, 0, 0, 0.5}}}}}}}}});
    UISystem::UpdateLayout();
    auto elements = UISystem::CollectElements();
    ASSERT_EQ(elements.size(), 1u);
    // The element carries the group's alpha alone. The image's own 0.5 stays in its colour;
    // multiplied in here it would give 0.25.
    EXPECT_FLOAT_EQ(elements[0].alpha, 0.5f);
    EXPECT_EQ(UISystem::Raycast({270, 480}), nullptr); // the group lets the pointer through

    // The viewport is 50 pixels wide around x = 270, from 245 to 295, while the image spans 70 to
    // 470. The point at x = 370 therefore hits the image's rectangle but not the mask's.
    scene.Build({{"name", "Viewport"},
                 {"components", {{{"type", "RectTransform"}, {"sizeDelta", {100, 100}}}, {{"type", "RectMask2D"}}}},
                 {"children", {{{"name", "Big"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {800, 800}}}, {{"type", "Image"}}}}}}}});
    UISystem::UpdateLayout();
    ASSERT_NE(UISystem::Raycast({270, 480}), nullptr);
    EXPECT_EQ(UISystem::Raycast({270, 480})->name(), "Big");
    EXPECT_EQ(UISystem::Raycast({270 + 100, 480}), nullptr); // outside the mask, inside the image
    DrawList list;
    UISystem::BuildDrawList(list);
    // The faded image comes first without a clip. The masked one needs a batch of its own because
    // its clip rectangle differs.
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_TRUE(list.batches[1].clipped);
    EXPECT_NEAR(list.batches[1].clip.width, 50, 1e-3);
}

TEST(ImageGeometry, FilledImagesCoverTheirShareOfTheRectangle) {
    Testing::UiTestScene scene;
    GameObject* go = scene.Build({{"name", "Fill"},
                                  {"components", {{{"type", "RectTransform"}, {"sizeDelta", {200, 100}}},
                                                  {{"type", "Image"}, {"imageType", "Filled"}}}}});
    auto* image = go->GetComponent<Image>();
    // Sums the triangle areas of the whole draw list, which holds only this image. The absolute
    // value makes the winding irrelevant, and overlapping triangles would count twice, so the sum
    // also shows double coverage.
    auto area = [&]() {
        DrawList list;
        UISystem::BuildDrawList(list);
        double sum = 0;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            Vector2 a = list.vertices[size_t(list.indices[i])].position, b = list.vertices[size_t(list.indices[i + 1])].position,
                    c = list.vertices[size_t(list.indices[i + 2])].position;
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum;
    };
    const double full = 100.0 * 50.0; // screen pixels
    struct Case {
        FillMethod method;
        float amount;
    };
    // The radial amounts end on an axis or a diagonal of the rectangle, where the share of the
    // sweep equals the share of the area. For example 0.625 of a full turn is two and a half
    // quarters: 3125 of 5000 square pixels.
    for (Case c : {Case{FillMethod::Horizontal, 0.3f}, Case{FillMethod::Vertical, 0.7f}, Case{FillMethod::Radial360, 0.25f},
                   Case{FillMethod::Radial360, 0.625f}, Case{FillMethod::Radial180, 0.5f}, Case{FillMethod::Radial90, 0.5f}}) {
        image->fillMethod = c.method;
        image->setFillAmount(c.amount);
        EXPECT_NEAR(area(), full * c.amount, 1.0) << static_cast<int>(c.method) << " " << c.amount;
    }
    image->setFillAmount(0);
    EXPECT_NEAR(area(), 0.0, 1e-6);
}
