/*
 * Pays a chain of timed rewards, one table row per claim. Current works out the due row from the
 * claim count and the seconds since the last claim, both kept in OnlineRwdData. Claim acts on that
 * same result: it grants the items, then moves the time and the count on, so the next Current call
 * sees the following row with its wait begun anew.
 */
#include "meta/controllers/idle/OnlineRewardCtrl.h"

#include <fmt/format.h>

#include "common/types/ModuleName.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/RewardItem.h"
#include "data/tables/DataTable_OnlineReward.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

void OnlineRewardCtrl::Init() { Meta::Record<OnlineRwdData>().InitOnlineGetTime(); }

OnlineRewardCtrl::Due OnlineRewardCtrl::Current() {
    Due due;
    const OnlineRwdData& record = Meta::Record<OnlineRwdData>();
    // Row ids are expected to run from 1 without gaps: after 3 claims row 4 is due, and a table of
    // 3 rows ends the chain there.
    due.index = record.GetOnlineRwdCount() + 1;
    const auto* table = Meta::Tables().GetDataTable<DataTable_OnlineReward>();
    const DataTable_OnlineReward* row = table ? table->GetDataRow(due.index) : nullptr;
    if (!table || static_cast<int>(table->GetAllDataRows().size()) < due.index || !row) {
        due.over = true;
        return due;
    }
    due.passed = record.GetLastTimeSpan();
    due.seconds = row->Time();
    const std::string& reward = row->Reward();
    const size_t colon = reward.find(':');
    // Takes the first id:count pair: "7:50;8:1" gives 50 of item 7. Without a ';' the length
    // computed from npos is huge, and substr cuts it at the end of the text.
    if (colon != std::string::npos) {
        const size_t end = reward.find(';');
        due.items.push_back({std::atoi(reward.substr(0, colon).c_str()), std::atoi(reward.substr(colon + 1, end - colon - 1).c_str())});
    }
    return due;
}

OnlineRewardCtrl::ClaimResult OnlineRewardCtrl::Claim() {
    if (!ModuleMgr::Instance().CheckIsUnLock(ModuleName::OnLineReward)) return ClaimResult::Locked;
    const Due due = Current();
    if (due.over) return ClaimResult::Over;
    // Reaching the exact second is enough: 300 passed of 300 needed is granted.
    if (due.passed < due.seconds) return ClaimResult::Waiting;
    using Plovy::Analytics::VyxUtils;
    std::vector<RewardItem> lines;
    std::vector<Plovy::Analytics::ItemData> traced;
    for (const ItemData& item : due.items) {
        Meta::Bag().AddBagItem(item.ItemID, item.Count);
        VyxUtils::TraceItemAdd(item.ItemID, item.Count, Plovy::Analytics::ItemGetSource::OnlineReward, 0);
        lines.emplace_back(item.ItemID, item.Count, ItemQuality::Green, RewardGoodType::None);
        traced.push_back({item.ItemID, item.Count});
    }
    // due is a copy made before the count moves, so the trace names the row just claimed.
    VyxUtils::TraceOnLineReword(due.index, traced);
    RewardCtrl::Instance().OpenReward(std::move(lines));
    OnlineRwdData& record = Meta::Record<OnlineRwdData>();
    // The new time restarts the wait and the count picks the next row, so the two must change
    // together.
    record.lastGetOnlineRwdTime = record.GetCurrentSecond();
    ++record.getOnlineRwdCount;
    Meta::SaveTogether({&record});
    return ClaimResult::Granted;
}

std::string OnlineRewardCtrl::Countdown(int left) {
    // 3725 seconds give "01:02:05", while 3599 still give "59:59".
    if (left >= 3600) return fmt::format("{:02}:{:02}:{:02}", left / 3600, left % 3600 / 60, left % 60);
    return fmt::format("{:02}:{:02}", left / 60, left % 60);
}

} // namespace Kestrune
