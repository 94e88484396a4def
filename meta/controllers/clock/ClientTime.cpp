/*
 * Compares the local time with the latest time seen, `clientTime_`, to find new days and weeks,
 * and turns elapsed time into energy. StartTimeTick loads the saved times, EndOfFrame does the
 * first credit and check, and from then on Tick repeats the check before SyncTime moves
 * `clientTime_` on. Energy comes back in two ways that share the stamp `energyRecoverTime`:
 * InitEnergyRecover credits a whole absence at once, and a timer adds single points while the game
 * runs.
 */
#include "meta/controllers/clock/ClientTime.h"

#include <algorithm>
#include <cmath>

#include "data/modules/InventoryDataModule.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "meta/controllers/clock/CalendarDay.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "platform/engine/Time.h"

namespace Kestrune {

namespace {

constexpr int kBaseCapParam = 1004;
constexpr int kIntervalParam = 1005;

bool Before(const DateTime& a, const DateTime& b) { return a.ticks < b.ticks; }

int EnergyHeld() { return Meta::Bag().GetItemCount(ItemIds::Energy); }

void GrantEnergy(int count) { Meta::Bag().AddBagItem(ItemIds::Energy, count, ItemGetSource::None); }

} // namespace

ClientTime::ClientTime() = default;

void ClientTime::StartTimeTick() {
    auto& player = Meta::Record<PlayerData>();
    offlineTime_ = player.offlineTime;
    // The latest time any earlier check saw: a clock set back since then finds no new day.
    clientTime_ = Before(offlineTime_, player.lastSyncTime) ? player.lastSyncTime : offlineTime_;
    startOnFocusTime_ = Meta::LocalNow();
    // Tick does nothing until EndOfFrame has taken this flag and set `startTick_`.
    startPending_ = true;
}

void ClientTime::EndOfFrame() {
    if (!startPending_) return;
    startPending_ = false;
    startTick_ = true;
    // Set before InitEnergyRecover, which returns at once without it; that also keeps an early
    // focus event from crediting energy before the start.
    isInit_ = true;
    InitEnergyRecover();
    OverTimeRefresh();
    SyncTime();
}

void ClientTime::Update() { Tick(Engine::Time::deltaTime()); }

void ClientTime::Tick(float gameDelta) {
    if (!startTick_) return;
    // The check has to come before SyncTime: once `clientTime_` has moved to now, no day or week
    // boundary would be left to find.
    OverTimeRefresh();
    SyncTime();
    ShopCtrl::Instance().UpdateLogic(gameDelta);
    timerMgr_.LogicUpdate(gameDelta);
}

void ClientTime::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) return;
    startOnFocusTime_ = Meta::LocalNow();
    InitEnergyRecover();
}

bool ClientTime::CheckIsNewDay() const {
    const DateTime now = Meta::LocalNow();
    if (Before(now, clientTime_)) return false;
    // Compares calendar days, not elapsed hours: from 23:59 to 00:01 is a new day, from 00:01 to
    // 23:59 is not.
    return Calendar::DayNumber(now) != Calendar::DayNumber(clientTime_);
}

bool ClientTime::CheckIsNewWeekOrAfterWeekday(int weekday) const {
    const DateTime now = Meta::LocalNow();
    if (Before(now, clientTime_)) return false;
    // Any week boundary crossed counts, also when no check fell on the first day of the new week.
    return Calendar::WeekNumber(now, weekday) != Calendar::WeekNumber(clientTime_, weekday);
}

void ClientTime::SyncTime() {
    const DateTime now = Meta::LocalNow();
    if (!Before(now, clientTime_)) clientTime_ = now;
    // Written with the player record's next save.
    Meta::Record<PlayerData>().lastSyncTime = clientTime_;
}

