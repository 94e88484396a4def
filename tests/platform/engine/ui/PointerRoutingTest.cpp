/*
 * Simulates a pointer and keyboard through UiDriver and TextEntry, and checks which component
 * reacts. Input is queued by the driver and handled by the next scene.Frame(), so each step is
 * followed by a frame before anything is checked. A press is aimed at a place on screen, not
 * delivered to the named object: whatever graphic lies on top there is hit, and the event then
 * goes up to the nearest parent that handles it.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/platform/engine/ui/UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;
using nlohmann::json;

namespace {

// Records every pointer event it receives.
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Names in order of arrival, so a test can check the sequence as well as the number of events.
    std::vector<std::string> events;
    int lastClickCount = 0;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override {
        events.push_back("click");
        lastClickCount = e.clickCount;
    }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// The image is what makes the box a target for the pointer. The x offset is counted from the
// parent's centre, in canvas units.
json Box(const char* name, float x, float w = 200) {
    return {{"name", name},
            {"components", {{{"type", "RectTransform"}, {"sizeDelta", {w, 200}}, {"anchoredPosition", {x, 0}}}, {{"type", "Image"}}}}};
}

} // namespace

TEST(PointerRouting, ClickGoesToTheTopmostButtonOnly) {
    Testing::UiTestScene scene;
    GameObject* under = scene.Build(Box("Under", 0));
    // Built later, so it lies on top. It is half as wide but still covers the centre, which is
    // where Click aims.
    GameObject* over = scene.Build(Box("Over", 0, 100));
    int underClicks = 0, overClicks = 0;
    under->AddComponent<Button>()->onClick.AddListener([&] { ++underClicks; });
    over->AddComponent<Button>()->onClick.AddListener([&] { ++overClicks; });
    // The result tells only that the path was found, not that this object received the click.
    ASSERT_TRUE(UiDriver::Click("Canvas/Under"));
    scene.Frame();
    EXPECT_EQ(overClicks, 1); // Over covers Under's centre
    EXPECT_EQ(underClicks, 0);
    over->GetComponent<Button>()->setInteractable(false);
    UiDriver::Click("Canvas/Under");
    scene.Frame();
    EXPECT_EQ(overClicks, 1); // a disabled button still covers what is below it
    EXPECT_EQ(underClicks, 0);
    // An inactive object no longer takes part in the hit test, so the same click now reaches the
    // button underneath.
    over->SetActive(false);
    UiDriver::Click("Canvas/Under");
    scene.Frame();
    EXPECT_EQ(underClicks, 1);
    EXPECT_FALSE(UiDriver::Click("Canvas/Missing"));
}

TEST(PointerRouting, EventsBubbleToTheNearestHandlerAndDragNeedsTheThreshold) {
    Testing::UiTestScene scene;
    GameObject* panel = scene.Build({{"name", "Panel"},
                                     {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}}}},
                                     {"children", {Box("Icon", 0)}}});
    // The recorder sits on the panel, which has no image of its own: events arrive only by way of
    // the icon.
    auto* rec = panel->AddComponent<Recorder>();
    UiDriver::PressDown("Canvas/Panel/Icon");
    scene.Frame();
    UiDriver::MoveBy({3, 0}); // below the 10 px threshold
    scene.Frame();
    // Now 13 pixels from the press point, so the drag begins and its first drag event follows in
    // the same frame.
    UiDriver::MoveBy({10, 0});
    scene.Frame();
    UiDriver::MoveBy({10, 0});
    scene.Frame();
    UiDriver::Release("");
    scene.Frame();
    // The click still comes after a drag because the panel handles both press and drag. A drag
    // taken over by a different object cancels it.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    rec->events.clear();
    // Without the pause, the click that ended the drag could count towards the double click tested
    // next.
    for (int i = 0; i < 30; ++i) scene.Frame(); // past the double-click time
    UiDriver::Click("Canvas/Panel/Icon");
    scene.Frame();
    UiDriver::Click("Canvas/Panel/Icon");
    scene.Frame();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}));
    EXPECT_EQ(rec->lastClickCount, 2);
}

TEST(PointerRouting, DragOnAParentCancelsTheChildsClick) {
    Testing::UiTestScene scene;
    GameObject* panel = scene.Build({{"name", "Panel"},
                                     {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 400}}}, {{"type", "ScrollRect"}}}},
                                     {"children", {Box("Icon", 0)}}});
    (void)panel;
    int clicks = 0;
    // The button takes the press while the ScrollRect on its parent takes the drag, so the two
    // handlers are different objects.
    UiDriver::Find("Canvas/Panel/Icon")->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    UiDriver::PressDown("Canvas/Panel/Icon");
    scene.Frame();
    // 20 pixels, well over the drag threshold.
    UiDriver::MoveBy({0, 20});
    scene.Frame();
    UiDriver::Release("");
    scene.Frame();
    EXPECT_EQ(clicks, 0);
    // A click without movement counts again: the cancellation lasts only for the press that was
    // dragged.
    UiDriver::Click("Canvas/Panel/Icon");
    scene.Frame();
    EXPECT_EQ(clicks, 1);
}

TEST(PointerRouting, ToggleGroupKeepsOneOn) {
    Testing::UiTestScene scene;
    GameObject* group = scene.Build({{"name", "Group"},
                                     {"components", {{{"type", "RectTransform"}, {"sizeDelta", {600, 200}}}, {{"type", "ToggleGroup"}}}},
                                     {"children", {Box("A", -200), Box("B", 200)}}});
    auto* a = group->transform().Find("A")->gameObject()->AddComponent<Toggle>();
    auto* b = group->transform().Find("B")->gameObject()->AddComponent<Toggle>();
    auto* g = group->GetComponent<ToggleGroup>();
    // Both toggles join before one is switched on, so the group knows of A when B is clicked and
    // can switch it off.
    a->setGroup(g);
    b->setGroup(g);
    a->setIsOn(true);
    std::vector<bool> bChanges;
    // Added after the setup, so the list holds only changes caused by the clicks. The second click
    // on B changes nothing and must not notify either.
    b->onValueChanged.AddListener([&](bool on) { bChanges.push_back(on); });
    UiDriver::Click("Canvas/Group/B");
    scene.Frame();
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    UiDriver::Click("Canvas/Group/B"); // the last one on stays on
    scene.Frame();
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(bChanges, (std::vector<bool>{true}));
    // A group that goes before its toggles releases every one of them.
    GameObject::Destroy(g);
    scene.Frame(); // freed at the end of this frame
    // Only the group component was destroyed, not its object, so the toggles below it are still
    // there to be read.
    EXPECT_EQ(a->group(), nullptr);
    EXPECT_EQ(b->group(), nullptr);
}

TEST(PointerRouting, DestroyedPressTargetIsForgotten) {
    Testing::UiTestScene scene;
    GameObject* box = scene.Build(Box("Box", 0));
    box->AddComponent<Recorder>();
    // The button is still held when the box goes, so the pointer state refers to an object about
    // to be freed.
    UiDriver::PressDown("Canvas/Box");
    scene.Frame();
    GameObject::Destroy(box);
    scene.Frame(); // freed at the end of this frame
    UiDriver::Release("");
    scene.Frame();
    // The release had no target left to go to, and the stored reference reads as null instead of
    // dangling.
    EXPECT_EQ(EventSystem::current()->pointer().pointerPress.get(), nullptr);
}

TEST(PointerRouting, InputFieldTakesTypingOnlyWhileFocused) {
    Testing::UiTestScene scene;
    // The field finds its text component by the name of the child, and shows there what is typed.
    GameObject* go = scene.Build({{"name", "Field"},
                                  {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 100}}}, {{"type", "Image"}},
                                                  {{"type", "InputField"}, {"textComponent", "Text"}, {"contentType", "IntegerNumber"}, {"characterLimit", 4}}}},
                                  {"children", {{{"name", "Text"}, {"components", {{{"type", "Text"}}}}}}}});
    auto* field = go->GetComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    TextEntry::PushCharacters("99"); // nothing is focused: dropped
    scene.Frame();
    UiDriver::Click("Canvas/Field");
    scene.Frame();
    EXPECT_TRUE(field->isFocused());
    // The letter is refused and the limit of four stops the input at "1234". The backspace, queued
    // behind it in the same frame, then leaves "123".
    TextEntry::PushCharacters("12a34567");
    TextEntry::PushBackspace();
    scene.Frame();
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(go->transform().Find("Text")->gameObject()->GetComponent<Text>()->text(), "123");
    // Submitting ends the edit: the focus goes and onEndEdit reports the final text once.
    TextEntry::PushSubmit();
    scene.Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"123"}));
}
