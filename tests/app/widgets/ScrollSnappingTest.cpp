/*
 * Exercises three scroll helpers: one that snaps content to the nearest child, one that hands
 * drags from a nested view to its parent, and a pager that moves a scrollbar page by page. Views
 * are built from JSON templates under a shared canvas. The first two helpers get their drag calls
 * directly from the test, while the pager is fed raw pointer input. Frames supply the time in
 * which content or bar glides to its target, so positions are compared after enough of them have
 * run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/widgets/InputControl.h"
#include "app/widgets/ScrollControls.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UISystem.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/app/ui/FormTestScene.h"

using namespace Kestrune;
using Engine::UI::UiDriver;
using nlohmann::json;

namespace {

class ScrollTest : public ::testing::Test {
protected:
    ScrollTest() : scene({}) {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
    }
    // Instantiates a template under the given parent, or under the canvas when there is none. A
    // template that fails to build throws with its error text, so callers can use the result
    // without a null check.
    Engine::GameObject* Build(const json& j, Engine::GameObject* parent = nullptr) {
        std::string error;
        Engine::GameObject* go = Engine::ObjectTemplate::Instantiate(j, &(parent ? parent : canvas)->transform(), &error);
        if (!go) throw std::runtime_error(error);
        return go;
    }
    Testing::FormTestScene scene;
    Engine::GameObject* canvas = nullptr;
};

json Cell(int i, float w) {
    return {{"name", "Cell" + std::to_string(i)}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {w, 200}}}}}};
}

} // namespace

TEST_F(ScrollTest, CenterOnChildPositionsAndNearestChild) {
    Engine::GameObject* view = Build(
        {{"name", "View"},
         {"components",
          {{{"type", "RectTransform"}, {"sizeDelta", {600, 300}}}, {{"type", "ScrollRect"}, {"content", "Content"}}, {{"type", "CenterOnChild_UGUI"}}}},
         {"children",
          {{{"name", "Content"},
            {"components", {{{"type", "RectTransform"}}, {{"type", "HorizontalLayoutGroup"}, {"spacing", 20}}}},
            {"children", {Cell(0, 200), Cell(1, 200), Cell(2, 200)}}}}}});
    auto* snap = view->GetComponent<CenterOnChild_UGUI>();
    std::vector<int> centres;
    snap->_centerChanged = [&](int i) { centres.push_back(i); };
    // InitData measures the children, so it has to run once they exist and again whenever their
    // number changes.
    snap->InitData();
    // The first value is half the view less half a cell, 300 - 100 = 200. Each further child lies
    // one cell and one gap on, 200 + 20 = 220 lower: -20, then -240.
    EXPECT_EQ(snap->childrenPositions(), (std::vector<float>{200, -20, -240}));
    EXPECT_EQ(view->GetComponent<Engine::UI::ScrollRect>()->movementType, Engine::UI::ScrollRect::MovementType::Unrestricted);
    snap->SetCenterChild(2);
    scene.Frames(30, 0.05f);
    EXPECT_NEAR(view->transform().Find("Content")->localPosition().x, -240, 0.05);
    // One entry: InitData reported no change although the handler was already set, and the glide
    // to child 2 reported it a single time.
    EXPECT_EQ(centres, (std::vector<int>{2}));
    EXPECT_EQ(snap->CurCenterChildItem()->name(), "Cell2");
    // Halfway between two children the first one wins.
    Engine::Transform* content = view->transform().Find("Content");
    // 90 is 110 away from both 200 and -20, an exact tie between children 0 and 1.
    content->setLocalPosition({90, 0, 0});
    Engine::UI::PointerEventData e;
    snap->OnBeginDrag(e);
    snap->OnDrag(e);
    EXPECT_EQ(snap->currentIndex(), 0);
    // Again after a child was added: one position per child.
    Build(Cell(3, 200), content->gameObject());
    snap->InitData();
    EXPECT_EQ(snap->childrenPositions().size(), 4u);
}

TEST_F(ScrollTest, NestedViewHandsDragsToItsParentAndReportsItsSpeed) {
    Engine::GameObject* outer = Build({{"name", "Outer"},
                                       {"components", {{{"type", "RectTransform"}, {"sizeDelta", {1000, 1000}}}, {{"type", "Image"}},
                                                       {{"type", "ScrollRect"}, {"content", "Content"}}}},
                                       {"children", {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {3000, 1000}}}}}}}}});
    // The parentScroll path climbs from Inner over Outer's Content to Outer, which is why Inner
    // has to be built under that Content. Inner scrolls vertically only, so sideways drags are the
    // ones it passes on.
    Engine::GameObject* inner = Build({{"name", "Inner"},
                                       {"components", {{{"type", "RectTransform"}, {"sizeDelta", {600, 600}}}, {{"type", "Image"}},
                                                       {{"type", "VHScrollRect"}, {"parentScroll", "../.."}, {"isVertical", true}},
                                                       {{"type", "ScrollRect"}, {"content", "Content"}, {"horizontal", false}}}},
                                       {"children", {{{"name", "Content"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {600, 3000}}}}}}}}},
                                      outer->transform().Find("Content")->gameObject());
    std::vector<float> speeds;
    struct Listener {
        std::vector<float>* out;
        void On(const void*, Framework::GameEventArgs& e) { out->push_back(e.As<OnDragEndEventArgs>()->dragSpeed); }
    } listener{&speeds};
    // The handler holds a pointer to a local object while the event source belongs to the fixture
    // and outlives it. It must therefore be unsubscribed before the test ends, with a handler
    // bound to the same method and object.
    scene.events->Subscribe(OnDragEndEventArgs::EventId(), Framework::EventHandler::Bind<&Listener::On>(&listener));
    auto* nested = inner->GetComponent<VHScrollRect>();
    auto* innerScroll = inner->GetComponent<Engine::UI::ScrollRect>();
    auto* outerScroll = outer->GetComponent<Engine::UI::ScrollRect>();
    int handOvers = 0;
    nested->HDragAction.AddListener([&] { ++handOvers; });
    // Runs the hand-over to both sides to show that the speed keeps its sign: 300 px in 0.5 s
    // gives 600, and the same distance to the left gives -600.
    for (float direction : {1.0f, -1.0f}) {
        Engine::UI::PointerEventData e;
        e.position = {400, 500};
        e.delta = {5, 5}; // |dx| = |dy|: the parent takes it
        nested->OnBeginDrag(e);
        // For the length of a handed-over drag the inner view is switched off, so the two views
        // don't both follow the pointer.
        EXPECT_FALSE(innerScroll->enabled());
        EXPECT_TRUE(outerScroll->enabled());
        scene.Frames(5); // 0.5 s
        e.position = {400 + 300 * direction, 500};
        nested->OnEndDrag(e);
    }
    EXPECT_EQ(handOvers, 2);
    ASSERT_EQ(speeds.size(), 2u);
    EXPECT_NEAR(speeds[0], 600.0f, 1e-3);
    EXPECT_NEAR(speeds[1], -600.0f, 1e-3);
    // A drag that ends in the frame it began has no time and reports no speed (not a division by zero).
    Engine::UI::PointerEventData quick;
    quick.delta = {5, 0};
    nested->OnBeginDrag(quick);
    quick.position = {300, 0};
    nested->OnEndDrag(quick);
    // The last entry was -600, so a zero here also proves that the event was still sent, and sent
    // within OnEndDrag, since no frame has run.
    EXPECT_FLOAT_EQ(speeds.back(), 0.0f);
    // A vertical first movement stays with the inner view.
    Engine::UI::PointerEventData up;
    up.delta = {1, 8};
    nested->OnBeginDrag(up);
    EXPECT_TRUE(innerScroll->enabled());
    // The mirror of the case above: while the inner view has the drag the outer one is off, and
    // OnEndDrag has to switch it on again or it would stay dead to later drags.
    EXPECT_FALSE(outerScroll->enabled());
    nested->OnEndDrag(up);
    EXPECT_TRUE(outerScroll->enabled());
    scene.events->Unsubscribe(OnDragEndEventArgs::EventId(), Framework::EventHandler::Bind<&Listener::On>(&listener));
}

TEST_F(ScrollTest, PagedScrollerTurnsOnlyPastTheLimit) {
    canvas->AddComponent<InputControl>();
    Engine::GameObject* pager = Build({{"name", "Pager"},
                                       {"components", {{{"type", "RectTransform"}}, {{"type", "ScrollControl"}, {"hScrollBar", "Bar"}, {"num", 5},
                                                                                     {"nextLimit", 0.2}, {"sensitive", 1.0}}}},
                                       {"children", {{{"name", "Bar"}, {"components", {{{"type", "Scrollbar"}, {"value", 0.5}}}}}}}});
    auto* control = pager->GetComponent<ScrollControl>();
    auto* bar = pager->transform().Find("Bar")->gameObject()->GetComponent<Engine::UI::Scrollbar>();
    scene.Frame();
    control->ActiveDragEvent();
    control->ActiveDragEvent(); // a second call does not subscribe twice
    // Five pages leave four steps of 0.25 on the bar, and pages count from 1: 0.5 / 0.25 + 1 = 3.
    EXPECT_EQ(control->currentIndex(), 3);
    // Screen width 1080 and drag gain 0.25: a drag of 324 px left moves the bar +0.075 (0.3 page).
    auto drag = [&](float dx) {
        Engine::Input::PushPointerMove({540, 900});
        Engine::Input::PushPointerDown(0, {540, 900});
        scene.Frame();
        Engine::Input::PushPointerMove({540 + dx, 900});
        scene.Frame();
        Engine::Input::PushPointerUp(0, {540 + dx, 900});
        scene.Frame();
        scene.Frames(40);
    };
    drag(-324.0f);
    // 0.3 of a page is past nextLimit, 0.2, so the pager turns from 3 to 4, whose bar value is 3 x
    // 0.25 = 0.75.
    EXPECT_EQ(control->targetIndex(), 4);
    EXPECT_NEAR(bar->value(), 0.75f, 1e-4);
    EXPECT_EQ(control->currentIndex(), 4);
    drag(108.0f); // 0.1 of a page back: returns to the target
    EXPECT_EQ(control->targetIndex(), 4);
    EXPECT_NEAR(bar->value(), 0.75f, 1e-4);
    control->SetNextIndex(1);
    scene.Frames(40);
    // Page 1 is the start of the bar. SetNextIndex goes there directly, across three pages, with
    // no drag and no limit involved.
    EXPECT_NEAR(bar->value(), 0.0f, 1e-4);
}
