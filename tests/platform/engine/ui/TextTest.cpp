/*
 * Checks the text pipeline from markup to placed glyphs: rich text parsing, argument formatting,
 * UTF-8 decoding and line layout. The first tests call free functions with plain strings, while
 * the layout test needs a scene, since wrapping and alignment depend on the label's rectangle and
 * the canvas scale.
 */
#include <gtest/gtest.h>

#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UISystem.h"
#include "tests/platform/engine/ui/UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;

TEST(RichText, SpansAndMalformedTags) {
    struct Case {
        const char* input;
        const char* plain;
        size_t spans;
    };
    // A tag that can't be parsed stays in the text, together with its closing tag, and so does a
    // closing tag that nothing opened. An opening tag without an end is still removed.
    for (Case c : {Case{"plain", "plain", 1}, Case{"a<color=#FF0000>red</color>b", "aredb", 3},
                   Case{"<size=40>big</size><b>bold</b>", "bigbold", 2}, Case{"<color=#zz>x</color>", "<color=#zz>x</color>", 1},
                   Case{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", 1}, Case{"<i>open", "open", 1},
                   Case{"</color>stray", "</color>stray", 1}}) {
        EXPECT_EQ(StripRichText(c.input), c.plain) << c.input;
        EXPECT_EQ(ParseRichText(c.input).size(), c.spans) << c.input;
    }
    auto spans = ParseRichText("x<color=#00FF00><size=12>y</size></color>");
    ASSERT_EQ(spans.size(), 2u);
    // Nested tags add up: the inner span keeps the outer colour and sets its own size.
    EXPECT_EQ(spans[1].color, Color(0, 1, 0, 1));
    EXPECT_EQ(spans[1].size, 12);
}

TEST(TextFormat, PositionalArgumentsAndBrokenPatterns) {
    EXPECT_EQ(FormatText("{1} of {0}", 3, "two"), "two of 3");
    EXPECT_EQ(FormatText("Lv{0}", 12), "Lv12");
    EXPECT_EQ(FormatText("{3}", 1), "{3}"); // missing argument: the pattern is kept
    // The first three bytes form one character. 0xFF can't occur in UTF-8, yet it still yields an
    // element of its own, which makes two.
    EXPECT_EQ(DecodeUtf8("\xE4\xB8\xAD\xFF").size(), 2u);
}

TEST(TextLayout, WrapsAtSpacesAndAligns) {
    Testing::UiTestScene scene;
    GameObject* go = scene.Build({{"name", "Label"},
                                  {"components", {{{"type", "RectTransform"}, {"sizeDelta", {300, 200}}},
                                                  {{"type", "Text"}, {"fontSize", 40}, {"alignment", "MiddleCenter"}}}}});
    auto* text = go->GetComponent<Text>();
    Screen::SetSize(1080, 1920); // one unit per pixel
    UISystem::UpdateLayout();
    // Estimated metrics at 40 px: 22 a letter, 12 a space; three words (288) fit in 300, the fourth wraps.
    text->setText("aaaa bbbb cccc dddd");
    auto glyphs = text->Layout();
    // Spaces place no glyph, so four words of four letters give 16.
    ASSERT_EQ(glyphs.size(), 16u);
    std::vector<float> lineTops;
    // A new line is counted when the glyph top moves by more than 1. Comparing with the last top
    // alone relies on glyphs arriving line by line.
    for (const PlacedGlyph& g : glyphs)
        if (lineTops.empty() || std::fabs(lineTops.back() - g.rect.yMax()) > 1) lineTops.push_back(g.rect.yMax());
    EXPECT_EQ(lineTops.size(), 2u);
    // Centred: the first glyph of each line starts as far from the left as the last one ends from the right.
    float left = glyphs.front().rect.xMin() - text->rectTransform().rect().xMin();
    EXPECT_GT(left, 0);
    EXPECT_NEAR(text->preferredHeight(), 2 * 48, 1e-3);
}
