#pragma once

#include <functional>

namespace Plovy {

// A task of the SDK loop: advanced once per frame until it is done.
class ITask {
public:
    virtual ~ITask() = default;
    virtual bool IsDone() const = 0;
    virtual void Update() = 0;
};

class TaskBase {
public:
    virtual ~TaskBase() = default;
};

// A one-shot action run once more than `afterTime` real seconds have been counted.
class TaskAction final : public TaskBase, public ITask {
public:
    TaskAction(std::function<void()> onDone, float afterTime) : onDone_(std::move(onDone)), afterTime_(afterTime) {}

    bool IsDone() const override { return isDone_; }
    void Update() override;

private:
    std::function<void()> onDone_;
    float afterTime_;
    float timer_ = 0.0f;
    bool isDone_ = false;
};

} // namespace Plovy
