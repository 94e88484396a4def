/*
 * Checks that sliders, scrollbars and carousels turn input into the right values and move what
 * they control. The slider test pushes raw pointer events and lets a frame handle them, whereas
 * the carousel test calls the drag handlers directly. Both work on a screen at half the canvas
 * scale, so 100 px equal 200 canvas units. CountingCell records how often a cell is created, which
 * shows whether cells are reused.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Carousel.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/platform/engine/ui/UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;
using nlohmann::json;

namespace {

// Counts the data indices a carousel cell is given.
class CountingCell final : public CarouselItem {
public:
    int created = 0;
    std::vector<int> shown;
    void OnCreate() override { ++created; }
    void SetDataIndex(int index) override {
        // The base call comes along because the test finds cells by their dataIndex().
        CarouselItem::SetDataIndex(index);
        shown.push_back(index);
    }
};

} // namespace

TEST(WidgetValues, SliderFollowsThePointerAndScrollbarMovesItsView) {
    Testing::UiTestScene scene;
    GameObject* slider = scene.Build(
        {{"name", "Slider"},
         {"components", {{{"type", "RectTransform"}, {"sizeDelta", {800, 60}}}, {{"type", "Image"}},
                         {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 10}, {"wholeNumbers", true}, {"fillRect", "Area/Fill"}}}},
         {"children", {{{"name", "Area"}, {"components", {{{"type", "RectTransform"}, {"stretch", true}}}},
                        {"children", {{{"name", "Fill"}, {"components", {{{"type", "RectTransform"}}}}}}}}}}});
    auto* s = slider->GetComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    scene.Frame();
    // Three quarters along the 800-unit bar (400 px on screen, centred at 270).
    Input::PushPointerMove({270 + 100, 480});
    // The bar spans 70 to 470 px, so x = 370 gives (370 - 70) / 400 = 0.75, or 7.5 on the range 0
    // to 10.
    Input::PushPointerDown(0, {270 + 100, 480});
    Input::PushPointerUp(0, {270 + 100, 480});
    scene.Frame();
    EXPECT_FLOAT_EQ(s->value(), 8.0f); // 7.5 rounded to a whole number
    // Press and release at the same point must report a single change.
    EXPECT_EQ(values, (std::vector<float>{8.0f}));
    // The fill follows the rounded value, 8 / 10, and not the pointer's 0.75.
    EXPECT_FLOAT_EQ(RectTransform::Of(slider->transform().Find("Area/Fill")->gameObject())->anchorMax().x, 0.8f);

    GameObject* view = scene.Build(
        {{"name", "View"},
         {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}}, {{"type", "ScrollRect"}, {"content", "Content"}, {"horizontal", false},
                                                                           {"verticalScrollbar", "../Bar"}}}},
         {"children", {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {1, 1}},
                                                               {"pivot", {0.5, 1}}, {"sizeDelta", {0, 1600}}}}}}}}});
    // The bar is built after the view that names it as "../Bar", so the path can't be resolved
    // while the view is being created; the frames below give the view time to find it.
    GameObject* bar = scene.Build({{"name", "Bar"}, {"components", {{{"type", "Scrollbar"}, {"direction", "BottomToTop"}}}}});
    scene.Frames(2);
    auto* scrollbar = bar->GetComponent<Scrollbar>();
    // The handle's share is viewport over content, 400 / 1600.
    EXPECT_NEAR(scrollbar->size(), 0.25f, 1e-4);
    EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-4); // at the top
    scrollbar->setValue(0.0f);
    scene.Frame();
    // Value 0 is the bottom, where all 1600 - 400 = 1200 hidden units have been scrolled past.
    EXPECT_NEAR(view->GetComponent<ScrollRect>()->content()->anchoredPosition().y, 1200, 1e-3);
}

TEST(WidgetValues, CarouselReusesItsCellsAndSnaps) {
    Testing::UiTestScene scene;
    // Registered before Build, which looks the cell's component up by this name.
    ComponentRegistry::Register<CountingCell>("CountingCell");
    GameObject* go = scene.Build({{"name", "Carousel"},
                                  {"components", {{{"type", "RectTransform"}, {"sizeDelta", {1000, 300}}}, {{"type", "Image"}},
                                                  {{"type", "Carousel"}, {"visibleCount", 3}, {"cellWidth", 200},
                                                   {"cell", {{"name", "Cell"}, {"components", {{{"type", "RectTransform"}}, {{"type", "CountingCell"}}}}}}}}}});
    auto* carousel = go->GetComponent<Carousel>();
    std::vector<int> centres;
    // Added before the data count is set, so that the first centre, 0, is also recorded.
    carousel->onCenterChanged.AddListener([&](int i) { centres.push_back(i); });
    carousel->SetDataCount(10);
    ASSERT_EQ(carousel->cells().size(), 3u);
    carousel->CenterOn(6, true);
    // No frame has run since CenterOn, so the jump must take effect at once.
    EXPECT_EQ(carousel->centerIndex(), 6);
    std::vector<int> shown;
    for (CarouselItem* c : carousel->cells())
        if (c->gameObject()->activeSelf()) shown.push_back(c->dataIndex());
    // Sorted because reused cells need not stand in data order.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7}));
    int created = 0;
    for (CarouselItem* c : carousel->cells()) created += static_cast<CountingCell*>(c)->created;
    // OnCreate ran once for each of the three cells; the move to index 6 gave them new indices
    // without creating others.
    EXPECT_EQ(created, 3);
    // 130 screen px to the left is 1.3 cells of 100 px (200 units at half scale); the release snaps to 7.
    PointerEventData e;
    carousel->OnBeginDrag(e);
    e.delta = {-130, 0};
    carousel->OnDrag(e);
    // The drag leaves the position at 6 + 1.3 = 7.3, and the nearest whole index is 7.
    carousel->OnEndDrag(e);
    scene.Frames(60);
    EXPECT_FLOAT_EQ(carousel->position(), static_cast<float>(carousel->centerIndex()));
    EXPECT_EQ(carousel->centerIndex(), 7);
    EXPECT_EQ(centres.front(), 0);
    EXPECT_EQ(centres.back(), 7);
    CarouselItem* centre = nullptr;
    for (CarouselItem* c : carousel->cells())
        if (c->dataIndex() == 7) centre = c;
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->gameObject()->transform().localScale().x, 1.2f, 1e-4);
}
