/*
 * Holds the run's shop counters in one shared object and turns them into ordered JSON.
 */
#include "battle/progression/shop/ShopRecords.h"

#include "battle/progression/shop/CombatShop.h"

namespace Kestrune {

ShopRecords& ShopRecords::Instance() {
    static ShopRecords records;
    return records;
}

nlohmann::ordered_json ShopSummary() {
    const ShopRecords& records = ShopRecords::Instance();
    // The weapons held are counted when this is called; the other figures are the stored counters.
    return {{"bought", records.bought},
            {"merged", records.merged},
            {"sold", records.sold},
            {"rerolls", records.rerolls},
            {"weaponsHeld", CombatShop::Instance().WeaponsHeld()}};
}

nlohmann::ordered_json CardsSummary() { return ShopRecords::Instance().cards; }

} // namespace Kestrune
