/*
 * Tests the toast form, the confirm dialog and the debug console inside a small UI scene. A test
 * writes the form layouts as JSON, opens a form by its id and steps frames, because opening,
 * loading and queued events take effect only as frames pass. Results are read from the live
 * objects or from a log filled by callbacks. The toast tests share a fixture that has the form
 * open already, while the others build their own scene.
 */
#include <gtest/gtest.h>

#include "common/events/ToastEventArgs.h"
#include "app/ui/CommonForms.h"
#include "app/ui/GMForm.h"
#include "app/ui/UIExtension.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/app/ui/FormTestScene.h"

using namespace Kestrune;

namespace {

constexpr const char* kToastForm = R"({"name": "CommonToast", "components": [{"type": "CommonToast", "noticeRoot": "Notice"}],
  "children": [{"name": "Notice", "components": [{"type": "RectTransform"}]}]})";
// ShownToasts depends on this layout: it looks for the name "Toast" and reads the Text of the
// first child.
constexpr const char* kToastItem = R"({"name": "Toast", "components": [{"type": "RectTransform"}],
  "children": [{"name": "Label", "components": [{"type": "Text"}]}]})";

// Returns the texts in child order. Hidden toasts remain children of the form, so they must be
// filtered out by activeSelf, and other children such as "Notice" by name.
std::vector<std::string> ShownToasts(Engine::GameObject* form) {
    std::vector<std::string> out;
    for (int i = 0; i < form->transform().childCount(); ++i) {
        Engine::GameObject* child = form->transform().GetChild(i)->gameObject();
        if (child->name() == "Toast" && child->activeSelf())
            out.push_back(child->transform().GetChild(0)->gameObject()->GetComponent<Engine::UI::Text>()->text());
    }
    return out;
}

class ToastTest : public ::testing::Test {
protected:
    ToastTest() : scene({{2, "CommonToast", "Toast"}}) {
        // Both layouts must be written before the form is opened. The toast template goes by the
        // name "CommonText" although its object is called "Toast".
        scene.WriteForm("CommonToast", kToastForm);
        scene.WriteForm("CommonText", kToastItem);
        UIExtension::OpenUIForm(*scene.ui, UIFormId::CommonToast);
        // The form can be fetched only after a frame; without this step the next line would have
        // no form to read.
        scene.Frame();
        form = UIExtension::GetUIForm(*scene.ui, UIFormId::CommonToast)->gameObject();
    }
    Testing::FormTestScene scene;
    Engine::GameObject* form = nullptr;
};

} // namespace

TEST_F(ToastTest, ToastsWaitForTheTemplateOverlapAndHideAfterOneAndAHalfSeconds) {
    // Fire queues the event until the next frame, whereas FireNow further down delivers it at
    // once.
    scene.events->Fire(this, ToastEventArgs::CreateMessage("first"));
    scene.events->Fire(this, ToastEventArgs::CreateMessage("second"));
    auto* notice = ToastEventArgs::CreateMessage("ignored");
    // With the Message flag off, the event must not show a toast, so "ignored" is missing from the
    // expected texts.
    notice->Message = false;
    scene.events->Fire(this, notice);
    scene.Frame(); // delivered; the toast template is still loading
    EXPECT_TRUE(ShownToasts(form).empty());
    // Both events came in before the template was ready. They are kept until it is and then shown
    // together, in order.
    scene.Frame();
    EXPECT_EQ(ShownToasts(form), (std::vector<std::string>{"first", "second"}));
    Engine::GameObject* toast = form->transform().Find("Toast")->gameObject();
    EXPECT_EQ(toast->transform().localPosition().y, 850.0f);
    // The toasts last through 14 more frames and go in the 15th, so this test depends on the frame
    // length the scene uses.
    scene.Frames(14);
    EXPECT_EQ(ShownToasts(form).size(), 2u);
    scene.Frame();
    EXPECT_TRUE(ShownToasts(form).empty());
    // Reused, not made again.
    scene.events->FireNow(this, ToastEventArgs::CreateMessage("third"));
    EXPECT_EQ(ShownToasts(form), (std::vector<std::string>{"third"}));
    // Counts hidden toasts too. Two objects after three messages show that "third" took over one
    // of the first two.
    int toasts = 0;
    for (int i = 0; i < form->transform().childCount(); ++i) toasts += form->transform().GetChild(i)->gameObject()->name() == "Toast";
    EXPECT_EQ(toasts, 2);
}

