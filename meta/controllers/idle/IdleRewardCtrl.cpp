/*
 * Turns idle time into items of the current pass. The time becomes a view, made of fixed items per
 * time unit and a number of random draws; Draw rolls it into counts, Grant puts them into the bag,
 * and the idle record is saved before the reward is shown. Claim uses the time gathered in the
 * record, while the two fast rewards use a set span and are limited by daily counts.
 */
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
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

using Plovy::Analytics::VyxUtils;

constexpr int kTimeSpanMaxParam = 1030, kTimeUnitParam = 1031, kDrawTimeParam = 1033;
constexpr int kBagItems = 1;

// Fractions are cut off and negative values become 0. A 0 switches the matching reward off, since
// the callers test a unit or draw time before they divide by it.
int ParamSeconds(int paramId) { return std::max(0, static_cast<int>(Meta::GameParamFloat(paramId))); }

const DataTable_Pass* CurrentPass() {
    return Tools::GetDataTableRow<DataTable_Pass>(&Meta::Tables(), Meta::Record<PassSaveData>().GetCurrentPassId());
}

// The pass's idle items for `units` time units, and the hourly yield of each.
IdleRewardView ViewOf(int units, int draws) {
    IdleRewardView view;
    view.draws = draws;
    const int unit = ParamSeconds(kTimeUnitParam);
    if (const DataTable_Pass* pass = CurrentPass())
        for (const ItemData& item : DataUtils::GetItemDatasByConfigStr(pass->IdleReward())) {
            // Whole division: 5 items per 600 s unit show as 5 * 6 = 30 an hour, and a unit longer
            // than an hour shows 0. This is filled even when no unit has passed yet, unlike
            // `fixed`.
            view.hourly.push_back({item.ItemID, unit > 0 ? item.Count * (3600 / unit) : 0});
            if (units > 0) view.fixed.push_back({item.ItemID, item.Count * units});
        }
    return view;
}

// The view's items and draws, `rate` times, gathered by item id; the draws advance the persisted state.
InsertionMap<int, int> Draw(const IdleRewardView& view, int rate, PassIdleRwdData& idle) {
    InsertionMap<int, int> counts;
    for (const ItemData& item : view.fixed) counts[item.ItemID] += item.Count * rate;
    if (const DataTable_Pass* pass = CurrentPass()) {
        RandomGroupUtility groups(*Game::DataTable);
        // The rate multiplies the result, not the rolls: 3 draws at rate 2 roll three times and
        // count each item twice. Each roll changes `idle.resultType`, so the record has to be
        // saved afterwards. An id of 0 or less adds nothing.
        for (int i = 0; i < view.draws; ++i)
            if (const int id = groups.GetRandomResult(pass->IdleGacha(), &idle.resultType, kBagItems); id > 0)
                counts[id] += rate;
    }
    return counts;
}

std::vector<ItemData> Grant(const InsertionMap<int, int>& counts, Plovy::Analytics::ItemGetSource source) {
    std::vector<ItemData> granted;
    for (const auto& [id, count] : counts) {
        // Less than one unit of time gives none of an item.
        if (count <= 0) continue;
        Meta::Bag().AddBagItem(id, count, ItemGetSource::IdleReward);
        VyxUtils::TraceItemAdd(id, count, source, 0);
        granted.push_back({id, count});
    }
    return granted;
}

void ShowReward(const std::vector<ItemData>& granted) {
    std::vector<RewardItem> lines;
    for (const ItemData& item : granted) lines.emplace_back(item.ItemID, item.Count, ItemQuality::Green, RewardGoodType::None);
    if (!lines.empty()) RewardCtrl::Instance().OpenReward(std::move(lines));
}

std::vector<ItemData> GrantFast(PassIdleRwdData& idle) {
    const IdleRewardView view = IdleRewardCtrl::FastPreview();
    std::vector<ItemData> granted = Grant(Draw(view, 1, idle), Plovy::Analytics::ItemGetSource::FastIdleReward);
    // Also carries the daily count that both callers lower in this record just before, without
    // saving it themselves.
    Meta::SaveTogether({&idle});
    ShowReward(granted);
    return granted;
}

} // namespace

IdleRewardView IdleRewardCtrl::Preview() {
    const auto& idle = Meta::Record<PassIdleRwdData>();
    const int cap = ParamSeconds(kTimeSpanMaxParam), unit = ParamSeconds(kTimeUnitParam),
              drawTime = ParamSeconds(kDrawTimeParam);
    // Time beyond the cap earns nothing. The fixed items and the draws have separate times because
    // their periods differ; with a cap of 28800 s and a unit of 600 s, 30000 s give 48 units.
    const int fixed = std::clamp(idle.GetRewardLastFixedTime(), 0, cap);
    const int random = std::clamp(idle.GetRewardLastRandomTime(), 0, cap);
    return ViewOf(unit > 0 ? fixed / unit : 0, drawTime > 0 ? random / drawTime : 0);
}

