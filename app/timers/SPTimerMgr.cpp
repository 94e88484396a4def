#include "app/timers/SPTimerMgr.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Kestrune::SPTime {

namespace {

struct SharedPool {
    std::vector<SPTimerMgr::TimerPtr> records; // last released first reused
    int32_t nextId = std::numeric_limits<int32_t>::min();
};

SharedPool& Pool() {
    static SharedPool pool;
    return pool;
}

} // namespace

// While an update walks the list, removals only empty their slot so that positions stay put;
// the emptied slots are dropped when the walk ends.
struct SPTimerMgr::UpdateScope {
    SPTimerMgr& mgr;
    bool& destroyed;

    UpdateScope(SPTimerMgr& m, bool& d) : mgr(m), destroyed(d) {
        mgr.updating_ = true;
        mgr.destroyedDuringUpdate_ = &destroyed;
    }
    ~UpdateScope() {
        if (destroyed) return;
        mgr.updating_ = false;
        mgr.destroyedDuringUpdate_ = nullptr;
        std::erase(mgr._timers, nullptr);
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
};

SPTimerMgr::~SPTimerMgr() {
    if (destroyedDuringUpdate_) *destroyedDuringUpdate_ = true;
}

SPTimerMgr::TimerPtr SPTimerMgr::Acquire(float duration, SPTimerCallback callBack, SPTimerArgs args) {
    if (!(duration > 0.0f)) {
        if (callBack) callBack(args);
        return nullptr;
    }
    SharedPool& pool = Pool();
    TimerPtr timer;
    if (!pool.records.empty()) {
        timer = std::move(pool.records.back());
        pool.records.pop_back();
    } else {
        timer = std::make_shared<SPTimer>();
    }
    timer->id = pool.nextId;
    pool.nextId = static_cast<int32_t>(static_cast<uint32_t>(pool.nextId) + 1u); // wraps, never overflows
    timer->duration = duration;
    timer->isAlive = true;
    timer->callBack = std::move(callBack);
    timer->args = std::move(args);
    _timers.push_back(timer);
    return timer;
}

void SPTimerMgr::Release(const TimerPtr& timer) {
    if (!timer || !timer->isAlive) return;
    TimerPtr released = timer; // `timer` may be the list's own slot
    if (auto it = std::find(_timers.begin(), _timers.end(), released); it != _timers.end())
        Drop(static_cast<size_t>(it - _timers.begin()));
    Recycle(released);
}

void SPTimerMgr::Release(int32_t timerId) {
    for (size_t i = 0; i < _timers.size(); ++i) {
        const TimerPtr& timer = _timers[i];
        if (timer && timer->id == timerId && timer->isAlive) {
            TimerPtr released = timer;
            Drop(i);
            Recycle(released);
            return;
        }
    }
}

void SPTimerMgr::ReleaseAll() {
    for (TimerPtr& timer : _timers)
        if (timer && timer->isAlive) Recycle(timer);
    if (updating_)
        std::fill(_timers.begin(), _timers.end(), nullptr);
    else
        _timers.clear();
}

void SPTimerMgr::Update(float time) {
    if (updating_) return; // a nested update would count the same records down twice
    bool destroyed = false;
    UpdateScope scope(*this, destroyed);

    // Countdowns acquired by a callback are appended behind the first n and wait for the next update.
    const size_t n = _timers.size();
    for (size_t p = 0; p < n; ++p) {
        TimerPtr& slot = _timers[p];
        if (!slot) continue;
        if (!slot->isAlive) {
            slot = nullptr;
            continue;
        }
        slot->duration -= time;
        if (slot->duration > 0.0f) continue;

        // The callback may release this record (or all of them) and reuse it for a new countdown, so
        // it runs from a copy; the record is recycled afterwards only if it is still in its slot.
        TimerPtr fired = slot;
        SPTimerCallback callBack = std::move(fired->callBack);
        SPTimerArgs args = std::move(fired->args);
        struct RecycleFired {
            SPTimerMgr& mgr;
            const bool& destroyed;
            const TimerPtr& fired;
            size_t p;
            ~RecycleFired() {
                if (destroyed || p >= mgr._timers.size() || mgr._timers[p] != fired) return;
                mgr._timers[p] = nullptr;
                Recycle(fired);
            }
        } recycle{*this, destroyed, fired, p};
        if (callBack) callBack(args);
        if (destroyed) return;
    }
}

int32_t SPTimerMgr::Count() const {
    return static_cast<int32_t>(
        std::count_if(_timers.begin(), _timers.end(), [](const TimerPtr& t) { return t != nullptr; }));
}

void SPTimerMgr::ClearPool() { Pool().records.clear(); }

int32_t SPTimerMgr::PoolCount() { return static_cast<int32_t>(Pool().records.size()); }

void SPTimerMgr::Drop(size_t index) {
    if (updating_)
        _timers[index] = nullptr;
    else
        _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(index));
}

void SPTimerMgr::Recycle(const TimerPtr& timer) {
    timer->Release();
    Pool().records.push_back(timer);
}

} // namespace Kestrune::SPTime
