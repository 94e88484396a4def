/*
 * Drives press widgets on one templated button through simulated pointer input and hand-stepped
 * frames, then compares the button's scale or the order of events. Input is queued by UiDriver and
 * takes effect as frames run, so each press or release is followed by a frame before anything is
 * checked. The tests tell real time from game time by setting the time scale to zero while frames
 * go on. Time scale and log sink are global, so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/widgets/PressFeedback.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/app/ui/FormTestScene.h"

using namespace Kestrune;
using Engine::UI::UiDriver;

namespace {

// The scene is built in the initializer list, before the body creates the canvas and the button in
// it. The button comes without any feedback widget; each test adds the one it examines.
class PressTest : public ::testing::Test {
protected:
    PressTest() : scene({}) {
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        std::string error;
        button = Engine::ObjectTemplate::Instantiate(
            {{"name", "Button"},
             {"components", {{{"type", "RectTransform"}, {"sizeDelta", {200, 100}}}, {{"type", "Image"}}, {{"type", "Button"}}}}},
            &canvas->transform(), &error);
    }
    float Scale() const { return button->transform().localScale().x; }

    Testing::FormTestScene scene;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* button = nullptr;
};

} // namespace

TEST_F(PressTest, ButtonSquashesOnRealTimeAndKeepsItsScaleWhenDisabled) {
    button->AddComponent<BtnExtension>();
    scene.Frame(0.05f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f); // before any press
    UiDriver::PressDown("Canvas/Button");
    Engine::Time::setTimeScale(0.0f); // real time keeps going
    scene.Frame(0.05f);
    scene.Frame(0.05f);
    // Of the two frames since the press, the first starts the curve and the second moves it 0.05 s
    // on: half of the way from 1 to 0.93 is 0.965.
    EXPECT_NEAR(Scale(), 0.965f, 1e-3); // half way down the 0.1 s curve
    UiDriver::Release("");
    scene.Frame(0.05f);
    EXPECT_NEAR(Scale(), 0.93f, 1e-3); // the release jumps to the start of the up curve
    scene.Frame(0.07f);
    EXPECT_NEAR(Scale(), 1.07f, 1e-3); // the top of the bounce
    button->GetComponent<Engine::UI::Button>()->setInteractable(false);
    scene.Frames(5, 0.05f);
    // 0.25 s more would have carried the bounce on, so an unchanged 1.07 shows that a button that
    // isn't interactable keeps the scale it had.
    EXPECT_NEAR(Scale(), 1.07f, 1e-3);
    Engine::Time::setTimeScale(1.0f);
}

TEST_F(PressTest, ToggleFeedbackStopsWithGameTime) {
    button->AddComponent<Engine::UI::Toggle>();
    button->AddComponent<ToggleExtension>();
    scene.Frame();
    Engine::Time::setTimeScale(0.0f);
    UiDriver::PressDown("Canvas/Button");
    // 0.2 s of real time with no game time: a curve on real time would have left 1.0 by now.
    scene.Frames(4, 0.05f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Engine::Time::setTimeScale(1.0f);
    UiDriver::Release("");
    scene.Frame();
}

TEST_F(PressTest, LongPressClickAndDoubleClickTimelines) {
    auto* trigger = button->AddComponent<LongPressOrClickEventTrigger>();
    std::vector<std::string> events;
    trigger->onLongPress.AddListener([&] { events.push_back("press"); });
    trigger->OnDisLongPress.AddListener([&] { events.push_back("release"); });
    trigger->onClick.AddListener([&] { events.push_back("click"); });
    trigger->onDoubleClick.AddListener([&] { events.push_back("double"); });
    int errorLines = 0;
    // The sink captures errorLines by reference, so the old sink must be back in place before this
    // test returns.
    auto old = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error && line == "longPressTriggered") ++errorLines;
    });
    // Ends with 0.5 s of idle frames so that the click of one case can't pair with the click of
    // the next into a double click.
    auto hold = [&](int frames) {
        UiDriver::PressDown("Canvas/Button");
        scene.Frame();
        scene.Frames(frames);
        UiDriver::Release("Canvas/Button");
        scene.Frame();
        scene.Frames(5); // past the double-click window
    };
    struct Case {
        int heldFrames; // of 0.1 s after the press frame
        std::vector<std::string> expected;
        int errors;
    };
    // Released at once, the press is a click. Held 0.2 s more, it is no click but not yet a long
    // press either; at 0.5 s the long press logs its line, once. The press and release events come
    // in all three cases.
    for (const Case& c : {Case{0, {"press", "release", "click"}, 0}, Case{2, {"press", "release"}, 0},
                          Case{5, {"press", "release"}, 1}}) {
        events.clear();
        errorLines = 0;
        hold(c.heldFrames);
        EXPECT_EQ(events, c.expected) << c.heldFrames;
        EXPECT_EQ(errorLines, c.errors) << c.heldFrames;
    }
    // Two quick taps make a click and a double click; a third counts as a first click again.
    events.clear();
    for (int i = 0; i < 3; ++i) {
        UiDriver::Click("Canvas/Button");
        scene.Frame(0.05f);
    }
    // The taps are 0.05 s apart. The second closes the pair and gives "double" in place of
    // "click", so the third starts a new pair and is a plain click.
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "click", "press", "release", "double", "press", "release", "click"}));
    Engine::Log::SetSink(old);
}
