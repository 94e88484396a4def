/*
 * Converts item stacks for the analytics events and installs the callbacks through which analytics
 * reads the meta-game. The callbacks hold no controller: each looks up what it needs when it is
 * called, so they keep working when the MetaGame is replaced or shut down.
 */
#include "meta/controllers/MetaAnalyticsReads.h"

#include "app/sdk/GameAnalytics.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/clock/ClientTime.h"

namespace Kestrune {

std::vector<Plovy::Analytics::ItemData> AnalyticsItems(const std::vector<ItemData>& items) {
    std::vector<Plovy::Analytics::ItemData> stacks;
    stacks.reserve(items.size());
    for (const ItemData& item : items) stacks.push_back({item.ItemID, item.Count});
    return stacks;
}

void InstallMetaAnalyticsReads() {
    GameAnalytics::MetaReads reads;
    reads.equippedWeapons = [] {
        std::vector<Plovy::Analytics::WeaponItemData> weapons;
        // With no running game the list stays empty, just as the two score callbacks below give 0.
        if (MetaGame* game = MetaGame::Current()) {
            for (const WeaponItemData& weapon : game->weapons().GetVyxUpWeaponTalent())
                weapons.push_back({weapon.Id, weapon.level});
        }
        return weapons;
    };
    reads.weaponTotalLevel = [] {
        MetaGame* game = MetaGame::Current();
        return game ? game->weapons().GetTotalLevel() : 0;
    };
    reads.sevenDayTaskScore = [] {
        MetaGame* game = MetaGame::Current();
        return game ? game->quests().GetSevenDayTaskScore() : 0;
    };
    // Play time comes from ClientTime, so it does not depend on a running MetaGame.
    reads.currentPlayTime = [] { return static_cast<int64_t>(ClientTime::Instance()->GetCurrentPlayTime()); };
    GameAnalytics::SetMetaReads(std::move(reads));
}

} // namespace Kestrune