TEST_F(ToastTest, AToastStaysWhileGameTimeIsStopped) {
    scene.events->FireNow(this, ToastEventArgs::CreateMessage("paused"));
    scene.Frame();
    Engine::Time::setTimeScale(0.0f);
    // Forty frames are far more than a toast lasts when time runs, so only the stopped clock can
    // keep it up.
    scene.Frames(40);
    EXPECT_EQ(ShownToasts(form).size(), 1u);
    // The time scale is a global setting, so it must go back to 1 for later tests as well as for
    // the rest of this one.
    Engine::Time::setTimeScale(1.0f);
    scene.Frames(16);
    EXPECT_TRUE(ShownToasts(form).empty());
}

TEST(ConfirmDialog, ReadyTextWinsAndButtonsCloseBeforeTheirCallback) {
    // The test opens the form by its enum name but looks it up as 1041, so the id in this row must
    // match both.
    Testing::FormTestScene scene({{1041, "MessegeTipForm", "Dialog"}});
    scene.WriteForm("MessegeTipForm", R"({"name": "MessegeTipForm", "components": [{"type": "MessegeTipForm"}],
      "children": [{"name": "Panel", "children": [{"name": "Text_Name", "components": [{"type": "Text"}]}]},
                   {"name": "Yes", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0]}, {"type": "Image"},
                                                  {"type": "Button", "onClick": "MessegeTipForm.OnClick"}]},
                   {"name": "No", "components": [{"type": "RectTransform", "anchoredPosition": [200, 0]}, {"type": "Image"},
                                                 {"type": "Button", "onClick": "MessegeTipForm.OnCancel"}]}]})");
    std::vector<std::string> calls;
    MessegeTipData data;
    // An id and a ready text are both given; the check below shows that the ready text is the one
    // displayed.
    data.MessegeId = 500100;
    data.MessegeDesc = "Leave the fight?";
    // The callback asks whether the form is still open, so the logged string records the order of
    // closing and calling.
    data.mAction = [&] {
        calls.push_back(UIExtension::HasUIForm(*scene.ui, 1041) ? "confirm while open" : "confirm after close");
    };
    UIExtension::OpenUIForm(*scene.ui, UIFormId::MessegeTipForm, data);
    scene.Frame();
    auto* dialog = dynamic_cast<MessegeTipForm*>(UIExtension::GetUIForm(*scene.ui, 1041));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text()->text(), "Leave the fight?");
    ASSERT_TRUE(Engine::UI::UiDriver::Click("MessegeTipForm/Yes"));
    scene.Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm after close"}));

    // Cancel without a cancel callback only closes.
    UIExtension::OpenUIForm(*scene.ui, UIFormId::MessegeTipForm, data);
    scene.Frame();
    ASSERT_TRUE(Engine::UI::UiDriver::Click("MessegeTipForm/No"));
    scene.Frame();
    EXPECT_FALSE(UIExtension::HasUIForm(*scene.ui, 1041));
    EXPECT_EQ(calls.size(), 1u);
}

namespace {

// Writes each command down as text, so a test can compare the calls, their order and their
// arguments in one go.
struct FakeCommands final : GMCommands {
    std::vector<std::string> log;
    void AddBagItem(int id, int count) override { log.push_back("add " + std::to_string(id) + " " + std::to_string(count)); }
    void SetItem(int id, int count) override { log.push_back("set " + std::to_string(id) + " " + std::to_string(count)); }
    void AddPlayTime() override { log.push_back("playtime"); }
    void ReadyUnLockModule() override { log.push_back("unlock"); }
    void AddTalent(int id) override { log.push_back("talent " + std::to_string(id)); }
    void AddEmailById(int id) override { log.push_back("mail " + std::to_string(id)); }
    void UnLockAllTalent() override { log.push_back("all talents"); }
    // These two ids come back in the "add 7001 10" and "add 7002 10" calls of the last check.
    std::vector<int> MutationEquipCardItems() override { return {7001, 7002}; }
};

constexpr const char* kGMForm = R"({"name": "GMForm", "components": [{"type": "GMForm"}],
  "children": [{"name": "GMField", "components": [{"type": "InputField"}]}]})";

} // namespace

