/*
 * Checks how forms open through UIExtension and how UIQueueCtrl shows popups one after another.
 * Each test that opens forms builds a FormTestScene from Form rows, writes a template for the
 * names in them, asks for forms and then steps frames, because a requested form is still loading
 * until a frame has run. Results are read back from the UI group: its current form, the logic on
 * it and the canvases of the built object. The main fonts and the queue are shared by the whole
 * process, so the font test clears its table itself and the scene's destructor resets the queue.
 */
#include <gtest/gtest.h>

#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIQueueCtrl.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/ui/FormTestScene.h"

using namespace Kestrune;
using Testing::FormRow;

namespace {

// Two nested canvases with different orders, 5 and 7, let a test see that both are shifted by the
// same amount. The text's font has the key "_Bold SDF", which the font test relies on.
const char* kPlainForm = R"({"name": "%s", "components": [{"type": "CommonTips"}, {"type": "Canvas", "sortingOrder": 5}],
  "children": [{"name": "Inner", "components": [{"type": "Canvas", "sortingOrder": 7}, {"type": "Text", "font": "Main_Bold SDF"}]}]})";

// Swaps the two characters of "%s" for the name. The template must keep that marker: without it
// find returns npos and replace throws.
std::string PlainForm(const std::string& name) {
    std::string s = kPlainForm;
    return s.replace(s.find("%s"), 2, name);
}

} // namespace

TEST(FormOpening, SortingOrderFollowsGroupAndPlaceInGroup) {
    Testing::FormTestScene scene({{4, "Tips", "Hud", true}});
    scene.WriteForm("Tips", PlainForm("Tips"));
    // The row allows several instances, so one id can be opened three times before any of them has
    // loaded.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(UIExtension::OpenUIForm(*scene.ui, 4));
    scene.Frame();
    // The group "Hud" has depth 2; the last of three forms is third in it.
    Framework::UIForm* top = scene.ui->GetUIGroup("Hud")->CurrentUIForm();
    auto* form = dynamic_cast<UGuiForm*>(top->Logic());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->OriginalDepth(), 5);
    // 2305 is 2000 for group depth 2, 300 for third place and the template's own 5. The inner
    // canvas gets the same 2300 on top of its 7.
    EXPECT_EQ(form->Depth(), 2305);
    auto* inner = top->Handle()->transform().Find("Inner")->gameObject()->GetComponent<Engine::UI::Canvas>();
    EXPECT_EQ(inner->sortingOrder(), 2307);
    // Closing the top form moves the others up without drift.
    form->Close(true);
    // Close(true) takes effect within the call, so the second form is current without another
    // frame. Its canvases stand at 2000 + 200 plus the original 5 and 7.
    auto* next = dynamic_cast<UGuiForm*>(scene.ui->GetUIGroup("Hud")->CurrentUIForm()->Logic());
    EXPECT_EQ(next->Depth(), 2205);
    EXPECT_EQ(next->gameObject()->transform().Find("Inner")->gameObject()->GetComponent<Engine::UI::Canvas>()->sortingOrder(), 2207);
}

TEST(FormOpening, SingleInstanceFormOpensOnceAndMissingRowsOpenNothing) {
    Testing::FormTestScene scene({{2, "Toast", "Toast"}});
    scene.WriteForm("Toast", PlainForm("Toast"));
    auto first = UIExtension::OpenUIForm(*scene.ui, UIFormId::CommonToast);
    // The row allows one instance, and a pending load already counts as one, so two requests in
    // the same frame yield one form.
    auto second = UIExtension::OpenUIForm(*scene.ui, 2); // same frame: still loading
    EXPECT_TRUE(first.has_value());
    EXPECT_FALSE(second.has_value());
    scene.Frame();
    EXPECT_FALSE(UIExtension::OpenUIForm(*scene.ui, 2).has_value()); // open now
    EXPECT_TRUE(UIExtension::HasUIForm(*scene.ui, 2));
    EXPECT_TRUE(UIExtension::HasUIForm(*scene.ui, 2, "Toast"));
    EXPECT_FALSE(UIExtension::HasUIForm(*scene.ui, 2, "Popup"));

    std::vector<std::string> errors;
    // The sink writes to the local vector by reference. The old sink goes back before the ASSERT
    // below, which can leave the test early and would otherwise keep a dangling reference
    // installed.
    auto old = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(UIExtension::OpenUIForm(*scene.ui, 999).has_value());
    EXPECT_FALSE(UIExtension::HasUIForm(*scene.ui, 999));
    Engine::Log::SetSink(old);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "找不到配置：id = 999, table = DataTable_Form");
}

