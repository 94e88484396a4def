#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/util/ReentrantList.h"
#include "sdk/services/account/AccountTypes.h"

namespace Plovy::Account {

enum class ProcessState : int32_t { none = 0, start = 1, end = 2 };

// One asynchronous step of an account operation. A step records a code (0 success, -1 while running), an
// error text and a result, and tells its listeners when it ends. Main thread only.
class IProcess {
public:
    using CompleteHandler = std::function<void(IProcess&)>;
    using StartHandler = std::function<void()>;
    using Handle = uint64_t;

    // The code of a step whose start threw: the chain ends with it instead of waiting for ever.
    static constexpr int32_t kStartFailed = -3;

    virtual ~IProcess() = default;
    virtual ProcessState state() const = 0;
    virtual void Start() = 0;
    // `callback` runs once, when this run of the step ends (also when the step was already running).
    virtual void Start(std::function<void()> callback) = 0;
    virtual void SetBypass(bool bypass) = 0;
    virtual Handle AddOnComplete(CompleteHandler handler) = 0;
    virtual void RemoveOnComplete(Handle handle) = 0;
    virtual Handle AddOnStart(StartHandler handler) = 0;
    virtual void RemoveOnStart(Handle handle) = 0;
    virtual bool Bypass() const = 0;
    virtual int32_t code() const = 0;
    virtual const std::optional<std::string>& errorMsg() const = 0;
    virtual const std::any& data() const = 0;
    virtual const char* ClassName() const = 0;
};

// The common life cycle of a step whose result is a T.
class ProcessCore : public IProcess {
public:
    ProcessState state() const override { return state_; }
    void Start() override;
    void Start(std::function<void()> callback) override;
    void SetBypass(bool bypass) override;
    Handle AddOnComplete(CompleteHandler handler) override { return onComplete_.Add(std::move(handler)); }
    void RemoveOnComplete(Handle handle) override { onComplete_.Remove(handle); }
    Handle AddOnStart(StartHandler handler) override { return onStart_.Add(std::move(handler)); }
    void RemoveOnStart(Handle handle) override { onStart_.Remove(handle); }
    bool Bypass() const override { return bypass_; }
    int32_t code() const override { return code_; }
    const std::optional<std::string>& errorMsg() const override { return errorMsg_; }
    const std::any& data() const override { return data_; }

protected:
    virtual void Reset();
    // The step's work; it calls OnEnd when the work is over (at once or later).
    virtual void OnStart() {}
    // Ends the run: log, state, done listeners, the once-only callbacks, then the complete listeners.
    void OnEnd();
    // Raises the typed done event.
    virtual void RaiseDone() = 0;

    int32_t code_ = 0;
    std::optional<std::string> errorMsg_;
    std::any data_;

private:
    ProcessState state_ = ProcessState::none;
    bool bypass_ = false;
    ReentrantList<CompleteHandler> onComplete_;
    ReentrantList<StartHandler> onStart_;
    std::vector<std::function<void()>> onProcessEndEvent_;
};

template <typename T>
class ProcessBase : public ProcessCore {
public:
    using DoneHandler = PlovyAccountEvent<T>;

    Handle AddOnDone(DoneHandler handler) { return onDone_.Add(std::move(handler)); }
    void RemoveOnDone(Handle handle) { onDone_.Remove(handle); }
    // The result when it is a T.
    const T* result() const { return std::any_cast<T>(&data_); }

protected:
    void RaiseDone() override {
        const T* value = result();
        onDone_.ForEach([&](DoneHandler& handler, Handle) {
            if (handler) handler(code_, value, errorMsg_);
        });
    }

private:
    ReentrantList<DoneHandler> onDone_;
};

// Runs its steps in order; the first failing step ends it with that step's code and text.
class ProcessSequen final : public ProcessBase<std::any> {
public:
    const char* ClassName() const override { return "ProcessSequen"; }
    // Adding the sequence to itself is ignored. Returns the step.
    std::shared_ptr<IProcess> Add(std::shared_ptr<IProcess> step);
    size_t Count() const { return processList_.size(); }

protected:
    void OnStart() override;

private:
    IProcess* GoNextProcess();
    void OnOneComplete(IProcess& step);

    int Index = -1;
    std::vector<std::shared_ptr<IProcess>> processList_;
};

// Waits `stepTime` seconds of the SDK loop, then ends with 0.
class ProcessWaitSeconds final : public ProcessBase<std::any> {
public:
    explicit ProcessWaitSeconds(float seconds) : stepTime(seconds) {}
    const char* ClassName() const override { return "ProcessWaitSeconds"; }
    float stepTime;

protected:
    void OnStart() override;
};

// Ends at once with code 0.
template <typename T>
class ProcessCallEvent final : public ProcessBase<T> {
public:
    const char* ClassName() const override { return "ProcessCallEvent"; }

protected:
    void OnStart() override {
        this->code_ = 0;
        this->OnEnd();
    }
};

} // namespace Plovy::Account
