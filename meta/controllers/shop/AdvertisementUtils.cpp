/*
 * Decides whether a rewarded advertisement may be viewed, what the view costs and what happens
 * when it closes. The views of a row come in order, free ones first and paid ones after, and the
 * caller's pickedCount says how far along it is. ShowAndAutoCost tries the free count, then the
 * paid count and its cost list, and hands the installed service a closure that settles the view
 * and reports to closeWatch. ShowNormal goes straight to the service without counts.
 */
#include "meta/controllers/shop/AdvertisementUtils.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/Game.h"
#include "app/ads/AdsManager.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTable_Advertisement.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "platform/engine/Log.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr std::string_view kUsedUp = "View count have been used up !";
constexpr std::string_view kNotEnough = "No enough items to view the video !";

// Built on first use and never null, since Install(nullptr) puts a default service back. Install
// may destroy the previous service, so a reference from Current should not be kept across it.
std::shared_ptr<RewardedAdService>& InstalledService() {
    static std::shared_ptr<RewardedAdService> service = std::make_shared<RewardedAdService>();
    return service;
}

void ToastNow(const void* sender, std::string_view text) {
    Meta::Events().FireNow(sender, ToastEventArgs::CreateMessage(text));
}

// "a:b:c" as integers; false when a part is not one.
bool SplitCounts(std::string_view text, std::vector<int>& counts) {
    // Each part must be a whole integer: "5:12" gives 5 and 12, while "", "5:", "5::2" and "5:x"
    // fail. After a failure the parts read so far are still in counts, so the caller has to clear
    // them.
    counts.clear();
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(':', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        int value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc{} || ptr != part.data() + part.size()) return false;
        counts.push_back(value);
        if (end == text.size()) return true;
        start = end + 1;
    }
}

// Reads counts by the index of ids, so counts must be at least as long; TryGetCostList guarantees
// equal lengths.
bool HoldsEach(const std::vector<int>& ids, const std::vector<int>& counts) {
    InventoryDataModule& bag = Meta::Bag();
    for (size_t i = 0; i < ids.size(); ++i)
        if (!bag.GetCanConsume(ids[i], counts[i])) return false;
    return true;
}

} // namespace

bool RewardedAdService::Busy() const { return !Game::Ads || Game::Ads->showLoading(); }

// Uses Game::Ads without a test: callers ask Busy first, which is also true when there is no
// manager.
void RewardedAdService::Show(int adsSysId, std::function<void(bool)> closed) {
    Game::Ads->UserChoseToWatchAd(std::move(closed), adsSysId);
}

RewardedAdService& RewardedAdService::Current() { return *InstalledService(); }

void RewardedAdService::Install(std::shared_ptr<RewardedAdService> service) {
    InstalledService() = service ? std::move(service) : std::make_shared<RewardedAdService>();
}

const DataTable_Advertisement* AdvertisementUtils::Row(int adsSysId, const DataTable_Advertisement* row) {
    return row ? row : Tools::GetDataTableRow<DataTable_Advertisement>(Game::DataTable, adsSysId);
}

// A negative free count means unlimited. With 2 free views, counts 0 and 1 are free and 2 is not.
bool AdvertisementUtils::HasFreeCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row) {
    row = Row(adsSysId, row);
    return row && (row->FreeCount() < 0 || pickedCount < row->FreeCount());
}

// Free views are taken off the count first. With 2 free and 3 paid views, count 4 gives 2 < 3 and
// passes, count 5 gives 3 and fails. It also passes while free views remain, so ask HasFreeCount
// first to tell the two apart.
bool AdvertisementUtils::HasCostCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row) {
    row = Row(adsSysId, row);
    if (!row || row->CostCount() == 0) return false;
    if (row->CostCount() < 0) return true;
    return pickedCount - std::max(row->FreeCount(), 0) < row->CostCount();
}

bool AdvertisementUtils::HasPickCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row,
                                      const void* sender) {
    if (HasFreeCount(adsSysId, pickedCount, row) || HasCostCount(adsSysId, pickedCount, row)) return true;
    ToastNow(sender, kUsedUp);
    return false;
}

int AdvertisementUtils::GetLeftSumCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row) {
    row = Row(adsSysId, row);
    if (!row) return 0;
    if (row->FreeCount() < 0 || row->CostCount() < 0) return -1;
    // With 2 free and 3 paid views, count 4 leaves 1; a count beyond the sum is held at 0.
    return std::max(0, row->FreeCount() + row->CostCount() - pickedCount);
}

