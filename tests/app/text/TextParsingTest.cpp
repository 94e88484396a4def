/*
 * Pins down how lists of numbers and strings are read from text, and how strings are compared,
 * stripped of backslashes and turned into colours. The strict parsers report a bad part by
 * throwing, while the lenient ones return false and keep what they read before it. The random
 * picks draw on a shared engine generator, so their test seeds it first.
 */
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "app/text/TextParsing.h"
#include "app/text/TextUtils.h"
#include "platform/engine/Random.h"

using namespace Kestrune;

namespace {

TEST(TextParsingTest, StrictListsSplitKeepingEmptyParts) {
    EXPECT_EQ(AimTools::StringSplitIntArray("7"), (std::vector<int>{7}));
    EXPECT_EQ(AimTools::StringSplitIntArray("1,2,3"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(AimTools::StringSplitIntArray(""), std::nullopt);
    // Blanks around a part and a leading plus sign are accepted.
    EXPECT_EQ(AimTools::StringSplitIntArray(" +4 , -5"), (std::vector<int>{4, -5}));
    EXPECT_EQ(AimTools::GetIntArrayFormStr("4|5", '|'), (std::vector<int>{4, 5}));
    EXPECT_EQ(AimTools::StringSplitFloatArray("0.5,1e2,-.25"), (std::vector<float>{0.5f, 100.0f, -0.25f}));
    EXPECT_EQ(AimTools::GetFloatArrayFormStr("1.5_2", '_'), (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(AimTools::StringSplitStringArray("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(AimTools::StringSplitStringArray("abc"), (std::vector<std::string>{"abc"}));
    EXPECT_FLOAT_EQ(EngineApi::FloatPares("2.75"), 2.75f);

    // The string splitter keeps the empty part of "a,,b", but an empty part is not a number, so
    // here it throws.
    EXPECT_THROW(AimTools::StringSplitIntArray("1,,2"), std::invalid_argument);
    EXPECT_THROW(AimTools::StringSplitIntArray("1.5"), std::invalid_argument);
    EXPECT_THROW(AimTools::StringSplitIntArray("99999999999"), std::out_of_range);
    // With '|' as the separator, "1,2" is a single part, and its comma makes it an invalid float.
    EXPECT_THROW(AimTools::GetFloatArrayFormStr("1,2", '|'), std::invalid_argument);
    EXPECT_THROW(EngineApi::FloatPares("1,5"), std::invalid_argument);
    EXPECT_THROW(EngineApi::FloatPares("nan"), std::invalid_argument);
}

TEST(TextParsingTest, LenientListsStopAtTheFirstBadPart) {
    // The 42 shows that old contents are dropped. Reading stops at x, so 3 is not appended
    // although it is valid.
    std::vector<int> ints{42};
    EXPECT_FALSE(Tools::TrySplitToListInt("1,x,3", ',', ints));
    EXPECT_EQ(ints, (std::vector<int>{1}));
    EXPECT_TRUE(Tools::TrySplitToListInt("1;2", ';', ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));
    std::vector<float> floats{9};
    EXPECT_FALSE(Tools::TrySplitToListFloat("", ',', floats));
    EXPECT_TRUE(floats.empty()) << "a new list even when nothing parses";
    EXPECT_TRUE(Tools::TrySplitToListFloat("0.5, 2", ',', floats));
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 2.0f}));
}

TEST(TextParsingTest, RandomPartOfACommaList) {
    Engine::Random::Shared().InitState(9);
    EXPECT_EQ(AimTools::RomdonIntFromString(""), -1);
    EXPECT_FLOAT_EQ(AimTools::RomdonFloatFromString(""), -1.0f);
    EXPECT_EQ(AimTools::RomdonString(""), std::nullopt);
    EXPECT_EQ(AimTools::RomdonIntFromString("8"), 8);
    EXPECT_EQ(AimTools::RomdonString("solo"), "solo");
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) seen.insert(AimTools::RomdonIntFromString("1,2,3"));
    // Equality shows both that each part can be drawn and that nothing else is.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    const auto part = AimTools::RomdonString("a,b");
    EXPECT_TRUE(part == "a" || part == "b");
}

TEST(TextUtilsTest, CaseFoldingBackslashesAndColours) {
    EXPECT_TRUE(AimTools::CompareStrIgnoreCase("Atk", "ATK"));
    EXPECT_FALSE(AimTools::CompareStrIgnoreCase("Atk", "Atk "));
    EXPECT_TRUE(AimTools::CompareStrIgnoreCase(std::nullopt, std::nullopt));
    EXPECT_FALSE(AimTools::CompareStrIgnoreCase("a", std::nullopt));

    EXPECT_EQ(Tools::ReplaceString("line\\nnext"), "linennext");
    // CR LF goes as a pair, while a lone CR or LF stays; the two backslashes go too.
    EXPECT_EQ(Tools::ReplaceString("a\r\nb\rc\n\\\\d"), "ab\rc\nd");

    const Engine::Color c = Tools::HexToColor("#FFB500");
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // B5 is 181, and 181 / 255 is about 0.7098.
    EXPECT_NEAR(c.g, 0.7098f, 1e-4f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_EQ(Tools::HexToColor("not a colour"), Engine::Color::clear());
}

} // namespace
