/*
 * Sets up the tables, save records and modules a bag needs, so that tests can start from known
 * items. The constructor serialises item, item type and parameter rows to bytes and registers them
 * as tables; derived fixtures pass extra rows to it. A test then either calls StartUp or repeats
 * its steps with its own services. The tables must exist before the modules load, and items()
 * works once saves has been created.
 */
#pragma once

#include <string>
#include <vector>

#include "data/items/ItemRows.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/tables/DataTable_GameParam.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ItemType.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "tests/data/save/SaveFixture.h"

namespace Kestrune::Testing {

// Holds the columns that tests vary; AddItemTable writes fixed values for the others.
struct ItemTypeSpec {
    int id;
    std::vector<int> tags = {};
    int autoUse = 0;
    int storageArea = 0;
    int sortInfo = 0;
};
struct ItemSpec {
    int id;
    int typeId;
    int quality = 1;
    std::vector<int> randomGroups = {};
    // Read together with useIds by position: entry i of one belongs to entry i of the other.
    std::vector<int> useTypes = {};
    std::vector<int> useIds = {};
};

// Stored preferences, loaded save records, Item, ItemType and GameParam tables, and the bag.
class BagFixture : public SaveFixture {
protected:
    // Item types 1 (stored), 2 (StorageArea 1), 3 (experience), 4 (weapon card) and their items, plus extras.
    explicit BagFixture(std::vector<ItemTypeSpec> extraTypes = {}, std::vector<ItemSpec> extraItems = {}) {
        std::vector<ItemTypeSpec> types{{1, {}}, {2, {}, 0, 1}, {3, {ItemTag::PlayerLevelExp}}, {4, {ItemTag::HeroCar}, 0, 0, -1}};
        std::vector<ItemSpec> items{{2000, 1}, {3000, 1}, {4000, 1}, {1000, 3}, {50, 1}, {60, 2}, {70, 4}};
        // Extras join the built-in rows because both tables are created by a single call.
        types.insert(types.end(), extraTypes.begin(), extraTypes.end());
        items.insert(items.end(), extraItems.begin(), extraItems.end());
        AddItemTable(types, items);
        // Start amounts and caps: 30 energy, 150 coins capped at 100, 80 gems capped at 50. The
        // start amounts exceed two caps on purpose of the capping test.
        AddGameParams({{4001, "30"}, {4002, "150"}, {4003, "100"}, {4004, "80"}, {4005, "50"}});
    }
    // The body runs before members are destroyed, so the tables shut down while modules and saves
    // still exist.
    ~BagFixture() override { tables.Shutdown(); }

    void AddItemTable(const std::vector<ItemTypeSpec>& types, const std::vector<ItemSpec>& items) {
        std::vector<uint8_t> typeFile, itemFile;
        for (const auto& t : types) {
            // Values are written by position, without names. The order and number of writes must
            // match what the row type reads, or later columns shift.
            Framework::DataRowWriter w;
            w.WriteInt(t.id);
            w.WriteIntArray(t.tags);
            w.WriteInt(t.autoUse);
            w.WriteInt(t.storageArea);
            w.WriteInt(0);
            w.WriteInt(t.sortInfo);
            w.WriteString("icon");
            w.WriteInt(0);
            w.WriteInt(0);
            w.WriteInt(0);
            Framework::AppendDataRow(typeFile, w.Bytes());
        }
        for (const auto& i : items) {
            Framework::DataRowWriter w;
            w.WriteInt(i.id);
            // The name's text id: item 50 gets 900050, which the toast tests look for.
            w.WriteInt(900000 + i.id);
            w.WriteInt(0);
            w.WriteInt(i.typeId);
            w.WriteInt(i.quality);
            w.WriteIntArray(i.randomGroups);
            w.WriteIntArray(i.useTypes);
            w.WriteIntArray(i.useIds);
            w.WriteIntArray({});
            Framework::AppendDataRow(itemFile, w.Bytes());
        }
        EXPECT_EQ(tables.CreateDataTable(DataTable_ItemType::RowType(), "", typeFile), "");
        EXPECT_EQ(tables.CreateDataTable(DataTable_Item::RowType(), "", itemFile), "");
    }

    void AddGameParams(const std::vector<std::pair<int, std::string>>& params) {
        std::vector<uint8_t> file;
        for (const auto& [id, text] : params) {
            Framework::DataRowWriter w;
            w.WriteInt(id);
            w.WriteString(text);
            w.WriteFloatArray({});
            Framework::AppendDataRow(file, w.Bytes());
        }
        EXPECT_EQ(tables.CreateDataTable(DataTable_GameParam::RowType(), "", file), "");
    }

    // A start-up up to the bag's registration.
    void StartUp() {
        // bag points into the manager, and the manager is built from *saves, so they are released
        // in that order before saves is replaced.
        bag = nullptr;
        modules.reset();
        saves = std::make_unique<SaveDataComponent>(*env, "1.0");
        saves->Load();
        modules = std::make_unique<DataModuleManager>(
            DataModuleContext{*prefs, *saves, tables, events, services});
        modules->LoadGameData();
        bag = modules->RegistDataModule<InventoryDataModule>();
    }
    PlayerItemData& items() { return *saves->GetData<PlayerItemData>(); }

    Framework::DataTableComponent tables{events};
    BagServices services;
    std::unique_ptr<SaveDataComponent> saves;
    // Declared after saves, so it is destroyed first.
    std::unique_ptr<DataModuleManager> modules;
    // Not owned: the module belongs to the manager and is gone after modules.reset().
    InventoryDataModule* bag = nullptr;
};

} // namespace Kestrune::Testing
