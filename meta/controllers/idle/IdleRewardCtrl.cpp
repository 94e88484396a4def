#include "meta/controllers/idle/IdleRewardCtrl.h"

#include <algorithm>

#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/InsertionMap.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/RewardItem.h"
#include "data/tables/DataTable_Pass.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaAnalyticsReads.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

constexpr int kTimeSpanMaxParam = 1030, kTimeUnitParam = 1031, kDrawTimeParam = 1033;
constexpr int kBagItems = 1;

int ParamSeconds(int paramId) { return std::max(0, static_cast<int>(Meta::GameParamFloat(paramId))); }

} // namespace

std::vector<ItemData> IdleRewardCtrl::Claim() {
    using Plovy::Analytics::VyxUtils;
    auto& idle = Meta::Record<PassIdleRwdData>();
    const auto* pass =
        Tools::GetDataTableRow<DataTable_Pass>(&Meta::Tables(), Meta::Record<PassSaveData>().GetCurrentPassId());
    const int cap = ParamSeconds(kTimeSpanMaxParam), unit = ParamSeconds(kTimeUnitParam),
              drawTime = ParamSeconds(kDrawTimeParam);
    const int fixed = std::clamp(idle.GetRewardLastFixedTime(), 0, cap);
    const int units = unit > 0 ? fixed / unit : 0;
    const int random = std::clamp(idle.GetRewardLastRandomTime(), 0, cap);
    const int draws = drawTime > 0 ? random / drawTime : 0;
    idle.GetReward(fixed - units * unit, random - draws * drawTime);

    InsertionMap<int, int> counts;
    if (pass) {
        for (const ItemData& item : DataUtils::GetItemDatasByConfigStr(pass->IdleReward()))
            counts[item.ItemID] += item.Count * units;
        RandomGroupUtility groups(*Game::DataTable);
        for (int i = 0; i < draws; ++i)
            if (const int id = groups.GetRandomResult(pass->IdleGacha(), &idle.resultType, kBagItems); id > 0)
                counts[id] += 1;
    }
    const int offline = idle.GetLastTimeSpan();
    std::vector<ItemData> granted;
    std::vector<RewardItem> lines;
    for (const auto& [id, count] : counts) {
        // Less than one unit of time gives none of an item.
        if (count <= 0) continue;
        Meta::Bag().AddBagItem(id, count, ItemGetSource::IdleReward);
        VyxUtils::TraceItemAdd(id, count, Plovy::Analytics::ItemGetSource::IdleReward, 0);
        granted.push_back({id, count});
        lines.emplace_back(id, count, ItemQuality::Green, RewardGoodType::None);
    }
    if (MetaGame* game = MetaGame::Current()) game->quests().GetIdleReward();
    // The draws' state and the grant reach the disk together.
    Meta::SaveTogether({&idle});
    VyxUtils::TraceIdleReward(0, 0, 1, "", offline, AnalyticsItems(granted));
    if (!lines.empty()) RewardCtrl::Instance().OpenReward(std::move(lines));
    return granted;
}

} // namespace Kestrune
