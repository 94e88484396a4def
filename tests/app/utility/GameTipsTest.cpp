/*
 * Follows tips from the call that raises them to the toast event a subscriber receives, and checks
 * unsubscribing and the closing of flagged forms. Toasts go through the event component's queue,
 * so nothing reaches the recorder until events->Update runs. The form test builds its own scene
 * and does not use the text tables.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/events/ToastEventArgs.h"
#include "app/ui/UIExtension.h"
#include "app/utility/GameBuildOptions.h"
#include "app/utility/GameTips.h"
#include "tests/app/ui/FormTestScene.h"
#include "tests/app/utility/TextTablesFixture.h"

using namespace Kestrune;

namespace {

struct ToastRecorder {
    std::vector<std::pair<const void*, std::string>> toasts;
    void OnToast(const void* sender, Framework::GameEventArgs& e) {
        // As gives null for another kind of event; toasts without a Message are left out too.
        if (auto* toast = e.As<ToastEventArgs>(); toast && toast->Message) toasts.emplace_back(sender, toast->ToastInfo);
    }
};

struct GameTipsTest : TextTablesFixture {
    ToastRecorder recorder;
    void SetUp() override {
        TextTablesFixture::SetUp();
        // The handler holds the recorder's address. The base TearDown shuts the framework down
        // while the recorder still exists.
        events->Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&ToastRecorder::OnToast>(&recorder));
    }
};

TEST_F(GameTipsTest, ToastsAreQueuedWithTheirTexts) {
    // Only the address matters: it shows that the sender travels with the toast.
    const int sender = 0;
    AimTools::ShowFightTips(8);
    // Item 2000 is named by language row 7 and "Got " is row 9000011. The name's placeholders stay
    // as written because no arguments are given.
    AimTools::ShowGetItemTips(2000, 5, &sender);
    AimTools::ShowGetItemTips(1, 5, &sender);
    EXPECT_TRUE(recorder.toasts.empty()) << "queued, not sent at once";
    events->Update(0, 0);
    ASSERT_EQ(recorder.toasts.size(), 2u) << "an item without a row sends nothing";
    EXPECT_EQ(recorder.toasts[0], (std::pair<const void*, std::string>{nullptr, "line\nbreak {0}"}));
    EXPECT_EQ(recorder.toasts[1].first, &sender);
    EXPECT_EQ(recorder.toasts[1].second,
              "<color=white>Got </color><color=red>Hello {0}, {1}</color> <color=red>+5</color>");
    EXPECT_EQ(errors, (std::vector<std::string>{"找不到配置：id = 1, table = DataTable_Item"}));
}

TEST_F(GameTipsTest, SafeUnsubscribeRemovesOnlyWhatIsThere) {
    // Bound to the same method and object as in SetUp, so it matches that subscription. The second
    // removal finds nothing and must do no harm.
    const auto handler = Framework::EventHandler::Bind<&ToastRecorder::OnToast>(&recorder);
    AimTools::SafeUnsubscribe(ToastEventArgs::EventId(), handler);
    AimTools::SafeUnsubscribe(ToastEventArgs::EventId(), handler);
    EXPECT_EQ(events->Count(ToastEventArgs::EventId()), 0);
    EXPECT_EQ(GameBuildOptions::buildNumber, "24");
}

TEST(CloseLastSceneFormTest, ClosesTheOpenFormsOfFlaggedRowsOnly) {
    // The last value marks rows 1 and 3 for closing. Row 3 is never opened, so the close must also
    // cope with a flagged row that has no form.
    Testing::FormTestScene scene({{1, "Loading", "Popup", false, false, true},
                                  {2, "Toast", "Toast"},
                                  {3, "Result", "Popup", false, false, true}});
    for (const char* name : {"Loading", "Toast", "Result"})
        scene.WriteForm(name, std::string(R"({"name": ")") + name + R"(", "components": [{"type": "CommonTips"}]})");
    AimTools::CloseLastSceneForm(); // nothing open: nothing happens
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene.ui, 1));
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene.ui, 2));
    scene.Frame();
    ASSERT_TRUE(UIExtension::HasUIForm(*scene.ui, 1));
    AimTools::CloseLastSceneForm();
    // No frame runs in between: the form is gone as soon as the call returns.
    EXPECT_FALSE(UIExtension::HasUIForm(*scene.ui, 1));
    EXPECT_TRUE(UIExtension::HasUIForm(*scene.ui, 2));
}

} // namespace