// Neither check moves `clientTime_`, so a call must be followed by SyncTime, or the next one runs
// the same resets again. For the Sunday week, day number 5 (a Saturday) is in week (5 + 1 - 0 + 7)
// / 7 = 1 and day 6 in week 2.
void ClientTime::OverTimeRefresh() {
    if (CheckIsNewWeekOrAfterWeekday(Calendar::Sunday)) {
        ++weeklyResets_;
        MetaHooks::Current().ClearWeekQuestData();
    }
    if (!CheckIsNewDay()) return;
    RunDailyReset();
}

void ClientTime::RunDailyReset() {
    ++dailyResets_;
    MetaHooks& hooks = MetaHooks::Current();
    // Cleared before the login is counted, so that the login progress belongs to the new day.
    hooks.ClearDayQuestData();
    hooks.AddQuestProgress(QuestKind::Login, 1, {1});
    hooks.AddQuestProgress(QuestKind::Login, 1, {2});
    ShopCtrl::Instance().ResetDataEveryDay();
    EnergyExchangeCtrl::Instance().ResetData();
    auto& afk = Meta::Record<PassAfkData>();
    afk.ResetQucikPickedCount();
    auto& player = Meta::Record<PlayerData>();
    player.HasGetRewardIdle = false;
    // Saved along with the counters: after a restart StartTimeTick reads this stamp back and does
    // not take the same day for a new one.
    player.lastSyncTime = Meta::LocalNow();
    // The reset counters reach the disk with the player record in one write.
    Meta::SaveTogether({&EnergyExchangeCtrl::Instance().record(), &afk, &player});
    Meta::Record<PassIdleRwdData>().ResetFastIdleRewardTime();
}

int ClientTime::GetSecond2NextDay() const {
    const DateTime now = Meta::LocalNow();
    const int64_t lastSecond = Calendar::StartOfDay(now).ticks + Calendar::kTicksPerDay - DateTime::kTicksPerSecond;
    // Whole seconds to midnight: at 23:59:30 the last second is 29 s away, and the added second
    // makes it 30.
    return static_cast<int>((lastSecond - now.ticks + DateTime::kTicksPerSecond) / DateTime::kTicksPerSecond);
}

int ClientTime::GetSecond2NexWeek() const {
    const DateTime now = Meta::LocalNow();
    // From 1 on Saturday to 7 on Sunday, never 0: the target is the next Sunday at 00:00. Saturday
    // 18:00 gives 21600 seconds.
    const int daysAhead = 7 - Calendar::DayOfWeek(now);
    const int64_t target = Calendar::StartOfDay(now).ticks + daysAhead * Calendar::kTicksPerDay;
    return static_cast<int>((target - now.ticks) / DateTime::kTicksPerSecond);
}

DateTime ClientTime::GetCurrentDay0Time(bool) const { return Calendar::StartOfDay(Meta::LocalNow()); }

int ClientTime::GetCurrentPlayTime() const { return static_cast<int>(clientTime_.SecondsSince(startOnFocusTime_)); }

int ClientTime::EnergyInterval() { return Meta::GameParamInt(kIntervalParam); }

int ClientTime::EnergyCap() { return Meta::GameParamInt(kBaseCapParam) + MetaHooks::Current().TiliLimit(); }

