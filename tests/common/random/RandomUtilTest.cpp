/*
 * Checks uniform, weighted and distinct picks of RandomUtil, which draws from one shared
 * generator. The fixture reseeds that generator before each test and collects logged errors, so
 * the frequency checks see a repeatable sequence. Frequencies are judged by counting the results
 * of many draws and allowing a margin around the expected share. Some weighted calls also change
 * the weight list they are given, by extending it or by setting picked weights to 0, so those
 * tests check the list as well as the result.
 */
#include "common/random/RandomUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace Kestrune {
namespace {

using Strings = std::vector<std::string>;
const Strings kABC{"a", "b", "c"};

class RandomUtilTest : public ::testing::Test {
protected:
    // The fixed seed makes the counted frequencies the same on each run, so the margins below do
    // not fail now and then by chance.
    void SetUp() override {
        RandomUtil::SetSeed(20240601);
        previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The sink captures this fixture, so it must be replaced before the fixture is destroyed.
    void TearDown() override { Engine::Log::SetSink(previousSink); }

    // How often each result of `draw` comes up in `n` draws.
    template <typename Draw>
    static auto Histogram(int n, Draw draw) {
        std::map<decltype(draw()), int> counts;
        // A result gets an entry only when it is drawn, so the size of the map is the number of
        // different results seen.
        for (int i = 0; i < n; ++i) ++counts[draw()];
        return counts;
    }

    Engine::Log::Sink previousSink;
    Strings errors;
};

TEST_F(RandomUtilTest, RangesExcludeTheEndAndAnEmptyRangeGivesItsStart) {
    EXPECT_EQ(RandomUtil::Random(3, 3), 3);
    // The integers run from -2 to 2: the end value 3 is left out, which gives five results.
    auto ints = Histogram(2000, [] { return RandomUtil::Random(-2, 3); });
    EXPECT_EQ(ints.begin()->first, -2);
    EXPECT_EQ(ints.rbegin()->first, 2);
    EXPECT_EQ(ints.size(), 5u);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RandomUtil::Random(0, 1), 0);
        // For floats the check also accepts the end value itself, unlike for integers.
        float f = RandomUtil::Random(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
}

TEST_F(RandomUtilTest, SameSeedSameSequence) {
    RandomUtil::SetSeed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomUtil::Random(0, 1000));
    RandomUtil::SetSeed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomUtil::Random(0, 1000), first[static_cast<size_t>(i)]);
}

TEST_F(RandomUtilTest, AnOwnStreamLeavesTheGameSequenceWhereItStood) {
    RandomUtil::SetSeed(7);
    EXPECT_EQ(RandomUtil::Seed(), 7);
    std::vector<int> game;
    for (int i = 0; i < 4; ++i) game.push_back(RandomUtil::Random(0, 1000));
    RandomUtil::SetSeed(7);
    // Two generators with the same seed: the second predicts what the first must deliver inside
    // the scope below.
    Engine::Random own(99);
    Engine::Random same(99);
    EXPECT_EQ(RandomUtil::Random(0, 1000), game[0]);
    {
        // While this object lives, RandomUtil draws from the own generator. The game sequence had
        // delivered game[0] before the block and must go on with game[1] after it.
        const RandomUtil::UseGenerator scope(own);
        EXPECT_EQ(RandomUtil::Random(0, 1000), same.Range(0, 1000));
    }
    for (int i = 1; i < 4; ++i) EXPECT_EQ(RandomUtil::Random(0, 1000), game[static_cast<size_t>(i)]);
}

TEST_F(RandomUtilTest, RatioAndAverageChances) {
    auto ratio = Histogram(10000, [] { return RandomUtil::RandomRatio(30, 100); });
    // 30 in 100 over 10000 draws is about 3000 hits; the one in 4 below gives about 2500.
    EXPECT_NEAR(ratio[true], 3000, 200);
    auto average = Histogram(10000, [] { return RandomUtil::RandomAverage(4); });
    EXPECT_NEAR(average[true], 2500, 200);

    // The certain cases draw nothing: the sequence continues as if they had not been asked.
    RandomUtil::SetSeed(11);
    // The first number after seed 11. The range is wide, so a hidden draw in one of the calls
    // below would almost surely give another number at the end.
    int expected = RandomUtil::Random(0, 1 << 30);
    RandomUtil::SetSeed(11);
    EXPECT_FALSE(RandomUtil::RandomRatio(0, 100));
    EXPECT_TRUE(RandomUtil::RandomRatio(100, 100));
    EXPECT_TRUE(RandomUtil::RandomRatio(150, 100));
    EXPECT_TRUE(RandomUtil::RandomAverage(1));
    // A chance of one in 0 counts as certain, just like one in 1.
    EXPECT_TRUE(RandomUtil::RandomAverage(0));
    EXPECT_EQ(RandomUtil::Random(0, 1 << 30), expected);
}