TEST(DebugConsole, RunsCommandsOnlyWhileTheDebuggerIsOn) {
    auto commands = std::make_shared<FakeCommands>();
    // The commands are set on the class and not on a form, so they serve both scenes below and
    // must be taken away again at the end.
    GMForm::SetCommands(commands);
    {
        // Without the second argument the debugger is off. The inner block ends this scene before
        // the next one is built.
        Testing::FormTestScene off({{5, "GMForm", "Debug"}});
        off.WriteForm("GMForm", kGMForm);
        UIExtension::OpenUIForm(*off.ui, UIFormId::GMForm);
        off.Frame();
        EXPECT_FALSE(UIExtension::HasUIForm(*off.ui, 5)); // closed again at once
    }
    Testing::FormTestScene scene({{5, "GMForm", "Debug"}}, true);
    scene.WriteForm("GMForm", kGMForm);
    struct Case {
        const char* text;
        // True where an argument is missing or is not a number, which leaves the form up for
        // another try.
        bool staysOpen;
        std::vector<std::string> log;
    };
    // Command names are case-sensitive: "AddItem" matches nothing, yet the form closes and nothing
    // is logged. Surplus parts are ignored, as in "checkUIQueue:extra", and blanks around a number
    // are accepted, as in " 12 ".
    const Case cases[] = {
        {"additem:2000:500", false, {"add 2000 500"}},
        {"additem:2000", true, {}},
        {"additem:x:1", true, {}},
        {"AddItem:2000:5", false, {}},
        {"setitem:3000:0", false, {"set 3000 0"}},
        {"checkUIQueue:extra", false, {"add 11009 100", "add 1000 100"}},
        {"addplaytime", false, {"playtime", "unlock"}},
        {"addSkillGroup:100", false, {}},
        {"addTalent: 12 ", false, {"talent 12"}},
    };
    for (const Case& c : cases) {
        // The same fake serves all cases, so its log must be emptied before each one.
        commands->log.clear();
        UIExtension::OpenUIForm(*scene.ui, UIFormId::GMForm);
        scene.Frame();
        auto* gm = dynamic_cast<GMForm*>(UIExtension::GetUIForm(*scene.ui, 5));
        ASSERT_NE(gm, nullptr) << c.text;
        gm->field()->setText(c.text);
        gm->SendGM();
        EXPECT_EQ(UIExtension::HasUIForm(*scene.ui, 5), c.staysOpen) << c.text;
        EXPECT_EQ(commands->log, c.log) << c.text;
        // A form left up by a bad command must be closed here, so that the next case opens a new
        // one.
        if (c.staysOpen) gm->Close();
        scene.Frame();
    }
    commands->log.clear();
    UIExtension::OpenUIForm(*scene.ui, UIFormId::GMForm);
    scene.Frame();
    auto* gm = dynamic_cast<GMForm*>(UIExtension::GetUIForm(*scene.ui, 5));
    // Only fills the field and sends nothing: the log checked below has no call for item 3000.
    gm->AddGem();
    EXPECT_EQ(gm->field()->text(), "additem:3000:1000");
    gm->UnLockAllModuleData();
    // Five play time calls come first, then ten of each card item, and the unlock last.
    EXPECT_EQ(commands->log, (std::vector<std::string>{"playtime", "playtime", "playtime", "playtime", "playtime", "add 7001 10",
                                                       "add 7002 10", "unlock"}));
    GMForm::SetCommands(nullptr);
}
