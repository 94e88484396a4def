#pragma once

#include <cstdint>
#include <functional>

#include "app/timers/ISafeData.h"
#include "app/timers/SafeDictionary.h"

namespace Kestrune {

// A set of timers owned by one object and advanced by that object's own update with the time step of
// whichever clock it follows (game time or real time). Times are seconds. Callbacks may add and delete
// timers of the same manager, and may Clear it; the manager itself must outlive its running update.
class TimerMgr {
public:
    // (time step of the calling update, timer id)
    using TimerFunc = std::function<void(float dt, int32_t guid)>;

    class Timer final : public ISafeData {
    public:
        Timer(TimerMgr& mgr, int32_t guid, int32_t count, float endTime, TimerFunc endFunc, TimerFunc updateFunc);

        void LogicUpdate(float dt) override;
        // Restarts the interval.
        void ResetTime() { m_CurTime = 0.0f; }
        // Restarts the interval; a non-negative interval can only be lengthened or switched off (negative).
        void ResetTime(float endTime);

        float CurTime() const { return m_CurTime; }
        float EndTime() const { return m_EndTime; }
        int32_t Guid() const { return m_Guid; }

    private:
        float m_CurTime = 0.0f;
        float m_EndTime;
        int32_t m_Count;
        TimerFunc m_EndFunc;
        TimerFunc m_UpdateFunc;
        int32_t m_Guid;
        TimerMgr* m_Mgr;
    };

    TimerMgr() = default;
    TimerMgr(const TimerMgr&) = delete;
    TimerMgr& operator=(const TimerMgr&) = delete;

    // count < 0 repeats until deleted, 0 and 1 fire once; time < 0 never fires (the update callback ticks).
    // The timer is first advanced by the next LogicUpdate.
    int32_t AddTimer(int32_t count, float time, TimerFunc func, TimerFunc updateFunc = {});
    void DelTimer(int32_t guid) { m_Timers.Remove(guid); }
    // Live or pending timer; a deleted one is found until the next update drops it.
    Timer* Get(int32_t guid) const { return m_Timers.Get(guid); }
    void LogicUpdate(float dt) { m_Timers.LogicUpdate(dt); }
    // Drop every timer; ids keep counting.
    void Reset() { m_Timers.Reset(); }
    void Clear() { m_Timers.Reset(); }
    int32_t Count() const { return m_Timers.Count(); }

private:
    int32_t m_Guid = 0;
    SafeDictionary<Timer> m_Timers;
};

} // namespace Kestrune