TEST_F(RandomUtilTest, EmptyInputFailsOrLogs) {
    const std::vector<int> none;
    const std::vector<int32_t> weights{1, 2};
    std::vector<int32_t> list{1};
    // Runs a call that must throw std::invalid_argument with exactly this text. Returning normally
    // is reported as a failure, and other exception types are not caught here.
    auto throwsWith = [](auto call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), text);
        }
    };
    throwsWith([&] { RandomUtil::RandomIndex(none); }, "随机目标列表不能为空！");
    throwsWith([&] { RandomUtil::RandomValue(none); }, "随机目标列表不能为空！");
    // Here the weights are empty and the message names the weights; in the next call the values
    // are empty and it names the targets.
    throwsWith([&] { RandomUtil::WeightRandomIndex(std::vector<int32_t>{}, true); }, "随机权重列表不能为空！");
    throwsWith([&] { RandomUtil::WeightRandomValue(weights, none); }, "随机目标列表不能为空！");
    throwsWith([&] { RandomUtil::WeightRandomIndex(list, none, RandomSafeMode::WeightKeep); },
               "随机目标列表不能为空！");
    throwsWith([&] { RandomUtil::WeightRandomValueNoSame(list, none, 2); }, "随机目标列表不能为空！");

    // The forms that take a count do not throw on empty values: they log an error and return an
    // empty list.
    EXPECT_TRUE(RandomUtil::RandomIndex(none, 3).empty());
    EXPECT_TRUE(RandomUtil::RandomValue(none, 3).empty());
    EXPECT_TRUE(RandomUtil::RandomIndexNoSame(none, 3).empty());
    EXPECT_TRUE(RandomUtil::RandomValueNoSame(none, 3).empty());
    EXPECT_TRUE(RandomUtil::WeightRandomValue(weights, none, 3).empty());
    EXPECT_TRUE(RandomUtil::WeightRandomValue(list, none, 3, RandomSafeMode::WeightCopy).empty());
    // One error for each of the six calls, in call order. The two weighted calls log the text
    // without the closing exclamation mark, so the strings differ on purpose of the comparison.
    EXPECT_EQ(errors, (Strings{"随机目标列表不能为空！", "随机目标列表不能为空！", "随机目标列表不能为空！",
                               "随机目标列表不能为空！", "随机目标列表不能为空", "随机目标列表不能为空"}));
}

TEST_F(RandomUtilTest, WeightedIndexNeverPicksZeroOrNegativeWeights) {
    // A single weight gives index 0 even when it is zero or negative. With several weights and no
    // positive total, the flag decides: false gives -1, true picks evenly among all indices.
    EXPECT_EQ(RandomUtil::WeightRandomIndex(std::vector<int32_t>{0}, false), 0);
    EXPECT_EQ(RandomUtil::WeightRandomIndex(std::vector<int32_t>{-4}, false), 0);
    EXPECT_EQ(RandomUtil::WeightRandomIndex(std::vector<int32_t>{0, 0}, false), -1);
    auto zeros = Histogram(200, [] { return RandomUtil::WeightRandomIndex(std::vector<int32_t>{0, 0}, true); });
    EXPECT_EQ(zeros.size(), 2u);

    // Only the two fives count, so the total is 10 and indices 1 and 3 each get 5/10 of 4000
    // draws, about 2000.
    auto picks = Histogram(4000, [] {
        return RandomUtil::WeightRandomIndex(std::vector<int32_t>{0, 5, -3, 5}, false);
    });
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_NEAR(picks[1], 2000, 150);
    EXPECT_NEAR(picks[3], 2000, 150);
}

TEST_F(RandomUtilTest, WeightTotalsBeyondThe32BitRangeStayWeighted) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The two large weights add up to 4294967294, more than an int32_t holds. The total needs a
    // wider type, or the even split between indices 0 and 2 would be lost.
    const std::vector<int32_t> weights{kMax, 0, kMax};
    auto picks = Histogram(2000, [&] { return RandomUtil::WeightRandomIndex(weights, false); });
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_NEAR(picks[0], 1000, 120);
}

