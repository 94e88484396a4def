/*
 * Checks that PrefillEntityPools reads the entity table and fills an object pool for rows that ask
 * for preloading. Each test builds its own table in memory through Rows, while SetUp writes small
 * prefab files to a temporary resource root for the pools to load. The resource root and the world
 * are global, so TearDown restores them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/pools/EntityPoolPreload.h"
#include "data/tables/DataTables.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/pool/ObjectPoolComponent.h"

namespace fs = std::filesystem;
using namespace Kestrune;

namespace {

struct EntityPoolPreloadTest : ::testing::Test {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    fs::path root = fs::path(testing::TempDir()) / ("entity_pools-" + std::to_string(::getpid()));
    fs::path previousRoot = Engine::Resources::Root();
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    Framework::ObjectPoolComponent pools;

    void SetUp() override {
        for (const char* path : {"Role/Enemy_Slime.prefab", "Bullet/Bullet_Pellet.prefab", "Role/Hero_Idle.prefab"}) {
            fs::create_directories((root / "Assets/Res/Entity" / path).parent_path());
            std::ofstream(root / "Assets/Res/Entity" / path) << R"({"name": "Entity"})";
        }
        Engine::Resources::SetRoot(root);
    }
    // The pools shut down first, while the world that holds their objects still exists, and the
    // files go last.
    void TearDown() override {
        pools.Shutdown();
        Engine::World::Reset();
        Engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
    }
    // Cells are written in the order in which the row type reads them: id, asset name, preload
    // count, float array. An empty string from CreateDataTable means success. A failed assertion
    // here leaves only this helper, not the calling test.
    void Rows(std::initializer_list<std::tuple<int, const char*, int>> rows) {
        std::vector<uint8_t> file;
        for (auto [id, asset, preload] : rows) {
            Framework::DataRowWriter w;
            w.WriteInt(id);
            w.WriteString(asset);
            w.WriteInt(preload);
            w.WriteFloatArray({});
            Framework::AppendDataRow(file, w.Bytes());
        }
        ASSERT_EQ(tables.CreateDataTable(DataTable_Entity::RowType(), "", file), "");
    }
};

} // namespace

// Of four rows two give a pool. Hero_Idle has a prefab but a count of 0, and Enemy_Missing asks
// for 2 but has no prefab, so it is skipped without being counted.
TEST_F(EntityPoolPreloadTest, RowsMarkedForPreloadGetFilledPoolsAndOthersNone) {
    Rows({{2001, "Enemy_Slime", 3}, {4002, "Bullet_Pellet", 1}, {1, "Hero_Idle", 0}, {9, "Enemy_Missing", 2}});
    EXPECT_EQ(PrefillEntityPools(pools, *tables.GetDataTable<DataTable_Entity>()), 2);
    EXPECT_EQ(pools.waitingCount("Enemy_Slime"), 3);
    EXPECT_EQ(pools.waitingCount("Bullet_Pellet"), 1);
    EXPECT_FALSE(pools.HasPool("Hero_Idle"));
    EXPECT_FALSE(pools.HasPool("Enemy_Missing"));
}
