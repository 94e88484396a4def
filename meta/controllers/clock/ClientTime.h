#pragma once

#include <cstdint>

#include "app/pools/MonoSingleton.h"
#include "app/timers/TimerMgr.h"
#include "data/save/DateTime.h"

namespace Kestrune {

// The meta-game's clock on the device's local time: runs the daily and weekly resets of the other
// controllers, carries the energy recovery timer and ticks the shop's timers. Ticked every frame once
// started. A day or a week counts once: the checks compare with the latest time ever seen, kept in the
// player record, so a clock set back and then forward again never repeats a reset.
class ClientTime final : public MonoSingleton<ClientTime> {
public:
    ClientTime();

    // Called once by the start-up; the first check runs at the end of this frame (EndOfFrame).
    void StartTimeTick();
    // The end of the frame: runs the pending start (energy credit, then the day and week check).
    void EndOfFrame();
    // One frame of the clock's work, with the frame's game-time step.
    void Tick(float gameDelta);
    // The application gained (true) or lost focus: a gain recomputes the energy earned meanwhile.
    void OnApplicationFocus(bool hasFocus);

    // The day and week check with its resets.
    void OverTimeRefresh();
    bool CheckIsNewDay() const;
    // A week that starts on `weekday` (Sunday 0) has begun since the last check.
    bool CheckIsNewWeekOrAfterWeekday(int weekday) const;
    // The last check is now (never earlier than the latest time seen).
    void SyncTime();

    int GetSecond2NextDay() const;
    int GetSecond2NexWeek() const;
    // Today at 00:00:00 on the device clock; the argument changes nothing.
    DateTime GetCurrentDay0Time(bool isUTC) const;
    // Whole seconds in the foreground since focus was last gained, as of the last check.
    int GetCurrentPlayTime() const;

    // Energy recovery.
    void InitEnergyRecover();
    void SetRecoveEnergy(int time);
    void StopRecoverEnergy();
    void ResetRecoverEnergy();
    int GetEnergyLeftTime();
    // The energy of a run start: false (nothing spent) unless max(cost, 1) is held. Spending from the cap
    // starts the recovery at this moment; below the cap the recovery timer runs.
    bool PayRunEnergy(int cost);
    static int EnergyInterval();
    static int EnergyCap();

    bool startTick() const { return startTick_; }
    bool isInit() const { return isInit_; }
    int energyRecoveId() const { return energyRecoveId_; }
    const DateTime& clientTime() const { return clientTime_; }
    TimerMgr& timerMgr() { return timerMgr_; }
    // Daily resets run in this process (the run summary reports them).
    int dailyResets() const { return dailyResets_; }
    int weeklyResets() const { return weeklyResets_; }

protected:
    void Update() override;
    void LateUpdate() override { EndOfFrame(); }

private:
    void RunDailyReset();
    void RecoverEngergy();

    bool startTick_ = false;
    bool startPending_ = false;
    bool isInit_ = false;
    DateTime offlineTime_;
    DateTime clientTime_;
    DateTime startOnFocusTime_;
    TimerMgr timerMgr_;
    int energyRecoveId_ = 0;
    float resetTime_ = 0.0f;
    int dailyResets_ = 0;
    int weeklyResets_ = 0;
};

} // namespace Kestrune
