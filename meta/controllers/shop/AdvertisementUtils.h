#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Kestrune {

class DataTable_Advertisement;

// Ids of the Advertisement rows.
namespace AdsType {
inline constexpr int KuaiSu = 1;         // idle rewards: quick pick-up, fast and doubled reward
inline constexpr int Tili = 2;           // energy exchange
inline constexpr int Fuhuo = 3;          // revive
inline constexpr int ShiPinBaoXiang = 4; // video chest
inline constexpr int Shangdian = 5;      // free coin-shop offers
inline constexpr int OnlineTime = 6;     // online-time reward
inline constexpr int smallBox = 7;
inline constexpr int largeBox = 8;
} // namespace AdsType

// The rewarded advertisement the utilities show: the game's advertisement manager unless another is installed.
class RewardedAdService {
public:
    virtual ~RewardedAdService() = default;
    // Showing or loading one already: a new request is not made.
    virtual bool Busy() const;
    // Shows one; `closed(watchedToTheEnd)` runs once when it closes.
    virtual void Show(int adsSysId, std::function<void(bool)> closed);

    static RewardedAdService& Current();
    static void Install(std::shared_ptr<RewardedAdService> service);
};

// Counts and costs of rewarded-advertisement views by Advertisement row. The caller keeps the count of views
// taken (`pickedCount`); nothing is stored here. A row pointer, when given, is used instead of the lookup.
class AdvertisementUtils {
public:
    using CloseWatch = std::function<void(bool watched)>;

    static bool HasFreeCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row = nullptr);
    static bool HasCostCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row = nullptr);
    // Free or paid views left; otherwise the toast "View count have been used up !" from `sender`.
    static bool HasPickCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row = nullptr,
                             const void* sender = nullptr);
    // -1: unlimited.
    static int GetLeftSumCount(int adsSysId, int pickedCount, const DataTable_Advertisement* row = nullptr);
    static int GetMaxPickCount(int adsSysId, const DataTable_Advertisement* row = nullptr);
    // The counts of the row's cost items that the next paid view costs.
    static bool TryGetCostList(int adsSysId, int pickedCount, std::vector<int>& costList,
                               const DataTable_Advertisement* row = nullptr);

    // A free view, or a paid one once the items are held; the items are taken after a watched view, and a
    // view whose items are gone by then is not rewarded. `closeWatch` runs only for a requested view.
    static void ShowAndAutoCost(int adsSysId, CloseWatch closeWatch, int pickedCount, const void* sender = nullptr);
    // A view with no count or cost.
    static void ShowNormal(int adsSysId, CloseWatch closeWatch);

private:
    static const DataTable_Advertisement* Row(int adsSysId, const DataTable_Advertisement* row);
    static void OnFreeViewClosed(bool watched, const CloseWatch& closeWatch);
};

} // namespace Kestrune
