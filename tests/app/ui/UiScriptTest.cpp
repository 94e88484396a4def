/*
 * Tests the text scripts that drive the UI: first the parser alone, with its steps and error
 * messages, then a whole run. The run copies the shipped form templates into a FormTestScene,
 * parses a script, gives it to a UiScriptRunner component and steps frames until the runner
 * reports that it has finished. It is skipped when the built content is not there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/ui/UIExtension.h"
#include "app/ui/UiScript.h"
#include "platform/engine/scene/GameObject.h"
#include "tests/app/ui/FormTestScene.h"

using namespace Kestrune;
namespace fs = std::filesystem;

TEST(UiScriptParse, StepsAndErrors) {
    std::string error;
    auto script = UiScript::Parse(
        "# a comment\nopen 4\n\npress CommonTips/Panel/Close\nwait 3\nexpect A/B two words\ndrag A/Cell B/Slot\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 5u);
    EXPECT_EQ(script->steps()[3].path, "A/B");
    EXPECT_EQ(script->steps()[3].text, "two words");
    EXPECT_EQ(script->steps()[3].line, 6);
    EXPECT_EQ(script->steps()[4].kind, UiScriptStep::Kind::Drag);
    EXPECT_EQ(script->steps()[4].path, "A/Cell");
    // A drag keeps its target widget in the text field, where expect keeps the wanted text, which
    // may contain spaces.
    EXPECT_EQ(script->steps()[4].text, "B/Slot");
    struct Case {
        const char* source;
        const char* error;
    };
    for (Case c : {Case{"open", "line 1: 'open' needs a number"}, Case{"wait -1", "line 1: 'wait' needs a number"},
                   Case{"\njump 3", "line 2: unknown step 'jump'"}, Case{"press", "line 1: 'press' needs a widget path"},
                   Case{"drag A/Cell", "line 1: 'drag' needs the widget to press and the one to drop on"}}) {
        EXPECT_FALSE(UiScript::Parse(c.source, &error)) << c.source;
        EXPECT_EQ(error, c.error);
    }
}

namespace {

// The form templates the game ships, from the built resource root.
fs::path ShippedForms() {
    // An unset variable gives an empty path, which the test takes as a reason to skip.
    const char* resources = std::getenv("KESTRUNE_RESOURCES");
    return resources ? fs::path(resources) / "Assets/Res/UIForms" : fs::path();
}

} // namespace

TEST(UiScriptRun, DrivesTheShippedFormsHeadless) {
    fs::path shipped = ShippedForms();
    if (shipped.empty() || !fs::exists(shipped / "CommonTips.prefab")) GTEST_SKIP() << "the content has not been built";
    Testing::FormTestScene scene({{2, "CommonToast", "Toast"}, {4, "CommonTips", "Tips"}, {6, "CommonText", "Tips", true},
                                  {1041, "MessegeTipForm", "Dialog"}, {5, "GMForm", "Debug"}},
                                 true);
    // The copies must be in place before the first frame, as the script opens forms from the
    // scene's own root.
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), scene.root / "Assets/Res/UIForms" / entry.path().filename(), fs::copy_options::overwrite_existing);
    std::string error;
    auto script = UiScript::Parse(R"(open 2
toast Hello there
wait 3
expect CommonToast/CommonText/Text Hello there
open 4
expect CommonTips/Panel/Title Tips
press CommonTips/Panel/Close
expect-closed 4
open 5
press GMForm/Panel/Buttons/Coin
expect GMForm/Panel/GMField/Text additem:2000:1000
press GMForm/Panel/Buttons/Close
expect-closed 5
open 6
expect-open 6
expect CommonTips/Panel/Title Wrong
)",
                                  &error);
    ASSERT_TRUE(script) << error;
    Engine::GameObject* host = Engine::GameObject::Create("UiScript");
    auto* runner = host->AddComponent<UiScriptRunner>();
    runner->Load(*script);
    bool done = false;
    // The callback refers to a local, which is fine because frames run only inside this test.
    runner->onFinished = [&] { done = true; };
    // The limit is 600 frames, ten seconds of game time, so a script that gets stuck fails the
    // test rather than hanging it.
    for (int i = 0; i < 600 && !done; ++i) scene.Frame(1.0f / 60);
    ASSERT_TRUE(done);
    EXPECT_EQ(runner->failed(), 1); // the last check looks at a closed form
    // Nine fits the six expectations that hold plus the three presses; open, toast and wait steps
    // add nothing to the count.
    EXPECT_EQ(runner->passed(), 9);
    EXPECT_EQ(runner->messages().back(), "ui-script: 9 passed, 1 failed");
    // The first message is already the failure, so the steps that passed before it left none.
    EXPECT_NE(runner->messages().front().find("line 16"), std::string::npos);
}
