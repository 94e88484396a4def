/*
 * Runs timers from one process-wide queue ordered by due tick, against a millisecond clock that
 * moves only in Tick. Timers get their id and due tick in Prepare, wait in the queue after
 * AddTimer, and leave it through Tick, DelTimer or DoAllAndClear. Queue access happens under one
 * mutex, while callbacks run outside it.
 */
#include "app/timers/TimerHeap.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "app/timers/KeyedPriorityQueue.h"
#include "platform/engine/Time.h"

namespace Kestrune {

namespace {

struct HeapState {
    std::atomic<uint32_t> nextTimerId{0};
    std::atomic<uint64_t> tick{0};
    std::mutex timerLock; // guards every operation on the queue
    KeyedPriorityQueue<uint32_t, TimerHeap::TimerPtr, uint64_t> queue;
};

HeapState& State() {
    static HeapState state;
    return state;
}

// Drops the fraction, so 0.0167 s counts as 16 ms; negative, infinite and NaN input gives 0.
uint64_t WholeMilliseconds(float seconds) {
    double ms = static_cast<double>(seconds) * 1000.0;
    return std::isfinite(ms) && ms > 0.0 ? static_cast<uint64_t>(ms) : 0;
}

} // namespace

uint32_t TimerHeap::AddTimer(uint32_t start, uint32_t interval, std::function<void()> handler) {
    auto p = GetTimerData(std::make_shared<TimerData<>>(), start, interval);
    p->action = std::move(handler);
    return AddTimer(p);
}

uint32_t TimerHeap::AddTimer(const TimerPtr& p) {
    if (!p) return 0;
    HeapState& s = State();
    std::lock_guard lock(s.timerLock);
    // The queue keeps its own copy of the due tick as priority, so a later change needs a new
    // Enqueue.
    s.queue.Enqueue(p->id_, p, p->nextTick_.load(std::memory_order_relaxed));
    return p->id_;
}

void TimerHeap::Prepare(AbsTimerData& p, uint32_t start, uint32_t interval) {
    HeapState& s = State();
    // Ids start at 1, because AddTimer returns 0 for a null timer.
    p.id_ = s.nextTimerId.fetch_add(1) + 1;
    p.interval_ = interval;
    // At tick 100 a start of 50 falls due at 151; the extra 1 means even a start of 0 waits until
    // the clock advances.
    p.nextTick_.store(s.tick.load() + start + 1, std::memory_order_relaxed);
}

void TimerHeap::DelTimer(uint32_t timerId) {
    HeapState& s = State();
    std::lock_guard lock(s.timerLock);
    s.queue.Remove(timerId);
}

TimerHeap::TimerPtr TimerHeap::GetTimer(uint32_t timerId) {
    HeapState& s = State();
    std::lock_guard lock(s.timerLock);
    return s.queue.Get(timerId);
}

uint32_t TimerHeap::GetLeftTimeById(uint32_t timerId) { return GetLeftTime(GetTimer(timerId)); }

uint32_t TimerHeap::GetLeftTime(const TimerPtr& timer) {
    if (!timer) return 0;
    // A waiting timer is at most 2^32 ms ahead; that one value is shown as the largest 32-bit number.
    // An overdue one wraps as a 32-bit difference would.
    uint64_t left = timer->nextTick_.load(std::memory_order_relaxed) - State().tick.load();
    return left == (uint64_t{1} << 32) ? UINT32_MAX : static_cast<uint32_t>(left);
}

void TimerHeap::Tick() {
    HeapState& s = State();
    const uint64_t step = WholeMilliseconds(Engine::Time::deltaTime());
    const uint64_t now = s.tick.fetch_add(step) + step;
    // `now` stays fixed, so a late repeating timer catches up within one call: due at 100 with
    // interval 10 and now 125, it runs for 100, 110 and 120, then waits for 130.
    while (true) {
        TimerPtr due;
        {
            // Looking at the head, taking it out and rescheduling it is one step, so that a DelTimer from
            // another thread cannot slip in between.
            std::lock_guard lock(s.timerLock);
            TimerPtr head = s.queue.Peek();
            if (!head || now < head->nextTick_.load(std::memory_order_relaxed)) break;
            s.queue.Dequeue();
            // Requeued before its callback runs, so the callback can delete its own timer.
            if (head->interval_ != 0) {
                uint64_t next = head->nextTick_.load(std::memory_order_relaxed) + head->interval_;
                head->nextTick_.store(next, std::memory_order_relaxed);
                s.queue.Enqueue(head->id_, head, next);
            }
            due = std::move(head);
        }
        // The mutex is not recursive, so holding it here would block a callback that adds or
        // deletes timers.
        due->DoAction();
    }
}

// Runs waiting timers in due order without regard to the clock. Repeating ones run once and are
// not requeued; timers added by a callback run too.
void TimerHeap::DoAllAndClear() {
    HeapState& s = State();
    while (true) {
        TimerPtr head;
        {
            std::lock_guard lock(s.timerLock);
            head = s.queue.Dequeue();
        }
        if (!head) break;
        head->DoAction();
    }
}

uint32_t TimerHeap::CurrentTick() { return static_cast<uint32_t>(State().tick.load()); }

} // namespace Kestrune
