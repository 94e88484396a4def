/*
 * Drives a scroll view and a recycling list with simulated pointer input and hand-stepped frames,
 * then checks where the content ends up. ScrollView supplies the shared scene description: a
 * 600-unit viewport over 1000 units of content, which leaves 400 hidden. The scroll tests press,
 * move and release through UiDriver and run a frame after each step, so that the components can
 * react before the position is read. The list test adds a LoopListView to the same description and
 * jumps through a thousand rows.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/platform/engine/ui/UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;
using nlohmann::json;

namespace {

// The content is anchored and pivoted at the viewport's top edge, so its anchored y is 0 at the
// top and grows as it is dragged up. A zero width delta between stretched anchors gives it the
// viewport's width.
json ScrollView(const char* movement) {
    return {{"name", "Scroll"},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {400, 600}}},
              {{"type", "Image"}},
              {{"type", "RectMask2D"}},
              {{"type", "ScrollRect"}, {"content", "Content"}, {"horizontal", false}, {"movementType", movement}}}},
            {"children",
             {{{"name", "Content"},
               {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}},
                                {"sizeDelta", {0, 1000}}}}}}}}};
}

} // namespace

TEST(ScrollRectMovement, ClampedStopsAtTheEndAndElasticSpringsBack) {
    for (const char* movement : {"Clamped", "Elastic"}) {
        Testing::UiTestScene scene;
        GameObject* go = scene.Build(ScrollView(movement));
        auto* scroll = go->GetComponent<ScrollRect>();
        scene.Frame();
        UiDriver::PressDown("Canvas/Scroll");
        scene.Frame();
        for (int i = 0; i < 10; ++i) {
            UiDriver::MoveBy({0, 40}); // 400 screen px up = 800 canvas units; only 400 are hidden
            scene.Frame();
        }
        // Read before the release, while the pointer still holds the content; the elastic
        // overshoot is gone once the content has settled.
        float dragged = scroll->content()->anchoredPosition().y;
        UiDriver::Release("");
        scene.Frame();
        if (std::string(movement) == "Clamped") {
            EXPECT_NEAR(dragged, 400, 1e-3);
        } else {
            EXPECT_GT(dragged, 400); // rubber band past the end
            EXPECT_LT(dragged, 800);
        }
        for (int i = 0; i < 120; ++i) scene.Frame();
        EXPECT_NEAR(scroll->content()->anchoredPosition().y, 400, 0.5) << movement;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3) << movement;
    }
}

TEST(ScrollRectMovement, InertiaKeepsMovingAfterRelease) {
    Testing::UiTestScene scene;
    GameObject* go = scene.Build(ScrollView("Clamped"));
    auto* scroll = go->GetComponent<ScrollRect>();
    // With 5000 units of content 4400 are hidden, so the 200-unit drag (5 moves of 20 px at half
    // scale) ends far from the limit, where clamping would stop the glide.
    RectTransform::Of(scroll->content()->gameObject())->setSizeDelta({0, 5000});
    scene.Frame();
    UiDriver::PressDown("Canvas/Scroll");
    scene.Frame();
    for (int i = 0; i < 5; ++i) {
        UiDriver::MoveBy({0, 20});
        scene.Frame();
    }
    UiDriver::Release("");
    scene.Frame();
    float atRelease = scroll->content()->anchoredPosition().y;
    for (int i = 0; i < 30; ++i) scene.Frame();
    EXPECT_GT(scroll->content()->anchoredPosition().y, atRelease + 50);
}

TEST(RecyclingList, MakesOnlyTheRowsInViewAndReusesThem) {
    Testing::UiTestScene scene;
    json view = ScrollView("Clamped");
    view["components"].push_back({{"type", "LoopListView"},
                                   {"templates",
                                    {{"Row", {{"name", "Row"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 100}}}, {{"type", "Text"}}}}}},
                                     {"Tall", {{"name", "Tall"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 300}}}}}}}}}});
    GameObject* go = scene.Build(view);
    auto* list = go->GetComponent<LoopListView>();
    std::vector<int> asked;
    // Indices 5, 15, 25 and so on use the tall template, so ten rows span 9 * 100 + 300 = 1200
    // units. That template has no Text, hence the null check.
    list->InitListView(1000, [&](LoopListView& l, int index) {
        asked.push_back(index);
        LoopListViewItem* item = l.NewListViewItem(index % 10 == 5 ? "Tall" : "Row");
        if (auto* t = item->gameObject()->GetComponent<Text>()) t->setText(std::to_string(index));
        return item;
    });
    scene.Frame();
    // 600 units of view: rows 0-4 (500) and the tall row 5.
    EXPECT_EQ(list->shownItemCount(), 6);
    EXPECT_EQ(list->GetShownItemByItemIndex(5)->templateName(), "Tall");
    // Row 6 would start at 500 + 300 = 800, below the 600-unit view.
    EXPECT_EQ(list->GetShownItemByItemIndex(6), nullptr);
    for (int step = 0; step < 50; ++step) {
        list->MovePanelToItemIndex(step * 20);
        scene.Frame();
    }
    // Fifty jumps with several rows in view each would need far more than 16 rows unless those
    // that leave the view are used again.
    EXPECT_LE(list->createdItemCount(), 16);
    LoopListViewItem* first = list->GetShownItemByItemIndex(980);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->GetComponent<Text>()->text(), "980");
    // Shrinking the list drops rows past the end.
    list->SetListItemCount(3, true);
    scene.Frame();
    EXPECT_EQ(list->shownItemCount(), 3);
    EXPECT_EQ(list->itemTotalCount(), 3);
}