TEST_F(RandomUtilTest, WeightedValueUsesOnlyWeightsThatHaveValues) {
    // Two weights for three values: "c" has no weight and cannot win while the total is positive.
    const std::vector<int32_t> twoOnes{1, 1};
    auto picks = Histogram(600, [&] { return RandomUtil::WeightRandomValue(twoOnes, kABC); });
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_EQ(picks.count("c"), 0u);

    const std::vector<int32_t> zeros{0, 0};
    // With a zero total, or with no weights at all, the pick is even over all three values,
    // including "c", which has no weight of its own.
    EXPECT_EQ(Histogram(600, [&] { return RandomUtil::WeightRandomValue(zeros, kABC); }).size(), 3u);
    const std::vector<int32_t> none;
    EXPECT_EQ(Histogram(600, [&] { return RandomUtil::WeightRandomValue(none, kABC); }).size(), 3u);

    const std::vector<int32_t> lastOnly{0, 0, 4, 9}; // the weight beyond the last value is ignored
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtil::WeightRandomValue(lastOnly, kABC), "c");
}

TEST_F(RandomUtilTest, SafeModesDecideWhichValuesCompete) {
    const Strings ab{"a", "b"};
    struct Case {
        std::vector<int32_t> weights;
        RandomSafeMode mode;
        std::set<std::string> possible;
        size_t weightsAfter;
    };
    // With WeightKeep only values that have a weight compete. The other two modes fill up with
    // zero weights, WeightCopy on a copy and WeightChange in the caller's list. For {5} the added
    // zero changes nothing, but for {0} the total over both values is zero, so "b" can come up
    // too. Empty weights with WeightKeep give the first value.
    const std::vector<Case> cases{
        {{5}, RandomSafeMode::WeightKeep, {"a"}, 1},
        {{5}, RandomSafeMode::WeightCopy, {"a"}, 1},
        {{5}, RandomSafeMode::WeightChange, {"a"}, 2},
        {{0}, RandomSafeMode::WeightKeep, {"a"}, 1}, // zero total over the one competing value
        {{0}, RandomSafeMode::WeightCopy, {"a", "b"}, 1},
        {{0}, RandomSafeMode::WeightChange, {"a", "b"}, 2},
        {{}, RandomSafeMode::WeightKeep, {"a"}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> weights = c.weights;
        std::set<std::string> seen;
        // The same list goes through 200 single picks and then a pick of 50. WeightChange must
        // extend it once, to the two values, and not again on each call.
        for (int i = 0; i < 200; ++i) seen.insert(RandomUtil::WeightRandomValue(weights, ab, c.mode));
        for (const std::string& v : RandomUtil::WeightRandomValue(weights, ab, 50, c.mode)) seen.insert(v);
        EXPECT_EQ(seen, c.possible) << "mode " << static_cast<int>(c.mode) << " weights " << c.weights.size();
        EXPECT_EQ(weights.size(), c.weightsAfter);
    }

    std::array<int32_t, 1> array{0}; // an array cannot grow: WeightChange extends a copy
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(RandomUtil::WeightRandomValue(std::span(array), ab, RandomSafeMode::WeightChange));
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RandomUtilTest, CountRules) {
    EXPECT_EQ(RandomUtil::RandomValue(kABC, 1), Strings{"a"}); // random groups rely on the first value
    EXPECT_EQ(RandomUtil::RandomValue(kABC, 0), Strings{"a"});
    EXPECT_EQ(RandomUtil::RandomValue(kABC, 4).size(), 4u);
    // Unlike RandomValue, RandomIndex does draw when the count is 1, so all three indices turn up.
    // A count below 1 still gives one index.
    EXPECT_EQ(Histogram(300, [] { return RandomUtil::RandomIndex(kABC, 1).at(0); }).size(), 3u);
    EXPECT_EQ(RandomUtil::RandomIndex(kABC, -2).size(), 1u);

    const std::vector<int32_t> ones{1, 1, 1};
    EXPECT_EQ(Histogram(300, [&] { return RandomUtil::WeightRandomValue(ones, kABC, 1).at(0); }).size(), 3u);
    const std::vector<int32_t> none;
    EXPECT_EQ(Histogram(300, [&] { return RandomUtil::WeightRandomValue(none, kABC, 1).at(0); }).size(), 3u);
    // These picks may repeat, so a count above the number of values is allowed.
    EXPECT_EQ(RandomUtil::WeightRandomValue(ones, Strings{"x"}, 3), (Strings{"x", "x", "x"}));
}

TEST_F(RandomUtilTest, DistinctIndices) {
    const std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Asking for as many indices as there are, or more, gives each index once in ascending order.
    EXPECT_EQ(RandomUtil::RandomIndexNoSame(ten, 10), all);
    EXPECT_EQ(RandomUtil::RandomIndexNoSame(ten, 12), all);
    EXPECT_EQ(RandomUtil::RandomIndexNoSame(ten, 1), std::vector<int>{0}); // callers rely on the first one
    EXPECT_EQ(RandomUtil::RandomValueNoSame(kABC, 0), Strings{"a"});

    bool unordered = false;
    // Seven of ten come back sorted, three of ten in the order they were drawn. Three picks can be
    // in ascending order by luck, so one unsorted result in the 50 rounds is enough.
    for (int i = 0; i < 50; ++i) {
        std::vector<int> most = RandomUtil::RandomIndexNoSame(ten, 7);
        EXPECT_EQ(std::set<int>(most.begin(), most.end()).size(), 7u);
        EXPECT_TRUE(std::is_sorted(most.begin(), most.end()));
        std::vector<int> few = RandomUtil::RandomIndexNoSame(ten, 3);
        EXPECT_EQ(std::set<int>(few.begin(), few.end()).size(), 3u);
        unordered = unordered || !std::is_sorted(few.begin(), few.end());
    }
    EXPECT_TRUE(unordered) << "few picks come in draw order";
}

TEST_F(RandomUtilTest, WeightedDistinctPicksUseUpTheWeights) {
    std::vector<int32_t> weights{5, 5, 0};
    Strings picked = RandomUtil::WeightRandomValueNoSame(weights, kABC, 2);
    EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()), (std::set<std::string>{"a", "b"}));
    // Each pick sets its weight to 0 in the caller's list, so it cannot win again. Here both fives
    // are used up and "c" had no weight from the start.
    EXPECT_EQ(weights, (std::vector<int32_t>{0, 0, 0}));
    Strings fallback = RandomUtil::WeightRandomValueNoSame(weights, kABC, 2); // all used up: unweighted
    EXPECT_EQ(std::set<std::string>(fallback.begin(), fallback.end()).size(), 2u);

    std::vector<int32_t> shortList{0, 4};
    EXPECT_EQ(RandomUtil::WeightRandomValueNoSame(shortList, kABC, 2), Strings{"b"}); // no other weight left
    // The short list was filled up to the three values, then the 4 was used up. With no weight
    // left the result stays shorter than the two values asked for.
    EXPECT_EQ(shortList, (std::vector<int32_t>{0, 0, 0}));

    std::array<int32_t, 3> array{0, 2, 2};
    // The span writes through to the array, so the used weights show up there as zeros.
    Strings fromArray = RandomUtil::WeightRandomValueNoSame(std::span(array), kABC, 2);
    EXPECT_EQ(std::set<std::string>(fromArray.begin(), fromArray.end()), (std::set<std::string>{"b", "c"}));
    EXPECT_EQ(array, (std::array<int32_t, 3>{0, 0, 0}));

    std::vector<int32_t> any{1, 1, 1};
    EXPECT_EQ(RandomUtil::WeightRandomValueNoSame(any, kABC, 5), kABC); // all wanted: every value, weights kept
    EXPECT_EQ(any, (std::vector<int32_t>{1, 1, 1}));
}