TEST(FormOpening, MainFontsReplaceTextFontsByKey) {
    // The key runs from the first underscore to the end, so later underscores stay in it. A name
    // without one gets the bare "_".
    EXPECT_EQ(UGuiForm::FontKey("Main_Extended ASCII_32 SDF"), "_Extended ASCII_32 SDF");
    EXPECT_EQ(UGuiForm::FontKey("NoUnderscore"), "_");
    UGuiForm::ClearMainFont();
    UGuiForm::AddMainFont("First");
    UGuiForm::AddMainFont("Second"); // same key "_": the first one stays
    UGuiForm::AddMainFont("Lang_Bold SDF");
    EXPECT_EQ(UGuiForm::MainFonts().at("_"), "First");
    Testing::FormTestScene scene({{4, "Tips", "Hud", true}});
    scene.WriteForm("Tips", PlainForm("Tips"));
    UIExtension::OpenUIForm(*scene.ui, 4);
    scene.Frame();
    Engine::GameObject* form = scene.ui->GetUIGroup("Hud")->CurrentUIForm()->Handle();
    // The template's "Main_Bold SDF" and the registered "Lang_Bold SDF" share the key "_Bold SDF",
    // so the built text carries the registered font.
    EXPECT_EQ(form->transform().Find("Inner")->gameObject()->GetComponent<Engine::UI::Text>()->font, "Lang_Bold SDF");
    UGuiForm::ClearMainFont();
}

TEST(PopupQueue, OpensOneAfterAnotherAsEachFinishesClosing) {
    Testing::FormTestScene scene({{1010, "Result", "Popup", true},
                                  {1017, "Reward", "Popup", true},
                                  {1018, "Chest", "Popup", true},
                                  {1019, "Mail", "Popup", true}});
    for (const char* name : {"Result", "Reward", "Chest", "Mail"}) scene.WriteForm(name, PlainForm(name));
    UIQueueCtrl& queue = UIQueueCtrl::Instance();
    queue.AddUIEnQueue(1010, 0);
    EXPECT_EQ(queue.GetUIQueueCount(), 0); // opened in the same call
    // The form 1010 holds the queue from the moment it is requested, so these three wait.
    for (int id : {1017, 1018, 1019}) queue.AddUIEnQueue(id);
    EXPECT_EQ(queue.GetUIQueueCount(), 3);
    scene.Frame();

    // A second instance of a queued id opened directly does not move the queue when it closes.
    auto direct = UIExtension::OpenUIForm(*scene.ui, 1017);
    scene.Frame();
    scene.ui->CloseUIForm(*direct);
    scene.Frames(2);
    EXPECT_EQ(queue.GetUIQueueCount(), 3);

    std::vector<int> counts;
    std::vector<std::string> shown;
    // Step 0 closes Result with three waiting; two frames later Reward is open and two wait. Step
    // 3 closes Mail with nothing waiting, which is why the last two counts are both 0.
    for (int step = 0; step < 4; ++step) {
        Framework::UIForm* current = scene.ui->GetUIGroup("Popup")->CurrentUIForm();
        ASSERT_NE(current, nullptr);
        shown.push_back(current->UIFormAssetName());
        auto* form = dynamic_cast<UGuiForm*>(current->Logic());
        form->Close();
        EXPECT_EQ(queue.GetUIQueueCount(), 3 - step); // the next waits for the close to complete
        scene.Frames(2);
        counts.push_back(queue.GetUIQueueCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, 0}));
    ASSERT_EQ(shown.size(), 4u);
    const char* order[] = {"Result", "Reward", "Chest", "Mail"}; // first queued, first opened
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NE(shown[i].find(order[i]), std::string::npos) << shown[i];
    EXPECT_FALSE(queue.isShowing());
    EXPECT_FALSE(scene.ui->GetUIGroup("Popup")->CurrentUIForm());
}

TEST(PopupQueue, AFormThatCannotOpenIsSkipped) {
    Testing::FormTestScene scene({{1010, "Result", "Popup", false}});
    scene.WriteForm("Result", PlainForm("Result"));
    UIExtension::OpenUIForm(*scene.ui, 1010); // open outside the queue
    scene.Frame();
    UIQueueCtrl& queue = UIQueueCtrl::Instance();
    // 1010 is open and allows one instance, so the queue's attempt fails. The entry must be
    // dropped and the queue left idle, or later popups would wait for a close that never comes.
    queue.AddUIEnQueue(1010);
    EXPECT_FALSE(queue.isShowing());
    queue.AddUIEnQueue(404); // no row
    EXPECT_FALSE(queue.isShowing());
    EXPECT_EQ(queue.GetUIQueueCount(), 0);
}
