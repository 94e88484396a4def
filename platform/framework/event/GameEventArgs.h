#pragma once

#include <atomic>

#include "platform/framework/core/ReferencePool.h"

namespace Framework {

// Base of every event payload: a pooled object with the id of its class.
class GameEventArgs : public IReference {
public:
    virtual int Id() const = 0;

    // The payload as class T, or nullptr when the event is of another class.
    template <typename T>
    T* As() {
        return Id() == T::EventId() ? static_cast<T*>(this) : nullptr;
    }

protected:
    static int NextEventId() {
        static std::atomic<int> next{1};
        return next++;
    }
};

// CRTP helper: gives a class its own event id, fixed for the run, and a pooled Acquire.
template <typename Derived>
class GameEventArgsOf : public GameEventArgs {
public:
    static int EventId() {
        static const int id = NextEventId();
        return id;
    }
    int Id() const override { return EventId(); }
    void Clear() override {}

protected:
    static Derived* Acquire() { return ReferencePool::Acquire<Derived>(); }
};

} // namespace Framework
