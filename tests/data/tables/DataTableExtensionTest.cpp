/*
 * Checks how a table name is turned into a row class, a table and an asset path, and that the
 * registry knows a row class for each schema. The fixture replaces the file system with a map from
 * path to bytes, and records requested paths, warnings and success events. A load call asks the
 * reader for bytes at once, but its success event is queued, so a test must call events.Update
 * before it looks at the reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/tables/DataRowRegistry.h"
#include "data/tables/DataTableExtension.h"
#include "data/tables/DataTables.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/datatable/LoadDataTableEventArgs.h"
#include "platform/framework/event/EventComponent.h"

using namespace Kestrune;

namespace {

// A Stage row with the given id and scene; every other column at its zero value.
std::vector<uint8_t> StageRow(int id, int sceneId) {
    Framework::DataRowWriter w;
    // The writer receives bare values without column names, so the writes must follow the schema's
    // column order and types exactly. An array column gets one zero int, which stands for an empty
    // array. Walking the schema keeps the helper valid when columns are added or moved.
    for (const ColumnSchema& c : FindTableSchema("Stage")->columns) {
        if (c.name == "Id") w.WriteInt(id);
        else if (c.name == "SceneID") w.WriteInt(sceneId);
        else if (IsArray(c.type)) w.WriteInt(0);
        else if (c.type == ColumnType::String) w.WriteString("");
        else if (c.type == ColumnType::Bool) w.WriteBool(false);
        else w.WriteInt(0);
    }
    return w.Bytes();
}

// Fixture with its own event and table components, so no table or subscription passes from one
// test to the next. The callbacks installed in SetUp capture this and write into the vectors
// below.
struct DataTableExtensionTest : ::testing::Test {
    Framework::EventComponent events;
    // Built from the member above, so events has to be declared first.
    Framework::DataTableComponent tables{events};
    std::map<std::string, std::vector<uint8_t>> assets;
    std::vector<std::string> requested;
    std::vector<std::string> warnings;
    std::vector<std::string> reports;
    Engine::Log::Sink previousSink;

    // Notes row class, table name and asset path in one string, so a test can compare the content
    // and order of the events together.
    void OnSuccess(const void*, Framework::GameEventArgs& e) {
        auto* a = e.As<Framework::LoadDataTableSuccessEventArgs>();
        reports.push_back(std::string(a->rowType->fullName) + " " + a->dataTableName + " " + a->dataTableAssetName);
    }

    // Replaces the log sink, subscribes to the success event and installs the asset reader; these
    // must be in place before a test starts a load.
    void SetUp() override {
        previousSink = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Warning) warnings.emplace_back(line);
        });
        events.Subscribe(Framework::LoadDataTableSuccessEventArgs::EventId(),
                         Framework::EventHandler::Bind<&DataTableExtensionTest::OnSuccess>(this));
        // Answers synchronously: done runs before the reader returns. A path that is not in the
        // map is reported as a failed read, not as an empty file. The priority is noted with the
        // path, so a wrong default shows up too.
        tables.SetAssetReader([this](const std::string& path, int priority, auto done) {
            requested.push_back(path + " @" + std::to_string(priority));
            auto it = assets.find(path);
            if (it == assets.end()) done({false, {}, "missing"});
            else done({true, it->second, {}});
        });
    }
    // The installed sink points at this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { Engine::Log::SetSink(previousSink); }
};

} // namespace

// The part after the underscore becomes the name of a second table with the same row class:
// "Stage_Hard" loads DataTable_Stage rows under the name "Hard", while the file keeps the full
// name. Both tables hold id 101 with different scenes, so a mix-up of the two would show.
TEST_F(DataTableExtensionTest, SuffixNamesASecondTableOfTheRowClass) {
    std::vector<uint8_t> normal, hard;
    Framework::AppendDataRow(normal, StageRow(101, 2));
    Framework::AppendDataRow(hard, StageRow(101, 3));
    assets["Assets/Res/DataTables/Stage.bytes"] = normal;
    assets["Assets/Res/DataTables/Stage_Hard.bytes"] = hard;

    DataTableExtension::LoadDataTable(tables, "Stage", this);
    DataTableExtension::LoadDataTable(tables, "Stage_Hard", this);
    events.Update(0, 0);

    EXPECT_EQ((std::vector<std::string>{"Assets/Res/DataTables/Stage.bytes @100",
                                        "Assets/Res/DataTables/Stage_Hard.bytes @100"}),
              requested);
    EXPECT_EQ((std::vector<std::string>{
                  "Kestrune.DataTable_Stage Stage Assets/Res/DataTables/Stage.bytes",
                  "Kestrune.DataTable_Stage Stage_Hard Assets/Res/DataTables/Stage_Hard.bytes"}),
              reports);
    ASSERT_NE(nullptr, tables.GetDataTable<DataTable_Stage>("Hard"));
    EXPECT_EQ(2, tables.GetDataTable<DataTable_Stage>()->GetDataRow(101)->SceneID());
    EXPECT_EQ(3, tables.GetDataTable<DataTable_Stage>("Hard")->GetDataRow(101)->SceneID());
}

// The name is split at the underscore, so two underscores are as invalid as no text. A well-formed
// name still needs a row class, and that lookup is case-sensitive: "stage" is not "Stage".
TEST_F(DataTableExtensionTest, InvalidNamesWarnAndLoadNothing) {
    struct Case {
        const char* name;
        const char* warning;
    };
    const Case cases[] = {
        {"", "Data table name is invalid."},
        {"A_B_C", "Data table name is invalid."},
        {"Nope", "Can not get data row type with class name 'Kestrune.DataTable_Nope'."},
        {"stage", "Can not get data row type with class name 'Kestrune.DataTable_stage'."},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison proves exactly one warning per name.
        warnings.clear();
        DataTableExtension::LoadDataTable(tables, c.name, this);
        EXPECT_EQ(std::vector<std::string>{c.warning}, warnings) << c.name;
    }
    // Delivers whatever might be queued; without it the check for no reports would pass even if an
    // event had been sent.
    events.Update(0, 0);
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(0, tables.Count());
}

// Links the schemas to the registry: a table added to only one of them fails here. The lookup
// returns the same object as RowType(), so types can be compared by address. The namespace is part
// of the key, and the bare prefix finds nothing.
TEST(DataRowRegistryTest, EveryTableHasItsRowClassUnderItsFullName) {
    EXPECT_EQ(76u, AllTableSchemas().size());
    for (const TableSchema& t : AllTableSchemas()) {
        std::string fullName = "Kestrune.DataTable_" + std::string(t.name);
        const Framework::DataRowType* type = FindDataRowType(fullName);
        ASSERT_NE(nullptr, type) << fullName;
        EXPECT_EQ(fullName, type->fullName);
    }
    EXPECT_EQ(&DataTable_RandomGroup::RowType(), FindDataRowType("Kestrune.DataTable_RandomGroup"));
    EXPECT_EQ(nullptr, FindDataRowType("DataTable_Stage"));
    EXPECT_EQ(nullptr, FindDataRowType("Kestrune.DataTable_"));
}

// The order is compared as well as the content, so the list must be edited together with
// PreloadTableNames. It has 75 names, one fewer than the 76 schemas.
TEST(DataRowRegistryTest, StartUpLoadsEveryTableButSpawn) {
    auto preload = PreloadTableNames();
    const std::vector<std::string_view> inLoadOrder = {
        "Entity", "Form", "GameParam", "Language", "Font", "Scene", "Sound", "Role", "SkillEvent", "Effect",
        "ItemType", "Item", "LevelUp", "Bullet", "Skill", "Pass", "Stage", "Wave", "RandomGroup", "Music",
        "EnergyExchange", "Shop", "Email", "Mission", "MissionActive", "Achivement", "AchivementGroup", "Animation",
        "AnimAction", "Equipment", "EquipmentLevel", "EquipSubAttr", "DrivingSkill", "DrivingEffect", "Buff",
        "Quality", "EquipMaster", "BossBullet", "Talent", "TalentPage", "TargetSelect", "DailyShop", "SkillGroup",
        "IdleReward", "Box1Random", "Box2Random", "Advertisement", "ModuleUnLock", "Property", "FightTalent",
        "Tarot", "Combo", "BattleMission", "SkillCombine", "ThirdTalent", "SkillBuff", "Novel", "WeaponPos",
        "OnlineReward", "Equip", "EquipLevelRule", "StageRole", "EquipLevelSum", "RoleSpawn", "PlayerLevel",
        "Activity", "CreatRoleLogin", "RoguePlay", "CreatRoleTask", "CreatRoleTaskBonus", "ShopItem", "ShopSlots",
        "ShopGacha", "RogueClown", "RoguePre"};
    EXPECT_EQ(std::vector<std::string_view>(preload.begin(), preload.end()), inLoadOrder);
    // Works in both directions: Spawn must be absent from the list, and every other schema must be
    // present, so a new table cannot be left out unnoticed.
    for (const TableSchema& t : AllTableSchemas())
        EXPECT_EQ(t.name != "Spawn", std::find(preload.begin(), preload.end(), t.name) != preload.end()) << t.name;
}
