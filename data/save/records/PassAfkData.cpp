/*
 * Turns elapsed time into rewards for two independent records. PassAfkData keeps one start second
 * per cleared pass in UTC: the first pick-up starts that clock, and later ones convert the whole
 * hours since then into a random-group firing and move the start forward. PassIdleRwdData works on
 * the local clock with three timestamps, whose distance from now decides the badge and the amounts
 * due. Both reach the game through the bound rules pointer and read time from the environment, and
 * each method copes with either being absent.
 */
#include "data/save/records/PassAfkData.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "data/save/records/PassSaveData.h"
#include "platform/engine/Clock.h"

namespace Kestrune {
namespace {

// Whole seconds as an int, saturating (a span from the smallest date does not fit).
int Seconds(int64_t seconds) {
    return static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int PassAfkData::GetCurrentSecond() const {
    return environment() ? static_cast<int>(environment()->clock.UtcMilliseconds() / 1000) : 0;
}

// A missing progress record counts as not cleared, so the reward methods refuse instead of
// dereferencing null.
bool PassAfkData::IsCleared(int passId, const PassSaveData* passes) const {
    return passes && passes->GetPassState(passId) == PassSaveData::kCleared;
}

// Uses the same one-hour threshold as PickUpReward, but changes nothing: a cleared pass whose
// clock has not started yet has no reward.
bool PassAfkData::HasReward(int passId, const PassSaveData* passSaveData) const {
    if (!IsCleared(passId, Passes(passSaveData))) return false;
    auto it = lastStartTimeDic.find(passId);
    return it != lastStartTimeDic.end() && GetCurrentSecond() - it->second >= TimeSecond_Hour;
}

bool PassAfkData::PickUpReward(int passId, bool addItems, bool saveNow, PassSaveData* passSaveData,
                               RandomGroupTypeAndResult* randomTypeAndResult) {
    const PassSaveData* passes = Passes(passSaveData);
    if (!IsCleared(passId, passes)) return false;
    const int now = GetCurrentSecond();
    auto it = lastStartTimeDic.find(passId);
    // The first call for a pass just starts its clock and returns false, which is how
    // UpdatePassState uses it when a pass is cleared.
    if (it == lastStartTimeDic.end()) {
        lastStartTimeDic[passId] = now;
        if (saveNow) Save();
        return false;
    }
    const int elapsed = now - it->second;
    if (elapsed < TimeSecond_Hour) return false;
    // Time beyond twelve hours is dropped, not banked.
    const int capped = std::min(elapsed, TimeSecond_12Hour);
    const int hours = capped / TimeSecond_Hour;
    if (addItems) AddPassItem(passId, passes, hours, randomTypeAndResult);
    // Keeps the unfinished part of an hour. After 9000 s away, capped is 9000 and hours is 2, so
    // the start becomes now - 1800 and 30 minutes carry over. After 50000 s, capped is 43200 and
    // hours is 12, so the start becomes now.
    it->second = now + hours * TimeSecond_Hour - capped;
    if (saveNow) Save();
    if (randomTypeAndResult && rules_) {
        for (const auto& [type, counts] : randomTypeAndResult->typeItemsHistory)
            for (const auto& [id, count] : counts) rules_->ReportItemGain(id, count);
    }
    return true;
}

void PassAfkData::AddPassItem(int passId, const PassSaveData* passSaveData, int passedHour,
                              RandomGroupTypeAndResult* randomTypeAndResult) {
    const PassRow* row = table_ ? table_->Find(passId) : nullptr;
    if (!row || !rules_) return;
    // The item count n is the divisor of the random ratio below, hence its zero check.
    const int n = rules_->RandomItemCount(row->AfkRandomGroupId);
    const PassSaveData* passes = Passes(passSaveData);
    const int rank = passes ? passes->GetPassRank(passId) : 1;
    // Each rank above 1 adds a tenth to the hourly amount: rank 3 over 2 hours gives 1.2 * 2 =
    // 2.4.
    const float fixedRatio = (1.0f + 0.1f * static_cast<float>(rank - 1)) * static_cast<float>(passedHour);
    // Integer division drops the fraction before the cast. With n = 4, rank 2 and 2 hours it is 5
    // * 2 / 4 = 2, not 2.5.
    const float randomRatio = n == 0 ? 0.0f : static_cast<float>((rank - 1 + n) * passedHour / n);
    rules_->FireRandomGroup(row->AfkRandomGroupId, fixedRatio, randomRatio, randomTypeAndResult);
}

// Pays a flat twelve hours without reading or moving the start time, so the regular reward keeps
// accruing. It neither saves nor touches quick_PickedCount; both are left to the caller.
bool PassAfkData::QuickReward(int passId, const PassSaveData* passSaveData,
                              RandomGroupTypeAndResult* randomTypeAndResult) {
    const PassSaveData* passes = Passes(passSaveData);
    if (!IsCleared(passId, passes) || !lastStartTimeDic.contains(passId)) return false;
    AddPassItem(passId, passes, 12, randomTypeAndResult);
    return true;
}

// Restarts the clock at now even when one is running, which discards the hours accrued so far.
void PassAfkData::ForceUnLock(int passId, bool saveNow, const PassSaveData* passSaveData) {
    if (!IsCleared(passId, Passes(passSaveData))) return;
    lastStartTimeDic[passId] = GetCurrentSecond();
    if (saveNow) Save();
}

std::string PassAfkData::GetLeftFreshTime() const {
    // The span to the next midnight to the millisecond; its hours, minutes and seconds parts (a whole day, at
    // midnight itself, has none).
    constexpr int64_t kDayMs = 86'400'000;
    const int64_t nowMs = environment() ? environment()->clock.UtcMilliseconds() : 0;
    // The double modulo keeps the time of day within 0 to kDayMs - 1 even for a negative clock
    // value. At 22:30:00 UTC the rest is 5400 s, shown as 1h30min0s.
    const int64_t left = (kDayMs - ((nowMs % kDayMs) + kDayMs) % kDayMs) / 1000;
    return fmt::format("{}h{}min{}s", left / 3600 % 24, left / 60 % 60, left % 60);
}

DateTime PassIdleRwdData::LocalNow() const {
    return environment() ? DateTime::LocalNow(environment()->clock) : DateTime{};
}

int PassIdleRwdData::GetCurrentSecond() const {
    return environment() ? static_cast<int>(environment()->clock.UtcMilliseconds() / 1000) : 0;
}

int PassIdleRwdData::GetLastTimeSpan() const { return Seconds(LocalNow().SecondsSince(lastGetRewardTime)); }

void PassIdleRwdData::InitRedDot() {
    // Both callbacks capture this, so the record must stay alive and in place for as long as the
    // rules may call them.
    if (rules_) rules_->RegisterIdleRewardRedDot([this] { return CanReward(); }, [this] { return CheckIsUnLock(); });
}

void PassIdleRwdData::RefreshRedDot() {
    if (rules_) rules_->RefreshIdleRewardRedDot();
}

// Compares against a tuning value, whereas the badge test in CanReward uses the fixed
// kBadgeSeconds.
bool PassIdleRwdData::IsMoreThanTimeSpan() const { return GetLastTimeSpan() >= ParamInt(1031); }

float PassIdleRwdData::GetLeftPickedTime() const {
    return std::max(0.0f, static_cast<float>(ParamInt(1031) - GetLastTimeSpan()));
}

int PassIdleRwdData::GetRewardLastFixedTime() const {
    return Seconds(LocalNow().SecondsSince(lastGetFixedRewardTime));
}

int PassIdleRwdData::GetRewardLastRandomTime() const {
    return Seconds(LocalNow().SecondsSince(lastGetRandomRewardTime));
}

// The arguments are seconds left unpaid by this claim. Backdating the fixed and random timestamps
// by them carries the rest over: with fixRemainTime 120, GetRewardLastFixedTime reads 120 right
// afterwards.
void PassIdleRwdData::GetReward(int fixRemainTime, int randomRemainTime) {
    const DateTime now = LocalNow();
    lastGetRewardTime = now;
    lastGetFixedRewardTime = now.AddSeconds(-fixRemainTime);
    lastGetRandomRewardTime = now.AddSeconds(-randomRemainTime);
    if (rules_) rules_->ReportIdleRewardClaim();
    // Must follow the new timestamps, because the badge test reads lastGetRewardTime.
    RefreshRedDot();
    Save();
}

// Moves just the claim time; the fixed and random timestamps keep accruing.
void PassIdleRwdData::ResetLastGetRwdTime(bool saveNow) {
    lastGetRewardTime = LocalNow();
    if (saveNow) Save();
}

void PassIdleRwdData::UnLockSystem() {
    // Starting kBadgeSeconds in the past makes CanReward true straight after the unlock.
    const DateTime start = LocalNow().AddSeconds(-kBadgeSeconds);
    lastGetRewardTime = lastGetFixedRewardTime = lastGetRandomRewardTime = start;
    dailyBuyFastTime = 1;
    dailyBuyFastAdsTime = ParamInt(1037);
    Save();
}

void PassIdleRwdData::ResetFastIdleRewardTime() {
    dailyBuyFastTime = ParamInt(1036);
    dailyBuyFastAdsTime = ParamInt(1037);
    Save();
}

} // namespace Kestrune
