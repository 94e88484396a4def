/*
 * Takes buff cards one at a time from a small SkillBuff table and compares the exact list of calls
 * each one makes on the fight. RecordingFight logs changes as short strings and is installed as
 * the shared IRogueFight, so a card reaches it without being handed it. Of the logged calls only
 * AddSkill also changes the slots. Removals and replacements are written down alone, so each
 * expectation starts from the slots and totals the test set itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/progression/RogueBuffData.h"
#include "battle/progression/RogueFight.h"
#include "data/tables/DataTable_SkillBuff.h"
#include "tests/battle/progression/ProgressionFixture.h"

namespace Kestrune {
namespace {

// Gun group g at level l is skill group g*100 + l; the run's gun groups have the totals given.
class RecordingFight final : public IRogueFight {
public:
    std::map<int, SkillShopData> EquippedSlots() const override { return slots; }
    void AddSkill(int skillGroupId, int, bool, bool isFirst) override {
        calls.push_back("add " + std::to_string(skillGroupId) + (isFirst ? " first" : ""));
        // The key is the slot count plus 100, so added weapons take 100, 101 and so on, clear of
        // the low slots the tests fill by hand. The level comes from the id: 203 % 100 = 3.
        slots[static_cast<int>(slots.size()) + 100] = {skillGroupId, skillGroupId % 100};
    }
    void RemoveSkill(int gunGroup, int number) override {
        calls.push_back("remove " + std::to_string(gunGroup) + "x" + std::to_string(number));
    }
    void ReplacePosSkill(int pos, int skillGroupId) override {
        calls.push_back("replace " + std::to_string(pos) + "=" + std::to_string(skillGroupId));
    }
    std::vector<int> RunGunGroups() const override { return runGroups; }
    int GetTotalLevelByGunGroup(int gunGroup) const override { return totals.count(gunGroup) ? totals.at(gunGroup) : 0; }

    std::map<int, SkillShopData> slots;
    std::vector<int> runGroups;
    std::map<int, int> totals;
    std::vector<std::string> calls;
};

class RogueBuffDataTest : public Testing::ProgressionFixture {
protected:
    RogueBuffDataTest() {
        std::vector<Cells> groups;
        for (int gun = 1; gun <= 3; ++gun) {
            for (int level = 1; level <= 5; ++level) {
                // Levels stop at 5, so ids run from 101 to 305 and a lookup of 306 finds no row.
                groups.push_back({{"Id", std::to_string(gun * 100 + level)}, {"WeaponType", std::to_string(gun)},
                                  {"SkillLevel", std::to_string(level)}});
            }
        }
        Rows("SkillGroup", groups);
        // In each row the Id equals the BuffType, so the number passed to Take also names the
        // effect under test.
        Rows("SkillBuff", {{{"Id", "3"}, {"BuffType", "3"}, {"Param1", "2;101"}},
                           {{"Id", "4"}, {"BuffType", "4"}, {"WeaponType", "2"}, {"Param1", "0"}},
                           {{"Id", "5"}, {"BuffType", "5"}, {"WeaponType", "3"}, {"Param1", "4"}},
                           {{"Id", "12"}, {"BuffType", "12"}, {"Param1", "3;2"}},
                           {{"Id", "13"}, {"BuffType", "13"}, {"Param1", "3"}},
                           {{"Id", "10"}, {"BuffType", "10"}, {"Param1", "2;2"}},
                           {{"Id", "20"}, {"BuffType", "20"}, {"Param1", "1"}},
                           {{"Id", "22"}, {"BuffType", "22"}, {"Param1", "1;1"}}});
        IRogueFight::Install(&fight);
    }
    ~RogueBuffDataTest() override { IRogueFight::Install(nullptr); }

    // Init applies the card to the installed fight at once. The returned copy is only needed by
    // tests that look at the card's own state afterwards.
    RogueBuffData Take(int id) {
        RogueBuffData buff;
        buff.Init(*tables.GetDataTable<DataTable_SkillBuff>()->GetDataRow(id));
        return buff;
    }

    RecordingFight fight;
};

TEST_F(RogueBuffDataTest, WeaponCardsChangeTheEquippedSlots) {
    Take(3);  // two weapons onto an empty hero: only the first is the first weapon
    EXPECT_EQ(fight.calls, (std::vector<std::string>{"add 101 first", "add 101"}));

    fight.calls.clear();
    fight.slots = {{0, {101, 1}}, {1, {103, 3}}};
    Take(4);  // P0 = 0 still converts one slot
    // Slot 0 keeps its level while changing gun group, 101 to 201. Slot 1 with 103 is left alone.
    EXPECT_EQ(fight.calls, (std::vector<std::string>{"replace 0=201"}));

    fight.calls.clear();
    Take(5);  // no weapon of gun group 3: exactly one level-1 weapon, whatever P0 says
    EXPECT_EQ(fight.calls, (std::vector<std::string>{"add 301"}));

    fight.calls.clear();
    fight.slots = {{0, {102, 2}}, {1, {202, 2}}, {2, {304, 4}}};
    Take(13);  // the lowest slots rise by 3, capped at 5
    // Both level-2 weapons reach 2 + 3 = 5, exactly the cap. The level-4 weapon in slot 2 is not
    // among the lowest and gets no call.
    EXPECT_EQ(fight.calls, (std::vector<std::string>{"replace 0=105", "replace 1=205"}));
}

TEST_F(RogueBuffDataTest, LevellingOutMovesEveryGunGroupTowardsTheAverage) {
    fight.runGroups = {1, 2, 3};
    fight.totals = {{1, 5}, {2, 1}, {3, 0}};
    Take(20);  // average ceil(6 / 3) = 2
    // All three groups end at the same total, one above the average: 5 - 3 + 1, 1 + 2 and 0 + 3
    // each give 3.
    EXPECT_EQ(fight.calls, (std::vector<std::string>{"remove 1x3", "add 101", "add 201", "add 201", "add 301",
                                                     "add 301", "add 301"}));
    fight.runGroups = {1, 1};
    // A run that lists gun group 1 twice makes the card throw.
    EXPECT_THROW(Take(20), std::runtime_error);
}

TEST_F(RogueBuffDataTest, RaisingLevelsPastTheTopKeepsThoseWeapons) {
    fight.slots = {{0, {102, 2}}, {1, {304, 4}}};
    RogueBuffData raised = Take(10);  // two levels up: 102 becomes 104, 304 has no level 6
    EXPECT_EQ(fight.calls, (std::vector<std::string>{"replace 0=104"}));
    // pos names the slots the card really changed, so slot 1 is missing from it.
    EXPECT_EQ(raised.pos, (std::vector<int>{0}));
}

TEST_F(RogueBuffDataTest, CountersAndShortParameterLists) {
    RogueBuffData counter = Take(12);
    EXPECT_EQ(counter.lastUseNumber, 3);
    EXPECT_EQ(counter.GetParam(), 2);
    EXPECT_TRUE(counter.IsCounterCard());
    EXPECT_EQ(Take(3).GetParam(), -1);
    // Take(3) has just logged two adds. They are cleared so that the empty list below speaks for
    // card 22 alone.
    fight.calls.clear();
    EXPECT_THROW(Take(22), std::out_of_range);  // reads three parameters, has two: nothing was changed
    EXPECT_TRUE(fight.calls.empty());
    // Building a card from an id and a remaining count restores it without applying it: the count
    // is the 1 given, not the table's 3, and the fight sees no call.
    RogueBuffData restored(12, 1);
    EXPECT_EQ(restored.lastUseNumber, 1);
    EXPECT_TRUE(fight.calls.empty());
}

} // namespace
} // namespace Kestrune
