/*
 * Checks what the stage banners tell the fight when they close, how tarot cards describe their
 * added effects, and how a missing sound setting is read. The banner tests open small templates in
 * a test scene, pass game time in frames of 0.1 s and read the calls recorded by a fake fight. The
 * tarot tests need only the two tables their fixture fills in, since the text is worked out from
 * table rows and a list of taken card ids.
 */
#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "battle/presentation/BattleForms.h"
#include "battle/presentation/forms/RogueCards.h"
#include "battle/presentation/forms/StageBanners.h"
#include "battle/presentation/forms/TarotForm.h"
#include "battle/presentation/forms/MainFightPauseForm.h"
#include "tests/app/ui/FormTestScene.h"
#include "tests/battle/presentation/logic/PresentationFixture.h"

namespace Kestrune::Testing {
namespace {

constexpr const char* kBanner = R"({"name": "Banner", "components": [{"type": "%s"}, {"type": "Canvas"}],
  "children": [{"name": "Tips", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]},
               {"name": "BossName", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]}]})";

// Puts the component type into the template's one %s slot. The slot has to be there, as replace
// throws when find returns npos.
std::string Banner(const std::string& type) {
    std::string json = kBanner;
    json.replace(json.find("%s"), 2, type);
    return json;
}

class BannersTest : public ::testing::Test {
protected:
    BannersTest() {
        RegisterBattleForms();
        IFightStatus::Install(&fight);
        scene = std::make_unique<FormTestScene>(
            std::vector<FormRow>{{1013, "TitleTips_Clear", "Hud"}, {1014, "TitleTips_Boss_UI", "Hud"}});
        scene->WriteForm("TitleTips_Clear", Banner("TitleTips_Clear"));
        scene->WriteForm("TitleTips_Boss_UI", Banner("TitleTips_Boss_UI"));
        Game::UI = scene->ui;
    }
    ~BannersTest() override {
        Game::UI = nullptr;
        scene.reset();
        IFightStatus::Install(nullptr);
        // The flag is static and would otherwise carry over into the next test.
        TitleTips_Boss_UI::openState = false;
    }
    void Open(UIFormId id) {
        UIExtension::OpenUIForm(*scene->ui, id);
        // Two frames of zero length let the form open without using up any of its display time.
        scene->Frames(2, 0.0f);
    }

    FakeFight fight;
    std::unique_ptr<FormTestScene> scene;
};

TEST_F(BannersTest, TheClearBannerEndsTheStageAfterItsGameTimeButNotAtShutdown) {
    Open(UIFormId::TitleTips_Clear);
    scene->Frames(10, 0.1f);
    EXPECT_TRUE(UIExtension::HasUIForm(*scene->ui, UIFormId::TitleTips_Clear));
    EXPECT_TRUE(fight.calls.empty());
    // The banner was still open after 1.0 s; these frames bring it to 1.6 s, by which time it has
    // closed and reported the success once.
    scene->Frames(6, 0.1f);
    EXPECT_FALSE(UIExtension::HasUIForm(*scene->ui, UIFormId::TitleTips_Clear));
    EXPECT_EQ(fight.calls, std::vector<std::string>{"StageSuccess"});

    fight.calls.clear();
    Open(UIFormId::TitleTips_Clear);
    // The global UI pointer is cleared before the scene goes. A banner destroyed in this state
    // must not report a stage success.
    Game::UI = nullptr;
    scene.reset(); // the game shuts down with the banner open
    EXPECT_TRUE(fight.calls.empty());
}

TEST_F(BannersTest, TheBossPhaseStartsWhenTheBannerClosesDuringAFightOnly) {
    Open(UIFormId::TitleTips_Boss_UI);
    EXPECT_TRUE(TitleTips_Boss_UI::openState);
    scene->Frames(25, 0.1f);
    EXPECT_FALSE(TitleTips_Boss_UI::openState);
    EXPECT_EQ(fight.calls, std::vector<std::string>{"StartBossPhase"});

    fight.calls.clear();
    // Outside a fight the banner still runs for its 2.5 s, but its end starts no boss phase.
    fight.fightState = FightState::None;
    Open(UIFormId::TitleTips_Boss_UI);
    scene->Frames(25, 0.1f);
    EXPECT_TRUE(fight.calls.empty());
}

class TarotTextTest : public PresentationFixture {
protected:
    TarotTextTest() {
        Table("Language", Text(10, "Speed +{0}") + Text(20, "Crit +{0}, {1}") + Text(30, "ranged"));
        Table("SkillBuff", Card(1, 9, 0, "", "", 3, 10, "10", "2|1.5") + Card(2, 9, 0, "", "", 3, 10, "20", "2|2_30") +
                               Card(3, 9, 0, "", "", 3, 10, "10", "2|1.5"));
    }
};

TEST_F(TarotTextTest, EffectsAddUpOverTheTakenCards) {
    const DataTable_SkillBuff& speed = *RogueCards::Row(3);
    // With no cards taken, the line shows just the offered card's own 1.5, in green.
    EXPECT_EQ(TarotItem::ShowDesc(speed, {}), "<color=green>Speed +1.5</color>\n");
    // Card 1 is taken twice and shares its text with the offered card 3, so the line adds up to
    // 1.5 + 1.5 + 1.5 = 4.5. Card 2 has the values 2_30: the 2 fills {0}, and 30 is looked up as a
    // language id and gives "ranged".
    EXPECT_EQ(TarotItem::ShowDesc(speed, {1, 2, 1}), "Crit +2, ranged\n<color=green>Speed +4.5</color>\n");
    // Only the number after the bar grows, 1.5 + 2 = 3.5. A value that is no number comes back
    // unchanged, as the next line shows.
    EXPECT_EQ(TarotItem::AddValueData("2|1.5", 2.0f), "2|3.5");
    EXPECT_EQ(TarotItem::AddValueData("1|x", 2.0f), "1|x");
}

TEST(PauseSoundSwitch, AnAbsentSettingCountsAsOn) {
    EXPECT_TRUE(MainFightPauseForm::SoundSwitchOn("setting_Music"));
}

} // namespace
} // namespace Kestrune::Testing
