/*
 * Counts each timer up in seconds and calls the end callback once the interval is exceeded, or the
 * update callback in the steps between. AddTimer numbers and stores the timers, and the
 * dictionary's update drives their LogicUpdate.
 */
#include "app/timers/TimerMgr.h"

#include <memory>
#include <utility>

namespace Kestrune {

TimerMgr::Timer::Timer(TimerMgr& mgr, int32_t guid, int32_t count, float endTime, TimerFunc endFunc,
                       TimerFunc updateFunc)
    : m_EndTime(endTime),
      m_Count(count),
      m_EndFunc(std::move(endFunc)),
      m_UpdateFunc(std::move(updateFunc)),
      m_Guid(guid),
      m_Mgr(&mgr) {}

void TimerMgr::Timer::LogicUpdate(float dt) {
    m_CurTime += dt;
    if (m_EndTime >= 0.0f && m_CurTime > m_EndTime) {
        // A count of 3 goes 2, 1, 0 and the timer is deleted at its third firing. The callback
        // below still runs, because a deleted timer is only dropped by a later update.
        if (m_Count >= 0 && --m_Count <= 0) m_Mgr->DelTimer(m_Guid);
        // Keeps the overshoot: 1.25 s against an interval of 1.0 s leaves 0.25 s. One update fires
        // at most once, however large dt is.
        m_CurTime -= m_EndTime;
        if (m_EndFunc) m_EndFunc(dt, m_Guid);
    } else if (m_UpdateFunc) {
        m_UpdateFunc(dt, m_Guid);
    }
}

void TimerMgr::Timer::ResetTime(float endTime) {
    m_CurTime = 0.0f;
    if (endTime < 0.0f || (m_EndTime >= 0.0f && m_EndTime < endTime)) m_EndTime = endTime;
}

int32_t TimerMgr::AddTimer(int32_t count, float time, TimerFunc func, TimerFunc updateFunc) {
    // Ids are never reused within one manager; the counter wraps like the engine's own integers.
    m_Guid = static_cast<int32_t>(static_cast<uint32_t>(m_Guid) + 1u);
    m_Timers.Add(m_Guid, std::make_unique<Timer>(*this, m_Guid, count, time, std::move(func), std::move(updateFunc)));
    return m_Guid;
}

} // namespace Kestrune