IdleRewardView IdleRewardCtrl::FastPreview() {
    const int time = ParamSeconds(kFastTimeParam), unit = ParamSeconds(kTimeUnitParam),
              drawTime = ParamSeconds(kDrawTimeParam);
    return ViewOf(unit > 0 ? time / unit : 0, drawTime > 0 ? time / drawTime : 0);
}

int IdleRewardCtrl::WaitingSeconds() {
    return std::max(0, ParamSeconds(kTimeUnitParam) - Meta::Record<PassIdleRwdData>().GetLastTimeSpan());
}

std::vector<ItemData> IdleRewardCtrl::Claim(int rate) {
    auto& idle = Meta::Record<PassIdleRwdData>();
    // Less than one full time unit since the last claim gives an empty list and leaves the record
    // untouched.
    if (WaitingSeconds() > 0) return {};
    const int cap = ParamSeconds(kTimeSpanMaxParam), unit = ParamSeconds(kTimeUnitParam),
              drawTime = ParamSeconds(kDrawTimeParam);
    const int fixed = std::clamp(idle.GetRewardLastFixedTime(), 0, cap);
    const int random = std::clamp(idle.GetRewardLastRandomTime(), 0, cap);
    // Taken before GetReward changes the record, as the view is worked out from the times stored
    // there.
    const IdleRewardView view = Preview();
    // Hands back the time that did not fill a period, so it counts for the next claim. With a unit
    // of 600 s, 1500 s pay 2 units and keep 300 s; with a draw time of 1000 s, they pay one draw
    // and keep 500 s. What lay beyond the cap was clamped off above and is not kept.
    idle.GetReward(fixed - (unit > 0 ? fixed / unit * unit : 0), random - view.draws * drawTime);

    // A rate below 1 counts as 1, so a claim never multiplies its items away.
    const InsertionMap<int, int> counts = Draw(view, std::max(1, rate), idle);
    const int offline = idle.GetLastTimeSpan();
    std::vector<ItemData> granted = Grant(counts, Plovy::Analytics::ItemGetSource::IdleReward);
    if (MetaGame* game = MetaGame::Current()) game->quests().GetIdleReward();
    // The draws' state and the grant reach the disk together.
    Meta::SaveTogether({&idle});
    VyxUtils::TraceIdleReward(0, 0, 1, "", offline, AnalyticsItems(granted));
    ShowReward(granted);
    return granted;
}

int IdleRewardCtrl::FastEnergyCost() { return ParamSeconds(kFastEnergyCostParam); }

bool IdleRewardCtrl::BuyFastReward() {
    auto& idle = Meta::Record<PassIdleRwdData>();
    if (idle.dailyBuyFastTime <= 0) return false;
    const int cost = FastEnergyCost();
    InventoryDataModule& bag = Meta::Bag();
    const int held = bag.GetItemCount(ItemIds::Energy), cap = ClientTime::EnergyCap();
    // Even at a cost of 0 one energy must be held, the same rule as for a run start.
    if (held < std::max(cost, 1)) {
        ShopCtrl::ToastShortOf(ItemIds::Energy);
        return false;
    }
    ClientTime* clock = ClientTime::Instance();
    // Worked out before the spend, from the amount held until then. With a cap of 30, 31 held, a
    // cost of 5 and no timer pending, the spend leaves 26 and recovery has to start; a timer
    // already pending keeps its progress.
    const bool restart = held >= cap && clock->energyRecoveId() == 0 && held - cost < cap;
    bag.ConsumeBagItem(ItemIds::Energy, cost);
    if (restart) clock->ResetRecoverEnergy();
    --idle.dailyBuyFastTime;
    VyxUtils::TraceItemCost(ItemIds::Energy, cost, Plovy::Analytics::ItemCostPath::QuickCost);
    GrantFast(idle);
    return true;
}

bool IdleRewardCtrl::FastRewardByAds() {
    auto& idle = Meta::Record<PassIdleRwdData>();
    if (idle.dailyBuyFastAdsTime <= 0) return false;
    // Lowered before GrantFast, whose save then holds both the used chance and the state of the
    // draws.
    --idle.dailyBuyFastAdsTime;
    GrantFast(idle);
    return true;
}

} // namespace Kestrune
