/*
 * Checks the per-pass idle reward form: what its entries show, what a tap on a chest pays, and the
 * collect-all and quick pick-up buttons. The fixture sets up two passes, a fake advertisement
 * service and a listener that gathers toast texts. Tests rewrite the saved start times to pretend
 * that time has passed, then act on the form and compare the held items, the toasts and the saved
 * counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/events/ToastEventArgs.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "meta/controllers/shop/AdvertisementUtils.h"
#include "meta/screens/MetaScreens.h"
#include "meta/screens/rewards/IdleRewardForm.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/controllers/FakeAds.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Builds one row of the Pass table in which only the id and the name key vary, so both passes
// share the same idle settings. The 60 near the end is the random group drawn for the away time.
std::string AfkPass(int id, int name) {
    return std::to_string(id) + "\t1\t1\t\t0\t" + std::to_string(name) +
           "\t101\t1\t0\t0\t0\t0\t1\ticon\t0\t0\t5\t\t0\t0\tfalse\t0\t\t0\t0\t60\t0\t\t\t\t\t0\n";
}

// Pass 1 is cleared at rank 1 (60 coins and a card an hour), pass 2 is the current one; both draw group 60
// (a 9002 per hour) for their away time. Advertisement 1 gives two free views.
class IdleRewardFormTest : public Testing::ScreensFixture {
protected:
    IdleRewardFormTest() : ScreensFixture({{1020, "IdleRewardForm", "Popup"}}) {
        GameParams();
        Table("Pass", AfkPass(1, 120001) + AfkPass(2, 120002));
        Table("RandomGroup", "60\t1\t9002\t1\t0\t\t1\t\t\n");
        // Pass 1 at rank 1 uses the first row: 60 coins and one card an hour, the figures that the
        // tip shows.
        Table("IdleReward", "1001\t2000\t60\t9001\t1\n2001\t2000\t90\t9001\t1\n");
        Table("Advertisement", "1\t2\t0\t\t\t\n");
        StartGame();
        InstallMetaScreens();
        scene->AddLanguageTable({{120001, "Green Valley"}, {120002, "Red Canyon"}, {500109, "Clear pass {0} first."}});
        // Pass 2 has a rank too but is still the current one, so its entry stays locked.
        passes().currentPassId = 2;
        passes().rankDic = {{1, 1}, {2, 1}};
        RewardedAdService::Install(ads);
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&IdleRewardFormTest::OnToast>(this));
    }
    ~IdleRewardFormTest() override {
        // The handler is bound to this object and writes to toasts, so it must be gone before the
        // members are destroyed. The advertisement service is global as well and must not keep the
        // fake for the next test.
        events.Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&IdleRewardFormTest::OnToast>(this));
        RewardedAdService::Install(nullptr);
    }
    void OnToast(const void*, Framework::GameEventArgs& e) {
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }
    PassSaveData& passes() { return *saves->GetData<PassSaveData>(); }
    PassAfkData& afk() { return *saves->GetData<PassAfkData>(); }
    // Moves the start of the away time back and leaves the clock alone: AwayFor(1, 3600) makes
    // pass 1 look one hour away. Without an entry here a pass has no running time yet, as in the
    // collect-all test.
    void AwayFor(int passId, int seconds) { afk().lastStartTimeDic[passId] = afk().GetCurrentSecond() - seconds; }
    IdleRewardForm* OpenForm() {
        auto* form = Open<IdleRewardForm>(UIFormId::IdleRewardForm);
        scene->Frame();
        return form;
    }
    static bool Active(UGuiForm& form, std::string_view path) {
        Engine::GameObject* go = At(form, path);
        return go && go->activeSelf();
    }
    // The two frames let the form act on the click before a test reads it; the result is the one
    // the click itself gave.
    bool Click(const std::string& path) {
        const bool found = Engine::UI::UiDriver::Click("IdleRewardForm/Panel/" + path);
        scene->Frames(2);
        return found;
    }

    std::shared_ptr<Testing::FakeAds> ads = std::make_shared<Testing::FakeAds>();
    std::vector<std::string> toasts;
};

TEST_F(IdleRewardFormTest, EntriesShowTheirPassLockAndChestAndAFullChestPaysOnce) {
    AwayFor(1, 2 * 3600 + 60);
    IdleRewardForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->stageItems().size(), 2u);
    EXPECT_EQ(TextAt(*form, "Panel/Stages/Stage1/Text_LevelName"), "Green Valley");
    EXPECT_FALSE(Active(*form, "Panel/Stages/Stage1/lock"));
    EXPECT_TRUE(Active(*form, "Panel/Stages/Stage2/lock"));
    EXPECT_TRUE(Active(*form, "Panel/Stages/Stage1/chest"));
    EXPECT_FALSE(Active(*form, "Panel/Stages/Stage2/chest"));

    ASSERT_TRUE(Click("Stages/Stage1"));
    // The test needs only that something was paid; the amount is kept so that the second tap can
    // be compared with it.
    const int paid = Held(9002);
    EXPECT_GT(paid, 0);
    EXPECT_FALSE(Active(*form, "Panel/Stages/Stage1/chest"));
    // Tapped again, the emptied chest shows the pass's yield instead of paying.
    ASSERT_TRUE(Click("Stages/Stage1"));
    EXPECT_EQ(Held(9002), paid);
    EXPECT_TRUE(Active(*form, "Panel/Tip"));
    EXPECT_EQ(TextAt(*form, "Panel/Tip/Text_Level"), "Now Level : 1");
    EXPECT_EQ(TextAt(*form, "Panel/Tip/Text_Coin"), "+60/h");
    EXPECT_EQ(TextAt(*form, "Panel/Tip/Text_Card"), "+1/h");
}

TEST_F(IdleRewardFormTest, AnUnclearedPassNamesThePassBeforeAndCollectAllSaysWhenNothingIsDue) {
    IdleRewardForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // The toast names the pass before the one asked for, 2 - 1 = 1. The call goes straight to the
    // form's handler, not through a tap.
    form->OnClickedStageItem(2);
    ASSERT_TRUE(Click("Button_PickAll")); // starts pass 1's clock, pays nothing
    EXPECT_EQ(toasts, (std::vector<std::string>{"Clear pass 1 first.", "Nothing can pickup"}));
    AwayFor(1, 3600);
    ASSERT_TRUE(Click("Button_PickAll"));
    EXPECT_GT(Held(9002), 0);
    // Still the two toasts from before: a pick-up that pays raises no further one.
    EXPECT_EQ(toasts.size(), 2u);
}

TEST_F(IdleRewardFormTest, AQuickPickUpTakesAWatchedViewAndCountsIt) {
    // One minute is far less than the hour behind each draw, so the 9002 found at the end comes
    // from the quick pick-up, not from the away time.
    AwayFor(1, 60);
    IdleRewardForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Click("Button_Quick"));
    ASSERT_TRUE(Active(*form, "Panel/Quick"));
    EXPECT_EQ(TextAt(*form, "Panel/Quick/Text_LeftCount"), "Times Left Today : 2");
    EXPECT_TRUE(Active(*form, "Panel/Quick/Button_Free"));
    ASSERT_TRUE(Click("Quick/Button_Free"));
    // The reward waits for the view to end; true reports it as watched through.
    ads->Close(true);
    scene->Frames(2);
    EXPECT_GT(Held(9002), 0);
    EXPECT_EQ(afk().GetQucikPickedCount(), 1);
    EXPECT_FALSE(Active(*form, "Panel/Quick"));
    // The away time still reads 60 seconds: a quick pick-up does not restart the normal one.
    EXPECT_EQ(afk().GetCurrentSecond() - afk().lastStartTimeDic.at(1), 60);
}

} // namespace
} // namespace Kestrune
