#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>

namespace Kestrune {

// One timer of the TimerHeap. Id, interval and due tick are given by TimerHeap::GetTimerData.
class AbsTimerData {
public:
    virtual ~AbsTimerData() = default;

    uint32_t Id() const { return id_; }
    // Repeat interval in milliseconds; 0 runs once.
    uint32_t Interval() const { return interval_; }
    // The tick (milliseconds, 32-bit like the public clock) at which it falls due next.
    uint32_t NextTick() const { return static_cast<uint32_t>(nextTick_.load(std::memory_order_relaxed)); }

    // The callback; setting a callable of the wrong kind stores none.
    virtual std::any Action() const = 0;
    virtual void SetAction(std::any action) = 0;
    // Runs the callback if one is set.
    virtual void DoAction() = 0;

private:
    friend class TimerHeap;

    uint32_t id_ = 0;
    uint32_t interval_ = 0;
    std::atomic<uint64_t> nextTick_{0}; // the heap's clock is 64-bit and never wraps
};

// A timer whose callback takes the stored arguments: TimerData<>, TimerData<T>, TimerData<T, U>.
template <typename... Args>
class TimerData;

namespace detail {

template <typename Handler>
class TimerDataBase : public AbsTimerData {
public:
    Handler action;

    std::any Action() const override { return action ? std::any(action) : std::any(); }
    void SetAction(std::any value) override {
        const Handler* handler = std::any_cast<Handler>(&value);
        action = handler ? *handler : Handler{};
    }
};

} // namespace detail

template <>
class TimerData<> final : public detail::TimerDataBase<std::function<void()>> {
public:
    void DoAction() override {
        if (action) action();
    }
};

template <typename T>
class TimerData<T> final : public detail::TimerDataBase<std::function<void(T)>> {
public:
    T args{};

    void DoAction() override {
        if (this->action) this->action(args);
    }
};

template <typename T, typename U>
class TimerData<T, U> final : public detail::TimerDataBase<std::function<void(T, U)>> {
public:
    T args1{};
    U args2{};

    void DoAction() override {
        if (this->action) this->action(args1, args2);
    }
};

} // namespace Kestrune