// A single weighted distinct pick used to return the first value whatever the weights said.
TEST_F(RandomUtilTest, SingleWeightedDistinctPickFollowsTheWeights) {
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) {
        // The list is built anew in each round because the pick uses up the chosen weight. "b" has
        // 3 of the total 4, so about 3000 of 4000 rounds.
        std::vector<int32_t> weights{0, 3, 1};
        Strings picked = RandomUtil::WeightRandomValueNoSame(weights, kABC, 1);
        ASSERT_EQ(picked.size(), 1u);
        ++counts[picked[0]];
        // The weight of the picked value must be the one set to 0: index 1 for "b", index 2 for
        // "c".
        EXPECT_EQ(weights[picked[0] == "b" ? 1 : 2], 0);
    }
    EXPECT_EQ(counts.count("a"), 0u);
    EXPECT_NEAR(counts["b"], 3000, 150);
}

// Draws used to land in the weights beyond the last value and pick nothing.
TEST_F(RandomUtilTest, WeightsBeyondTheValuesDoNotSwallowDistinctDraws) {
    for (int i = 0; i < 200; ++i) {
        // The 8 belongs to no value. If it counted, the total would be 10 and 8 of 10 first draws
        // would hit it; without it only "a" and "b" can win, and the 8 stays untouched.
        std::vector<int32_t> weights{1, 1, 0, 8};
        Strings picked = RandomUtil::WeightRandomValueNoSame(weights, kABC, 2);
        ASSERT_EQ(std::set<std::string>(picked.begin(), picked.end()), (std::set<std::string>{"a", "b"}));
        EXPECT_EQ(weights, (std::vector<int32_t>{0, 0, 0, 8}));
    }
}

} // namespace
} // namespace Kestrune
