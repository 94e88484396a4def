/*
 * Checks how equipment pieces are listed, levelled up and described, using small tables written as
 * text. The fixture loads the tables, starts the services, and then builds the quest controller
 * and the equipment controller that uses it. Tests change the saved pieces and the bag directly,
 * call the controller, and read the same saved state back.
 */
#include <gtest/gtest.h>

#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/weapons/EquipCtrl.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune {
namespace {

// The arguments are not in column order: the percentages, {5}, are printed before the card, {4}.
std::string PieceRow(int id, int type, int start, int end, int card, const char* percents) {
    return fmt::format("{0}\t0\t0\t{1}\t\t2\t10\t{2}\t{3}\t801\t5;10;15;20;25\t{5}\t-1\t\t\t\t{4}\t0\t0\n", id, type,
                       start, end, card, percents);
}

// The base card 1 (type 0, levels from row 1 to 3) and seven pet pieces 11 to 17 (levels from row 101 to
// 105; the third step, row 103, costs 3 cards and 300 coins).
class EquipCtrlTest : public Testing::ControllersFixture {
protected:
    EquipCtrlTest() {
        std::string pieces = PieceRow(1, 0, 1, 3, 9001, "0.1;0.2;0.3");
        // Piece 11 takes card 9002 and the others 9100 plus their id, so piece 12 has card 9112.
        // Their percentages are empty because piece 1, the base card, supplies them.
        for (int id = 11; id <= 17; ++id) pieces += PieceRow(id, 1, 101, 105, id == 11 ? 9002 : 9100 + id, "");
        Table("Equipment", pieces);
        Table("EquipmentLevel", "1\t1\t1\t10\n2\t2\t1\t10\n3\t3\t1\t10\n101\t1\t1\t100\n102\t2\t2\t200\n"
                                "103\t3\t3\t300\n104\t4\t4\t400\n105\t5\t5\t500\n");
        Table("GameParam", "4003\t1000000\t\n4005\t1000000\t\n");
        StartUp();
        quests = std::make_unique<MissionQuestCtrl>(Context());
        quests->InitData();
        equipment = std::make_unique<EquipCtrl>(Context(), *quests);
        equipment->InitData();
    }
    // Returns the saved entry itself, so a test can set a level without paying for it; at() throws
    // for an id without an entry.
    EquipData& Piece(int id) { return saves->GetData<PlayerEquipData>()->equipList.at(id); }

    std::unique_ptr<MissionQuestCtrl> quests;
    std::unique_ptr<EquipCtrl> equipment;
};

TEST_F(EquipCtrlTest, PiecesListInRowsOfThreeOnceTheirTypesBaseCardIsOwned) {
    std::vector<size_t> petRows;
    for (const EquipShowItem& item : equipment->showItems())
        if (item.equipType == 1 && !item.isTab) petRows.push_back(item.equips.size());
    EXPECT_EQ(petRows, (std::vector<size_t>{3, 3, 1}));
    EXPECT_TRUE(equipment->GetShowEquipData().empty()); // no base card owned

    equipment->AddEquipDataByCard(9001, 1);
    EXPECT_EQ(equipment->GetShowEquipData().size(), 4u); // the pet header and its three rows
    equipment->AddEquipDataByCard(4242, 1);               // a card no piece names
    EXPECT_EQ(saves->GetData<PlayerEquipData>()->count, 1);
}

TEST_F(EquipCtrlTest, ALevelIsPaidFromTheRowOfItsStepAndOnlyWhenBothCostsArePaid) {
    equipment->AddEquipDataByCard(9002, 1);
    Piece(11).EquipLevel = 3; // the step 3 -> 4 is row 103
    items().SetItem(9002, 3);
    items().SetItem(ItemIds::Coins, 299);
    // Recording starts before the refused attempt, so events from it would show up in the final
    // list.
    Testing::AnalyticsRecorder analytics;
    // The three cards suffice and one coin is missing, so the check on the cards shows that a
    // refusal takes neither cost.
    EXPECT_FALSE(equipment->UpgradeEquip(11));
    EXPECT_EQ(Piece(11).EquipLevel, 3);
    EXPECT_EQ(Held(9002), 3);

    items().SetItem(ItemIds::Coins, 300);
    EXPECT_TRUE(equipment->UpgradeEquip(11));
    EXPECT_EQ(Piece(11).EquipLevel, 4);
    EXPECT_EQ(Held(9002), 0);
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    EXPECT_FALSE(equipment->UpgradeEquip(12)); // not owned
    // Only the paid level is traced, both of its costs.
    using Json = nlohmann::ordered_json;
    EXPECT_EQ(analytics.Events("item_cost", {"item_id", "item_num", "source"}),
              (std::vector<Json>{Json::parse(R"({"item_id":9002,"item_num":3,"source":4})"),
                                 Json::parse(R"({"item_id":2000,"item_num":300,"source":4})")}));
}

TEST_F(EquipCtrlTest, APieceShowsItsBaseCardsPercentagesAtTheBaseCardsLevel) {
    Piece(1).EquipLevel = 2;
    Piece(11).EquipLevel = 4;
    const auto lines = equipment->GetAttrValue(Piece(11));
    ASSERT_EQ(lines.size(), 1u);
    // The base value is the fourth of 5;10;15;20;25, by the piece's level 4; the percentage is the
    // second of 0.1;0.2;0.3, by the base card's level 2.
    EXPECT_FLOAT_EQ(lines[0].baseValue, 20.0f);
    EXPECT_FLOAT_EQ(lines[0].subValue, 0.2f);
}

} // namespace
} // namespace Kestrune