int AdvertisementUtils::GetMaxPickCount(int adsSysId, const DataTable_Advertisement* row) {
    row = Row(adsSysId, row);
    if (!row) return 0;
    if (row->FreeCount() < 0 || row->CostCount() < 0) return -1;
    return row->FreeCount() + row->CostCount();
}

bool AdvertisementUtils::TryGetCostList(int adsSysId, int pickedCount, std::vector<int>& costList,
                                        const DataTable_Advertisement* row) {
    costList.clear();
    row = Row(adsSysId, row);
    if (!row || !HasCostCount(adsSysId, pickedCount, row)) return false;
    const auto& entries = row->CostItemCounts();
    const size_t itemCount = row->CostItemIds().size();
    if (entries.empty()) return false;
    // The index of the next paid view (the first while free views remain).
    const int k = std::max(pickedCount - std::max(row->FreeCount(), 0), 0);
    const int entryCount = static_cast<int>(entries.size());
    // Listed views take their own entry. With 2 free views and entries "5:1" and "8:2", count 2
    // gives k = 0 and costs 5 and 1, count 3 gives k = 1 and costs 8 and 2.
    if (k < entryCount) {
        if (!SplitCounts(entries[static_cast<size_t>(k)], costList) || costList.size() != itemCount) {
            costList.clear();
            return false;
        }
        return true;
    }
    const auto& growth = row->CostMaxAddCounts();
    if (!SplitCounts(entries.back(), costList) || costList.size() != itemCount || growth.size() != itemCount) {
        costList.clear();
        return false;
    }
    // Past the list, the last entry grows by one step per view. With last entry "8:2" of 2, growth
    // 3 and 1 and k = 3, the factor is 3 - 2 + 1 = 2, so the costs are 14 and 4.
    for (size_t i = 0; i < costList.size(); ++i) costList[i] += (k - entryCount + 1) * growth[i];
    return true;
}

// The quest and the counter move before closeWatch runs, so the callback already sees them. An
// unfinished view changes neither but is still reported.
void AdvertisementUtils::OnFreeViewClosed(bool watched, const CloseWatch& closeWatch) {
    if (watched) {
        MetaHooks::Current().AddQuestProgress(QuestKind::WatchVideo, 1, {});
        ++Meta::Record<PlayerData>().hasRewardAdsTime;
    }
    if (closeWatch) closeWatch(watched);
}

void AdvertisementUtils::ShowAndAutoCost(int adsSysId, CloseWatch closeWatch, int pickedCount, const void* sender) {
    RewardedAdService& ads = RewardedAdService::Current();
    // A busy service drops the request silently: no toast and no closeWatch.
    if (ads.Busy()) return;
    if (HasFreeCount(adsSysId, pickedCount)) {
        ads.Show(adsSysId, [closeWatch](bool watched) { OnFreeViewClosed(watched, closeWatch); });
        return;
    }
    if (!HasCostCount(adsSysId, pickedCount)) {
        ToastNow(sender, kUsedUp);
        return;
    }
    std::vector<int> costs;
    if (!TryGetCostList(adsSysId, pickedCount, costs)) {
        Engine::Log::ErrorF("广告消耗配置错误：id = {}", adsSysId);
        return;
    }
    // TryGetCostList has succeeded, so the row exists. The ids are copied because the closure runs
    // after this function has returned.
    const std::vector<int> ids = Row(adsSysId, nullptr)->CostItemIds();
    if (!HoldsEach(ids, costs)) {
        ToastNow(sender, kNotEnough);
        return;
    }
    ads.Show(adsSysId, [ids, costs, closeWatch, sender](bool watched) {
        // The items may have been spent while the advertisement played: no payment, no reward.
        if (watched && !HoldsEach(ids, costs)) {
            ToastNow(sender, kNotEnough);
            watched = false;
        }
        // Costs of 0 are legal entries in the list and are skipped here.
        if (watched)
            for (size_t i = 0; i < ids.size(); ++i)
                if (costs[i] > 0) Meta::Bag().ConsumeBagItem(ids[i], costs[i]);
        if (closeWatch) closeWatch(watched);
    });
}

void AdvertisementUtils::ShowNormal(int adsSysId, CloseWatch closeWatch) {
    RewardedAdService& ads = RewardedAdService::Current();
    if (ads.Busy()) return;
    ads.Show(adsSysId, [closeWatch](bool watched) { OnFreeViewClosed(watched, closeWatch); });
}

} // namespace Kestrune
