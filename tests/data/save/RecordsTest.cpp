/*
 * Exercises single save records without a SaveDataComponent: each is attached to the fixture's
 * environment and given small fakes for the rules and the pass table it consults. The fakes note
 * the calls they get, so the tests can check what a record reports as well as what it holds. Time
 * moves only when a test advances or sets the clock. Events are never delivered here, so they can
 * be counted in the queue, and whatever OnDisk() finds was written by the record itself.
 */
#include <gtest/gtest.h>

#include "common/events/ItemEvents.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/PlayerSkillData.h"
#include "tests/data/save/SaveFixture.h"

namespace Kestrune {
namespace {

using Testing::SaveFixture;

// The answers 100 and 50 act as the caps for coins and gems in the tests below. Other parameters
// read 0, and item 77 shows that an item without a cap of its own can still grow.
class FakeItemRules : public IItemRecordRules {
public:
    int GameParamInt(int paramId) const override { return paramId == 4003 ? 100 : paramId == 4005 ? 50 : 0; }
    ItemRecordKind KindOf(int itemId) const override {
        return itemId == ItemIds::Experience ? ItemRecordKind::Exp : ItemRecordKind::None;
    }
    void OnItemAdded(int itemId, int addCount, ItemGetSource, ItemRecordKind) override {
        added.emplace_back(itemId, addCount);
    }
    void OnItemSpent(int itemId) override { spent.push_back(itemId); }
    void OnNotEnough(int itemId) override { short_.push_back(itemId); }
    std::vector<std::pair<int, int>> added;
    // The underscore is needed because short is a keyword.
    std::vector<int> spent, short_;
};

class ItemRecordTest : public SaveFixture {
protected:
    ItemRecordTest() {
        items.Attach(env.get());
        items.SetRules(&rules);
    }
    PlayerItemData items;
    FakeItemRules rules;
};

// 98 + 5 would be 103 and is held at 100, yet the rules are told about the full 5 and not the 2
// that fitted.
TEST_F(ItemRecordTest, CapsCoinsAndGemsAndStillReportsTheWholeGain) {
    items.AddItem(ItemIds::Coins, 98, ItemGetSource::None);
    items.AddItem(ItemIds::Coins, 5, ItemGetSource::Shop);
    items.AddItem(ItemIds::Gems, 60, ItemGetSource::None);
    EXPECT_EQ(items.GetItemCountById(ItemIds::Coins), 100);
    EXPECT_EQ(items.GetItemCountById(ItemIds::Gems), 50);
    ASSERT_EQ(rules.added.size(), 3u);
    EXPECT_EQ(rules.added[1], std::make_pair(ItemIds::Coins, 5));

    // The sum would be 2,147,484,000, which is above the largest int.
    items.AddItem(77, 2'147'483'000, ItemGetSource::None);
    items.AddItem(77, 1'000, ItemGetSource::None);
    EXPECT_EQ(items.GetItemCountById(77), 2'147'483'647); // saturates instead of wrapping
}

// Reading a count leaves the pool as it was. Adding 0 creates the entry but neither reports a gain
// nor asks for a save.
TEST_F(ItemRecordTest, ZeroAddOnlyCreatesTheEntryAndCountsDoNotCreateOne) {
    EXPECT_EQ(items.GetItemCountById(55), 0);
    EXPECT_FALSE(items.ItemPool().contains(55));
    items.AddItem(55, 0, ItemGetSource::None);
    EXPECT_TRUE(items.ItemPool().contains(55));
    EXPECT_TRUE(rules.added.empty());
    EXPECT_EQ(events.queuedCount(), 0u);
    items.AddItem(55, 1, ItemGetSource::None);
    EXPECT_EQ(events.queuedCount(), 1u); // the deferred save request
}

// A refused spend reports the shortage and leaves the count at 9. An item that was never added,
// such as 404, is refused as well.
TEST_F(ItemRecordTest, SpendIsWrittenAtOnceAndTooLittleChangesNothing) {
    items.AddItem(ItemIds::Gems, 9, ItemGetSource::None);
    EXPECT_FALSE(items.ReduceItemCount(ItemIds::Gems, 10));
    EXPECT_EQ(rules.short_, std::vector<int>{ItemIds::Gems});
    EXPECT_EQ(items.GetItemCountById(ItemIds::Gems), 9);
    EXPECT_FALSE(items.ReduceItemCount(404, 1));

    // No event is delivered in this test, so the 9 - 4 = 5 found on disk was written by the spend
    // itself.
    EXPECT_TRUE(items.ReduceItemCount(ItemIds::Gems, 4));
    EXPECT_EQ(rules.spent, std::vector<int>{ItemIds::Gems});
    // A crash right after the spend cannot give the gems back.
    const auto stored = SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"));
    EXPECT_EQ(stored["itemPool"]["3000"]["Count"], 5);
}

// Three levels, where leaving level 1 costs 10 and leaving level 2 costs 20. HeldExperience()
// returns whatever the test sets, and level gains do not reduce it.
class FakePlayerRules : public IPlayerRecordRules {
public:
    int PlayerLevelCount() const override { return 3; }
    int PlayerLevelExp(int level) const override { return level * 10; }
    int HeldExperience() const override { return experience; }
    void OnLevelGained(int newLevel, ItemGetSource) override { gained.push_back(newLevel); }
    void ReportStagePlayTime(int stage, int time) override { reports.emplace_back(stage, time); }
    int experience = 0;
    std::vector<int> gained;
    std::vector<std::pair<int, int>> reports;
};

TEST_F(SaveFixture, PlayerLevelRisesStepByStepUpToTheTop) {
    PlayerData player;
    player.Attach(env.get());
    FakePlayerRules rules;
    player.SetRules(&rules);
    // 35 covers both steps, 10 and 20, so one call climbs from 1 to 3 and reports each level in
    // order.
    rules.experience = 35;
    player.CheckUpLevel(ItemGetSource::PassFinish);
    EXPECT_EQ(player.level, 3);
    EXPECT_EQ(rules.gained, (std::vector<int>{2, 3}));
    EXPECT_EQ(events.queuedCount(), 2u);
    // Level 3 is the top of the fake table, so more experience changes nothing.
    rules.experience = 1000;
    player.CheckUpLevel(ItemGetSource::None);
    EXPECT_EQ(player.level, 3);

    player.SetPlayPassTime(5, 60);
    // Only a longer time counts: 40 neither replaces the stored 60 nor is reported.
    player.SetPlayPassTime(5, 40);
    EXPECT_EQ(player.stagePlayTime.at(5), 60);
    EXPECT_EQ(rules.reports.size(), 1u);
}

// Each row starts with the pass id and ends with its stage ids and the random group paid out for
// time away. Pass 1 has three stages, pass 2 has two and pass 3 has one.
class ThreePasses : public IPassTable {
public:
    const std::vector<PassRow>& Rows() const override { return rows; }
    std::vector<PassRow> rows{{1, 1, 1, {101, 102, 103}, 900}, {2, 1, 1, {201, 202}, 901}, {3, 1, 1, {301}, 902}};
};

class PassRecordTest : public SaveFixture {
protected:
    // The two records point at each other, so they are bound here, once both exist. No reward
    // rules are given to afk; these tests only look at its clock.
    PassRecordTest() {
        passes.Attach(env.get());
        afk.Attach(env.get());
        passes.Bind(&table, &afk);
        afk.Bind(&passes, &table, nullptr);
    }
    ThreePasses table;
    PassSaveData passes;
    PassAfkData afk;
};

// A state of -1 means not open yet, 0 open and 2 cleared. A state can only rise, a pass that is
// not open refuses updates, and clearing one opens the next.
TEST_F(PassRecordTest, ProgressMovesForwardOnlyAndClearingStartsTheAwayClock) {
    EXPECT_EQ(passes.GetPassState(1), 0);
    EXPECT_EQ(passes.GetPassState(2), -1);
    EXPECT_TRUE(passes.UpdatePassState(1, 1));
    EXPECT_FALSE(passes.UpdatePassState(3, 1));
    EXPECT_TRUE(passes.UpdatePassState(1, 2));
    EXPECT_FALSE(passes.UpdatePassState(1, 1));
    EXPECT_EQ(passes.GetPassState(2), 0);
    EXPECT_EQ(passes.GetPassState(3), -1);
    EXPECT_EQ(passes.GetCurrentPassId(), 2);
    // A cleared pass counts all its stages, three for pass 1.
    EXPECT_EQ(passes.GetPassStageIndex(1), 3);
    EXPECT_TRUE(passes.IsUnLockStage(103));
    EXPECT_FALSE(passes.IsUnLockStage(999));
    // Clearing reached afk through the binding and stamped the current second for pass 1.
    EXPECT_EQ(afk.lastStartTimeDic.at(1), afk.GetCurrentSecond());

    EXPECT_TRUE(passes.UpdatePassState(2, 2));
    EXPECT_TRUE(passes.UpdatePassState(3, 2));
    EXPECT_EQ(passes.GetCurrentPassId(), 3); // the last main pass stays offered
    EXPECT_EQ(passes.GetPassMaxStageId(), 301);
}

TEST_F(PassRecordTest, AwayRewardAccruesWholeHoursUpToTwelve) {
    passes.UpdatePassState(1, 2); // cleared at 09:00:00 UTC
    const int start = afk.lastStartTimeDic.at(1);
    // The clock takes milliseconds: 3,599 seconds is one short of the first whole hour.
    clock.Advance(3'599'000);
    EXPECT_FALSE(afk.HasReward(1));
    clock.Advance(1'000);
    EXPECT_TRUE(afk.HasReward(1));
    clock.Advance(5'400'000); // 11:30
    EXPECT_TRUE(afk.PickUpReward(1, false, true));
    // 2.5 hours have passed. Two whole hours are paid and the start moves on by just those two, so
    // the remaining 1,800 seconds count towards the next reward.
    EXPECT_EQ(afk.lastStartTimeDic.at(1), start + 2 * 3600);
    clock.Advance(30 * 3'600'000LL);
    EXPECT_TRUE(afk.PickUpReward(1, false, true));
    // Beyond the twelve-hour cap the start jumps to the present, and the excess is not carried
    // over.
    EXPECT_EQ(afk.lastStartTimeDic.at(1), afk.GetCurrentSecond());
    // Pass 2 was never cleared, so it has no running clock.
    EXPECT_FALSE(afk.PickUpReward(2, false, true));

    constexpr int64_t kMidnight = 1'798'416'000'000; // 2026-12-28 00:00 UTC
    // The countdown runs to midnight UTC, not local midnight, and drops fractions of a second:
    // 3,689.5 seconds left reads as 1h1min29s.
    const std::pair<int64_t, const char*> times[] = {
        {kMidnight - 3'690'000, "1h1min30s"},  // 22:58:30
        {kMidnight - 3'689'500, "1h1min29s"},  // 22:58:30.5
        {kMidnight + 500, "23h59min59s"},      // 00:00:00.5
        {kMidnight - 1, "0h0min0s"},           // 23:59:59.999
        {kMidnight - 60'000, "0h1min0s"},      // 23:59
        {kMidnight, "0h0min0s"},               // a whole day has no hours part
    };
    for (const auto& [ms, text] : times) {
        clock.Set(ms);
        EXPECT_EQ(afk.GetLeftFreshTime(), text) << ms;
    }
}

// A group sits in skillOnDic while equipped and in activedSkill otherwise. Equipping 9 into slot 1
// therefore takes it out of activedSkill and sends the displaced 7 there, no longer marked as
// equipped.
TEST_F(SaveFixture, EquippingAGroupDisplacesTheOneInItsSlot) {
    PlayerSkillData skills;
    skills.Attach(env.get());
    skills.EquipSkill(1, 7);
    EXPECT_TRUE(skills.hasSaveData);
    EXPECT_TRUE(skills.skillOnDic.at(1).IsOnEquip());
    EXPECT_TRUE(skills.activedSkill.empty());

    skills.activedSkill.emplace(9, SkillGroupData(9));
    skills.EquipSkill(1, 9);
    EXPECT_EQ(skills.skillOnDic.at(1).GroupId(), 9);
    EXPECT_TRUE(skills.skillOnDic.at(1).IsOnEquip());
    EXPECT_FALSE(skills.activedSkill.at(7).IsOnEquip());
    EXPECT_FALSE(skills.activedSkill.contains(9));

    // Adding the same child skill twice stores it once. It also raises the new-skill mark, which
    // SetUnLockLevel() lowers again.
    skills.AddActiveChildSkill(7, 70);
    skills.AddActiveChildSkill(7, 70);
    EXPECT_EQ(skills.activedSkill.at(7).UnLockSkillID()->size(), 1u);
    EXPECT_TRUE(skills.activedSkill.at(7).GetIsUnLockNewSkill());
    skills.SetUnLockLevel(7);
    EXPECT_FALSE(skills.activedSkill.at(7).GetIsUnLockNewSkill());
    EXPECT_TRUE(SaveJson::Json::parse(OnDisk("Kestrune.PlayerSkillData"))["hasSaveData"]);
}

} // namespace
} // namespace Kestrune
