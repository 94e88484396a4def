#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/timers/SPTimer.h"

namespace Kestrune::SPTime {

// One-shot countdowns of one battle entity, advanced by the entity's update with its own time step.
// Records come from one pool shared by every manager. Callbacks may acquire and release countdowns of
// the same manager, release all of them (the owning entity being released) or destroy the manager.
class SPTimerMgr {
public:
    using TimerPtr = std::shared_ptr<SPTimer>;

    SPTimerMgr() = default;
    ~SPTimerMgr();
    SPTimerMgr(const SPTimerMgr&) = delete;
    SPTimerMgr& operator=(const SPTimerMgr&) = delete;

    // A duration of 0 or less runs callBack at once and returns none.
    TimerPtr Acquire(float duration, SPTimerCallback callBack, SPTimerArgs args = {});
    // Release a countdown of this manager back to the pool; released or unknown ones change nothing.
    void Release(const TimerPtr& timer);
    void Release(int32_t timerId);
    void ReleaseAll();
    // Counts every countdown down by `time` seconds and fires those that reach 0, in list order.
    void Update(float time);

    int32_t Count() const;
    // The manager's countdowns in acquisition order (between updates).
    const std::vector<TimerPtr>& Timers() const { return _timers; }

    static void ClearPool();
    // Free records in the shared pool.
    static int32_t PoolCount();

private:
    struct UpdateScope;

    // Takes a record out of the list: erased, or emptied while an update walks the list.
    void Drop(size_t index);
    static void Recycle(const TimerPtr& timer);

    std::vector<TimerPtr> _timers;
    bool updating_ = false;
    bool* destroyedDuringUpdate_ = nullptr;
};

} // namespace Kestrune::SPTime
