/*
 * Checks how a text id becomes a string: the row is looked up, the column of the current language
 * chosen, and any arguments put into the placeholders. The localization component is handed to
 * each call, while the rows come from the tables the base fixture registers. Failures give a
 * visible fallback text, and the logged errors are compared with it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/utility/LocalizationExtension.h"
#include "platform/framework/localization/LocalizationComponent.h"
#include "tests/app/utility/TextTablesFixture.h"

using namespace Kestrune;

namespace {

struct LocalizedTextTest : TextTablesFixture {
    Framework::LocalizationComponent localization;
    std::string Text(int id) { return LocalizationExtension::GetInfoById(localization, id); }
};

TEST_F(LocalizedTextTest, TextsInTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* text;
    };
    // Row 7 has a Russian cell, yet Russian shows the English text, as Japanese does.
    for (const Case& c : std::vector<Case>{{"ChineseSimplified", "简"},
                                           {"ChineseTraditional", "繁"},
                                           {"Spanish", "Hola {0}"},
                                           {"English", "Hello {0}, {1}"},
                                           {"Russian", "Hello {0}, {1}"},
                                           {"Japanese", "Hello {0}, {1}"}}) {
        localization.SetLanguage(c.language);
        EXPECT_EQ(Text(7), c.text) << c.language;
    }
    // The loop ended on Japanese, so the English text is the one filled in.
    EXPECT_EQ(LocalizationExtension::GetInfoById(localization, 7, "hero", 3), "Hello hero, 3");
    // The cell holds a backslash and an n; the lookup turns them into a line break.
    EXPECT_EQ(Text(8), "line\nbreak {0}");
    EXPECT_EQ(LocalizationExtension::GetInfoById(localization, 8, 5), "line\nbreak 5");
    EXPECT_TRUE(errors.empty());
}

TEST_F(LocalizedTextTest, MissingTextsGiveTheirIdText) {
    EXPECT_EQ(Text(0), "null<0>");
    EXPECT_EQ(Text(-5), "null<-5>");
    EXPECT_TRUE(errors.empty()) << "ids of 0 or less are not looked up";
    EXPECT_EQ(LocalizationExtension::GetInfoById(localization, 404, 1), "null<404>");
    // One miss logs two lines, first from the row lookup and then from the text lookup.
    EXPECT_EQ(errors, (std::vector<std::string>{"找不到配置：id = 404, table = DataTable_Language",
                                                "can not get data table: 404"}));
    errors.clear();
    EXPECT_EQ(LocalizationExtension::GetInfoById(localization, 7, "only one"), "Hello {0}, {1}")
        << "a text that does not fit its arguments is shown as written";
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LocalizedTextTest, GameTipsAreTheirOwnNumbering) {
    // Tip numbers are offset by 9000000, so tip 11 reads row 9000011.
    EXPECT_EQ(AimTools::GetGameTxt(11), "Got ");
    EXPECT_EQ(AimTools::GetGameTxt(12), "null<9000012>");
}

} // namespace
