/*
 * Drives the UI component through opening, covering, pausing, closing and pooling, with forms
 * built from small JSON templates in a temporary folder. Each form appends its callbacks to one
 * shared journal, and the tests compare that journal with the order they expect. A test acts on
 * the component, steps the hand-written game loop with Frame(), then checks the journal, the
 * component's queries and the serial ids and error messages collected from events. What a test
 * checks before a frame and what it checks after it is therefore part of the contract.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/UIComponents.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "platform/framework/ui/UIComponent.h"
#include "platform/framework/ui/UIFormEvents.h"
#include "platform/framework/ui/UIFormLogic.h"

namespace fs = std::filesystem;
using namespace Framework;

namespace {

// The forms are created from templates by type name, so a test cannot hand them a list to write
// to. The static outlives each test, which is why SetUp clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes its lifecycle into the journal as "<object name>:<step>".
class JournalForm final : public UIFormLogic {
protected:
    void Note(const std::string& step) { Journal().push_back(Name() + ":" + step); }
    void OnInit(const std::any& u) override {
        UIFormLogic::OnInit(u);
        Note("init");
    }
    void OnRecycle() override { Note("recycle"); }
    void OnOpen(const std::any& u) override {
        UIFormLogic::OnOpen(u);
        // User data is optional, but when present it must be an int, as any_cast throws on any
        // other type. Opening with 7 notes "open(7)", opening without data notes "open".
        Note("open" + (u.has_value() ? "(" + std::to_string(std::any_cast<int>(u)) + ")" : std::string()));
    }
    void OnClose(bool s, const std::any& u) override {
        UIFormLogic::OnClose(s, u);
        Note("close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Note("pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Note("resume");
    }
    void OnCover() override { Note("cover"); }
    void OnReveal() override { Note("reveal"); }
    // The first number is the group's depth and the second the form's place in the group. In
    // "Default", added with depth 2, the upper of two forms notes "depth2.2" and the lower
    // "depth2.1".
    void OnDepthChanged(int g, int d) override { Note("depth" + std::to_string(g) + "." + std::to_string(d)); }
};

class UIComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Time::Reset();
        Engine::UI::RegisterUIComponents();
        // The templates name this type as a string, so it must be registered before a form is
        // built from them.
        Engine::ComponentRegistry::Register<JournalForm>("JournalForm");
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("kestrune-ui-test-" + std::to_string(::getpid()));
        fs::create_directories(root / "Forms");
        Write("A", R"({"name": "A", "components": [{"type": "JournalForm"}]})");
        Write("B", R"({"name": "B", "components": [{"type": "JournalForm"}]})");
        Write("NoLogic", R"({"name": "NoLogic", "components": [{"type": "RectTransform"}]})");
        // The root object is valid and has its form logic; only a component of the child is
        // unknown. A fault that deep must still fail the whole form.
        Write("BadWidget", R"({"name": "BadWidget", "components": [{"type": "JournalForm"}],
                               "children": [{"name": "X", "components": [{"type": "NoSuchWidget"}]}]})");
        Engine::Resources::SetRoot(root);
        ui = std::make_unique<UIComponent>(&events, &resources);
        ui->AddUIGroup("Default", 2);
        events.Subscribe(CloseUIFormCompleteEventArgs::EventId(), EventHandler::Bind<&UIComponentTest::OnClosed>(this));
        events.Subscribe(OpenUIFormFailureEventArgs::EventId(), EventHandler::Bind<&UIComponentTest::OnFailed>(this));
        Journal().clear();
    }
    void TearDown() override {
        // The component was given pointers to events and resources, so it goes first, while both
        // are still usable.
        ui.reset();
        events.Shutdown();
        Engine::World::Reset();
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& json) { std::ofstream(root / "Forms" / (name + ".json")) << json; }
    static std::string Path(const std::string& name) { return "Forms/" + name + ".json"; }
    // Events are delivered before the resources and the UI are updated. An event queued by those
    // updates therefore reaches its handler one frame later, while one queued between frames
    // arrives in the next.
    void Frame() {
        Engine::Time::BeginFrame(1.0f / 60);
        events.Update(0, 0);
        resources.Update(0, 0);
        ui->Update(0, 0);
        Engine::World::Current().Update();
        Engine::World::Current().LateUpdateAndCleanup();
    }
    void OnClosed(const void*, GameEventArgs& e) { closed.push_back(e.As<CloseUIFormCompleteEventArgs>()->serialId); }
    void OnFailed(const void*, GameEventArgs& e) { failures.push_back(e.As<OpenUIFormFailureEventArgs>()->errorMessage); }

    fs::path root;
    EventComponent events;
    ResourceComponent resources;
    std::unique_ptr<UIComponent> ui;
    std::vector<int> closed;
    std::vector<std::string> failures;
};

} // namespace

TEST_F(UIComponentTest, OpensOnALaterFrameAndReportsLoadingUntilThen) {
    int first = ui->OpenUIForm(Path("A"), "Default", 50, false, 7);
    int second = ui->OpenUIForm(Path("A"), "Default");
    EXPECT_GT(second, first);
    EXPECT_TRUE(ui->IsLoadingUIForm(first));
    EXPECT_TRUE(ui->IsLoadingUIForm(Path("A")));
    EXPECT_FALSE(ui->HasUIForm(Path("A")));
    Frame();
    EXPECT_FALSE(ui->IsLoadingUIForm(Path("A")));
    ASSERT_TRUE(ui->HasUIForm(first));
    EXPECT_EQ(ui->GetUIForms(Path("A")).size(), 2u);
    // The later opening is on top.
    EXPECT_EQ(ui->GetUIGroup("Default")->CurrentUIForm()->SerialId(), second);
    // The 7 marks the first request. Finding it directly after the first init shows that two
    // requests for the same template are opened in the order they were made.
    EXPECT_EQ(Journal().front(), "A:init");
    EXPECT_EQ(Journal()[1], "A:open(7)");
}

TEST_F(UIComponentTest, PauseCoveredFormsPauseTheOnesBelowAndCloseCompletesNextFrame) {
    int a = ui->OpenUIForm(Path("A"), "Default");
    Frame();
    Journal().clear();
    int b = ui->OpenUIForm(Path("B"), "Default", 0, true);
    Frame();
    // The group is worked through from the top form down: B gets its depth, resumes and is
    // revealed before A gets its new depth, is covered and then paused.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B:init", "B:open", "B:depth2.2", "B:resume", "B:reveal", "A:depth2.1", "A:cover",
                                                   "A:pause"}));
    EXPECT_FALSE(ui->GetUIForm(a)->Handle()->activeSelf()); // a paused form is hidden
    Journal().clear();
    ui->CloseUIForm(b);
    // These callbacks run inside CloseUIForm, so they are checked without a frame; only the
    // completion event waits for one. B is covered and paused before it closes, and A comes back
    // afterwards.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B:cover", "B:pause", "B:close", "A:depth2.1", "A:resume", "A:reveal"}));
    EXPECT_TRUE(closed.empty()); // queued
    Frame();
    EXPECT_EQ(closed, (std::vector<int>{b}));
    EXPECT_EQ(ui->PooledInstanceCount(Path("B")), 1);
}

TEST_F(UIComponentTest, ClosedInstancesAreReusedWithoutASecondInit) {
    int a = ui->OpenUIForm(Path("A"), "Default");
    Frame();
    ui->CloseUIForm(a);
    // After this frame the closed instance lies in the pool, where the next opening of the same
    // path finds it.
    Frame();
    Journal().clear();
    int again = ui->OpenUIForm(Path("A"), "Default", 0, false, 3);
    // A pooled instance opens at once.
    EXPECT_TRUE(ui->HasUIForm(again));
    EXPECT_EQ(Journal()[0], "A:open(3)");
    // The journal was cleared after the first init, so any "A:init" here would mean that a new
    // instance had been built.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "A:init"), 0);
    EXPECT_EQ(ui->PooledInstanceCount(Path("A")), 0);
}

TEST_F(UIComponentTest, BrokenTemplatesFailWithTheFormNamed) {
    ui->OpenUIForm(Path("NoLogic"), "Default");
    ui->OpenUIForm(Path("BadWidget"), "Default");
    ui->OpenUIForm(Path("Missing"), "Default");
    // An unknown group is refused at once with serial id 0. Its failure event is queued during the
    // call, which makes it the first in the list although the request was the last.
    EXPECT_EQ(ui->OpenUIForm(Path("A"), "NoGroup"), 0);
    Frame();
    // The load failures come up during the first frame, after that frame's events were delivered,
    // so a second frame is needed to receive them.
    Frame();
    ASSERT_EQ(failures.size(), 4u);
    EXPECT_NE(failures[0].find("NoGroup"), std::string::npos);
    EXPECT_NE(failures[1].find("Forms/NoLogic.json' has no form logic"), std::string::npos);
    EXPECT_NE(failures[2].find("Forms/BadWidget.json"), std::string::npos);
    EXPECT_NE(failures[2].find("NoSuchWidget"), std::string::npos);
    EXPECT_NE(failures[3].find("Forms/Missing.json"), std::string::npos);
    EXPECT_TRUE(ui->GetAllLoadedUIForms().empty());
}

TEST_F(UIComponentTest, ClosingALoadingFormDropsIt) {
    int a = ui->OpenUIForm(Path("A"), "Default");
    ui->CloseUIForm(a);
    EXPECT_FALSE(ui->IsLoadingUIForm(a));
    // Gives the dropped load a chance to finish: even then no instance may be initialised or
    // opened.
    Frame();
    EXPECT_FALSE(ui->HasUIForm(Path("A")));
    EXPECT_TRUE(Journal().empty());
}
