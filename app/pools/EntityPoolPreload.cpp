/*
 * Warms up the entity pools from the Entity table: for each row that asks for preloading it finds
 * the template, creates a pool under the asset name and fills it. A row that fails is counted and
 * skipped, so the others still get their pools.
 */
#include "app/pools/EntityPoolPreload.h"

#include <optional>
#include <string>

#include "app/utility/AssetUtility.h"
#include "common/types/EntityType.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/framework/datatable/DataTable.h"
#include "platform/framework/pool/ObjectPoolComponent.h"

namespace Kestrune {

namespace {

// The entity kinds with a folder of their own, in the order their folders are searched.
constexpr EntityType kKinds[] = {EntityType::Role,       EntityType::Pickable, EntityType::SceneItem,
                                 EntityType::Bullet,     EntityType::BossBullet, EntityType::Effect,
                                 EntityType::Weapon,     EntityType::Skill,    EntityType::Summons,
                                 EntityType::Sound,      EntityType::Unknown};

std::optional<std::string> FindTemplate(const std::string& assetName) {
    // The first folder that has the asset wins: a name found under both Role and Effect gives the
    // Role path.
    for (EntityType kind : kKinds)
        if (std::string path = AssetUtility::EntityPath(assetName, kind); Engine::Resources::Exists(path)) return path;
    return std::nullopt;
}

} // namespace

int PrefillEntityPools(Framework::ObjectPoolComponent& pools, const Framework::DataTable<DataTable_Entity>& table) {
    int filled = 0, missing = 0;
    for (const DataTable_Entity& row : table.GetAllDataRows()) {
        if (row.Preload() <= 0) continue;
        std::optional<std::string> path = FindTemplate(row.AssetName());
        // Declared inside the loop, so one row's error text cannot show up for the next.
        std::string error;
        // The path is tested first, so it is not dereferenced when no template was found. That
        // case leaves the error empty and is only counted, without a warning of its own.
        if (!path || !pools.CreatePool(row.AssetName(), *path, &error)) {
            if (!error.empty()) Engine::Log::WarningF("Entity pool '{}': {}", row.AssetName(), error);
            ++missing;
            continue;
        }
        pools.Prefill(row.AssetName(), row.Preload());
        ++filled;
    }
    if (missing > 0) Engine::Log::InfoF("Entity pools: {} filled, {} without a template", filled, missing);
    return filled;
}

} // namespace Kestrune
