/*
 * Fires random groups from a small table and follows each kind of result to where it ends up: bag,
 * pickup, role skill or boss weapon. RandomGroupFiring reads the groups, grants bag items through
 * DataUtils and hands the rest to a BattleGrants double that records the calls. A shared state
 * object collects the history that the tests compare with the calls. The random generator is
 * seeded, so positions and picks repeat from run to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/random/RandomUtil.h"
#include "data/items/DataUtils.h"
#include "data/items/ItemGrantServices.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "data/random/groups/RandomGroupFiring.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/tables/DataTable_RandomGroup.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "tests/data/modules/BagFixture.h"

namespace Kestrune {
namespace {

// Item 50 is in the fixture's item table; 5020 is the id for which the double refuses a pickup.
constexpr int kBagItem = 50, kGem = 5020;

// A hero at (5, 0, 5) when there is one; pickups made for every item but experience gems.
class BattleGrants : public ItemGrantServices {
public:
    const BaseRoleEntity* Hero() const override { return hero; }
    Engine::Vector3 PositionOf(const BaseRoleEntity&) const override { return {5, 0, 5}; }
    bool CreatePickup(int itemId, int count, const Engine::Vector3& pos, const RandomGroupItemArgs*) override {
        // Refusing tells the caller that no pickup was made, and the history must then leave the
        // item out.
        if (itemId == kGem) return false;
        pickups.push_back({itemId, count, pos});
        return true;
    }
    // This and the calls below share one list, so a test can check their order and not just their
    // number.
    void TriggerHeroGetItem() override { calls.push_back("getItem"); }
    void AddRoleSkill(const BaseRoleEntity&, int skillId) override { calls.push_back("skill " + std::to_string(skillId)); }
    void ClearBossBullets() override { calls.push_back("clearBossBullets"); }
    void CreditFightItemQuest() override { calls.push_back("quest"); }
    bool IsBoss(const BaseRoleEntity&) const override { return boss; }
    int BossWeaponCopies() override { return copies; }
    // Knows the single entry 120, mapped to gun group 12; another key gives false and leaves
    // gunGroup unchanged.
    bool GunGroupOf(int key, int& gunGroup) const override {
        if (key != 120) return false;
        gunGroup = 12;
        return true;
    }
    // Builds an id that shows both inputs: gun group 12 at level 3 gives 10000 + 120 + 3 = 10123.
    int BossWeaponItem(int gunGroup, int level) const override { return 10000 + gunGroup * 10 + level; }
    struct Pickup {
        int itemId, count;
        Engine::Vector3 pos;
    };
    const BaseRoleEntity* hero = nullptr;
    std::vector<Pickup> pickups;
    std::vector<std::string> calls;
    bool boss = true;
    int copies = 1;
};

class RandomGroupFiringTest : public Testing::BagFixture {
protected:
    RandomGroupFiringTest() {
        RandomUtil::SetSeed(7);
        // 1: bag items; 2: pickups, one of them an experience gem.
        std::vector<uint8_t> file;
        // Writes a group that gives its whole fixed list: ids and counts pair up by position, and
        // the remaining columns are the same for groups 1 to 4.
        auto group = [&file](int id, int type, std::vector<int> ids, std::vector<int> counts) {
            Framework::DataRowWriter w;
            w.WriteInt(id);
            w.WriteInt(type);
            w.WriteIntArray(ids);
            w.WriteIntArray(counts);
            w.WriteInt(0);
            w.WriteIntArray({});
            w.WriteInt(1);
            w.WriteIntArray({});
            w.WriteFloatArray({});
            Framework::AppendDataRow(file, w.Bytes());
        };
        group(1, 1, {kBagItem}, {4});
        group(2, 0, {kBagItem, kGem}, {2, 1});
        // Type 2 gives skills: 9004 once and 77 twice.
        group(3, 2, {9004, 77}, {1, 2});
        // Key 999x has no gun group in the pass; 1203 is gun group entry 120 at level 3.
        group(4, 6, {9991, 1203}, {1, 1});
        // 5: a weighted pick of one pickup, 90 to 10.
        Framework::DataRowWriter w;
        // Written by hand because the lambda leaves the weighted columns empty. Here the fixed
        // lists are empty instead, and items 50 and 70 pair with the weights 90 and 10.
        w.WriteInt(5);
        w.WriteInt(0);
        w.WriteIntArray({});
        w.WriteIntArray({});
        w.WriteInt(1);
        w.WriteIntArray(std::vector<int>{kBagItem, 70});
        w.WriteInt(-2);
        w.WriteIntArray(std::vector<int>{90, 10});
        w.WriteFloatArray({});
        Framework::AppendDataRow(file, w.Bytes());
        EXPECT_EQ(tables.CreateDataTable(DataTable_RandomGroup::RowType(), "", file), "");
        // Registers the bag that utils takes by reference; firing in turn needs utils, so the
        // three steps keep this order.
        StartUp();
        utils = std::make_unique<DataUtils>(DataUtils::Parts{tables, *bag, events, services, grants, clock});
        firing = std::make_unique<RandomGroupFiring>(groups, *utils, grants);
    }

    BattleGrants grants;
    RandomGroupUtility groups{tables};
    // Declared before firing, which uses it, so firing is destroyed first.
    std::unique_ptr<DataUtils> utils;
    std::unique_ptr<RandomGroupFiring> firing;
    RandomGroupTypeAndResult state{RandomGroupResultRecordType::GroupAndItems, RandomGroupTreeResultType::None,
                                   RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table};
};

// Covers both overloads, the one that takes a position and the one that does not. Even the bag
// group, which needs no place to drop, gives nothing without a hero.
TEST_F(RandomGroupFiringTest, WithoutAHeroNothingIsGivenOrRecorded) {
    EXPECT_TRUE(firing->FireCommonGroup(1, nullptr, 3.0f, 1.0f, nullptr, &state).empty());
    EXPECT_TRUE(firing->FireCommonGroup(2, nullptr, {0, 0, 0}, 1.0f, 1.0f, nullptr, &state).empty());
    EXPECT_EQ(bag->GetItemCount(kBagItem), 0);
    EXPECT_TRUE(grants.pickups.empty());
    EXPECT_TRUE(state.typeItemsHistory.empty());
}

TEST_F(RandomGroupFiringTest, BagItemsAreGrantedWithTheRatioAndRecordedOnce) {
    // Any non-null address will do: the double answers PositionOf without looking at the role.
    grants.hero = reinterpret_cast<const BaseRoleEntity*>(&grants);
    const TypeItems given = firing->FireCommonGroup(1, nullptr, 3.0f, 1.0f, nullptr, &state);
    // The group's count of 4 times the ratio 3.0 makes 12, both in the result and in the bag.
    EXPECT_EQ(*given.Find(RandomResultType::Item)->Find(kBagItem), 12);
    EXPECT_EQ(bag->GetItemCount(kBagItem), 12);
    // The grant records it; the evaluation does not record it a second time.
    int recorded = 0;
    // Adds up item 50 over all result types, so a second record under another type would show as
    // 24.
    for (const auto& [type, counts] : state.typeItemsHistory)
        if (const int* count = counts.Find(kBagItem)) recorded += *count;
    EXPECT_EQ(recorded, 12);
    EXPECT_TRUE(grants.pickups.empty());
}

TEST_F(RandomGroupFiringTest, PickupsDropAsOftenAsTheirFiringAsksAndMoveEachTime) {
    grants.hero = reinterpret_cast<const BaseRoleEntity*>(&grants);
    // The final 2 asks for two drops. Each makes a pickup of count 2 for item 50, so the history
    // ends at 2 * 2 = 4.
    firing->FireCommonGroup(2, nullptr, 1.0f, 1.0f, nullptr, &state, 2);
    ASSERT_EQ(grants.pickups.size(), 2u); // the experience gem makes no pickup
    const Engine::Vector3 first = grants.pickups[0].pos, second = grants.pickups[1].pos;
    // The first drop lies within 1 of the hero's (5, 0, 5) on x and z. The second is measured from
    // the first, not from the hero, so offsets build up.
    EXPECT_LE(std::abs(first.x - 5), 1.0f);
    EXPECT_LE(std::abs(first.z - 5), 1.0f);
    EXPECT_EQ(first.y, 0.0f);
    EXPECT_NE(first.x, second.x); // moved again before the second drop
    EXPECT_LE(std::abs(second.x - first.x), 1.0f);
    // Only the pickups made are recorded, both drops of them.
    EXPECT_EQ(*state.typeItemsHistory.Find(RandomResultType::Pickup)->Find(kBagItem), 4);
    EXPECT_EQ(state.typeItemsHistory.Find(RandomResultType::Pickup)->Find(kGem), nullptr);

    // The count belonged to that firing: the next one drops once.
    grants.pickups.clear();
    firing->FireCommonGroup(2, nullptr, 1.0f, 1.0f, nullptr, &state);
    EXPECT_EQ(grants.pickups.size(), 1u);
}

TEST_F(RandomGroupFiringTest, SkillsGoToTheRoleAfterTheGetItemStatusAndAreRecorded) {
    grants.hero = reinterpret_cast<const BaseRoleEntity*>(&grants);
    firing->FireCommonGroup(3, nullptr, 1.0f, 1.0f, nullptr, &state);
    // The get-item call comes once, ahead of the skills. Skill 9004 is followed by clearing the
    // boss bullets, and each skill given, including both of 77, credits the quest once.
    EXPECT_EQ(grants.calls, (std::vector<std::string>{"getItem", "skill 9004", "clearBossBullets", "quest", "skill 77",
                                                      "quest", "skill 77", "quest"}));
    EXPECT_EQ(*state.typeItemsHistory.Find(RandomResultType::Skill)->Find(77), 2);
}

TEST_F(RandomGroupFiringTest, BossWeaponDropsSkipAMissingGunGroupAndDropTheRestAsOftenAsTheBuffsAsk) {
    grants.hero = reinterpret_cast<const BaseRoleEntity*>(&grants);
    // The buffs ask for two copies, so the one valid entry makes two pickups.
    grants.copies = 2;
    std::vector<std::string> errors;
    // The sink captures the local errors by reference, so it is replaced right after the firing,
    // before errors can go out of scope.
    Engine::Log::SetSink([&errors](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });
    firing->FireCommonGroup(4, nullptr, 1.0f, 1.0f, nullptr, &state);
    Engine::Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    // A key splits into entry and level by its last digit: 9991 is entry 999 at level 1, which the
    // double does not know. It is logged and skipped, and 1203 behind it still drops.
    EXPECT_NE(errors[0].find("掉落  9991"), std::string::npos);
    // 1203: gun group of entry 120 (12) at level 3, after the entry without a gun group was logged.
    ASSERT_EQ(grants.pickups.size(), 2u);
    EXPECT_EQ(grants.pickups[0].itemId, 10123);
    EXPECT_EQ(grants.pickups[1].itemId, 10123);

    grants.pickups.clear();
    grants.boss = false;
    firing->FireCommonGroup(4, nullptr, 1.0f, 1.0f, nullptr, &state);
    EXPECT_TRUE(grants.pickups.empty()); // only bosses drop weapons
}

// The drops of one seed: the same seed drops the same items at the same points, and the weights hold.
TEST_F(RandomGroupFiringTest, ADropTableDropsTheSameBySeed) {
    grants.hero = reinterpret_cast<const BaseRoleEntity*>(&grants);
    // Reseeds and clears before its 200 firings, so a run depends on the seed alone. The pickups
    // are returned as a copy because the next run clears the list.
    auto drops = [this](int seed) {
        RandomUtil::SetSeed(seed);
        grants.pickups.clear();
        // No state is passed, so no history carries over between the firings.
        for (int i = 0; i < 200; ++i) firing->FireCommonGroup(5, nullptr, 1.0f, 1.0f, nullptr, nullptr);
        return grants.pickups;
    };
    const auto first = drops(11), again = drops(11), other = drops(12);
    ASSERT_EQ(first.size(), 200u);
    int rare = 0;
    bool differs = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].itemId, again[i].itemId);
        EXPECT_EQ(first[i].pos, again[i].pos);
        // One difference in item or position is enough to tell the seeds 11 and 12 apart.
        differs = differs || first[i].itemId != other[i].itemId || !(first[i].pos == other[i].pos);
        rare += first[i].itemId == 70;
    }
    EXPECT_TRUE(differs);
    // Weight 10 of 100 over 200 drops gives 20 expected, with a standard deviation of about 4.2.
    // The bounds leave more than three deviations on either side.
    EXPECT_GT(rare, 5);
    EXPECT_LT(rare, 40);
}

} // namespace
} // namespace Kestrune