// Credits the time since the stamp in whole intervals and starts the timer for the rest. With an
// interval of 300 s and 750 s elapsed, 2 points are granted, the stamp moves on by 600 s and the
// timer gets the remaining 150 s.
void ClientTime::InitEnergyRecover() {
    if (!isInit_) return;
    auto& player = Meta::Record<PlayerData>();
    const DateTime now = Meta::LocalNow();
    const int interval = EnergyInterval();
    const int cap = EnergyCap();
    const int energy = EnergyHeld();
    // The interval is a divisor below, so 0 must not get past here. At or above the cap the old
    // stamp stays; PayRunEnergy sets a new one when a spend goes below the cap.
    if (interval <= 0 || energy >= cap) return;
    if (player.energyRecoverTime.ticks == 0) {
        // Below the cap with no recovery ever started (a new player): it starts now.
        player.energyRecoverTime = now;
        Meta::SaveTogether({&player});
        SetRecoveEnergy(interval);
        return;
    }
    if (!Before(player.energyRecoverTime, now)) return;
    const int64_t elapsed = now.SecondsSince(player.energyRecoverTime);
    if (elapsed < interval) {
        SetRecoveEnergy(static_cast<int>(interval - elapsed));
        return;
    }
    const int64_t points = elapsed / interval;
    // The sum is 64-bit, so a very long absence cannot overflow it, and `points` is narrowed to
    // int only where it is known to fit under the cap. Points beyond the cap are dropped.
    if (energy + points >= cap) {
        GrantEnergy(cap - energy);
        StopRecoverEnergy();
        player.energyRecoverTime = now;
    } else {
        GrantEnergy(static_cast<int>(points));
        // The credited points are used up: the next gain counts on from where they end.
        player.energyRecoverTime = player.energyRecoverTime.AddSeconds(static_cast<double>(points * interval));
        // The remainder is below the interval, so this is at least 1 and never the 0 that
        // SetRecoveEnergy ignores.
        SetRecoveEnergy(static_cast<int>(interval - elapsed % interval));
    }
    Meta::SaveTogether({&player});
}

bool ClientTime::PayRunEnergy(int cost) {
    InventoryDataModule& bag = Meta::Bag();
    if (!bag.GetCanConsume(ItemIds::Energy, cost)) return false;
    const int cap = EnergyCap();
    const int held = EnergyHeld();
    auto& player = Meta::Record<PlayerData>();
    // Only a spend that crosses the cap restarts the count. With a cap of 30, paying 5 from 32
    // stamps now, while paying 5 from 20 keeps the stamp and the time already waited.
    if (held >= cap && held - cost < cap) player.energyRecoverTime = Meta::LocalNow();
    player.Write(); // the stamp reaches the disk with the spend
    if (cost > 0)
        bag.ConsumeBagItem(ItemIds::Energy, cost);
    else
        Meta::SaveTogether({&player});
    if (EnergyHeld() < cap) SetRecoveEnergy(EnergyInterval());
    return true;
}

void ClientTime::SetRecoveEnergy(int time) {
    // A time of 0 also leaves a pending timer as it is.
    if (time == 0) return;
    // One energy timer at a time: a new one replaces the pending one.
    StopRecoverEnergy();
    resetTime_ = static_cast<float>(time);
    energyRecoveId_ = timerMgr_.AddTimer(1, static_cast<float>(time), [this](float, int32_t) { RecoverEngergy(); });
}

void ClientTime::RecoverEngergy() {
    StopRecoverEnergy();
    // The cap is checked again because other grants may have filled the energy while the timer
    // ran.
    if (EnergyHeld() < EnergyCap()) GrantEnergy(1);
    auto& player = Meta::Record<PlayerData>();
    // Moves the stamp past the point just given, so InitEnergyRecover does not credit it a second
    // time.
    player.energyRecoverTime = Meta::LocalNow();
    Meta::SaveTogether({&player});
    if (EnergyHeld() < EnergyCap()) SetRecoveEnergy(EnergyInterval());
}

void ClientTime::StopRecoverEnergy() {
    if (energyRecoveId_ == 0) return;
    timerMgr_.DelTimer(energyRecoveId_);
    energyRecoveId_ = 0;
}

void ClientTime::ResetRecoverEnergy() { SetRecoveEnergy(EnergyInterval()); }

int ClientTime::GetEnergyLeftTime() {
    // No timer under the id means that none is pending: the id is dropped and 0 returned.
    // Otherwise the rest is rounded down, so 300 s with 12.4 s run gives 287.
    const TimerMgr::Timer* timer = energyRecoveId_ != 0 ? timerMgr_.Get(energyRecoveId_) : nullptr;
    if (!timer) {
        energyRecoveId_ = 0;
        return 0;
    }
    return static_cast<int>(std::floor(resetTime_ - timer->CurTime()));
}

} // namespace Kestrune
