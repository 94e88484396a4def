/*
 * Drives three lists (callbacks, timed tasks, routines) from one host frame callback. The static
 * methods change the lists of Instance(), and Update walks them in a fixed order. No lock guards
 * the lists, so calls belong on the loop's thread. Exceptions are caught per entry, so one failure
 * does not stop the rest of a pass.
 */
#include "sdk/core/update/PlovyUpdateManager.h"

#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy {

namespace {

constexpr std::string_view kTag = "[Update]";

// Called only from catch blocks, because the text describes the exception being handled.
void LogFailure(std::string_view format) {
    PlovyLog::LogFormat(kTag, format, DescribeCurrentException());
}

} // namespace

void PlovyUpdateManager::Init() {
    // The lambda holds a raw this, so the destructor has to unregister it.
    frameCallback_ = Platform::SdkPlatform::Frames().AddFrameCallback([this] { Update(); });
}

PlovyUpdateManager::~PlovyUpdateManager() {
    if (frameCallback_) Platform::SdkPlatform::Frames().RemoveFrameCallback(*frameCallback_);
}

std::optional<PlovyUpdateManager::UpdateEntry> PlovyUpdateManager::AddUpdate(PlovyUpdateDelgate callback) {
    if (!callback) return std::nullopt;
    // The empty handler marks an entry that can be removed only by its handle.
    return Append(UpdateCallback{std::move(callback), {}});
}

std::optional<PlovyUpdateManager::UpdateEntry> PlovyUpdateManager::AddUpdate(PlovyUpdateHandler callback) {
    if (!callback) return std::nullopt;
    // The same delegate is stored twice: once wrapped for running, once in comparable form for
    // RemoveUpdate.
    return Append(UpdateCallback{callback, callback});
}

std::optional<PlovyUpdateManager::UpdateEntry> PlovyUpdateManager::Append(UpdateCallback callback) {
    try {
        return Instance().updateList_.Add(std::move(callback));
    } catch (...) {
        LogFailure("AddUpdate : {0}");
        return std::nullopt;
    }
}

void PlovyUpdateManager::RemoveUpdate(UpdateEntry entry) {
    try {
        Instance().updateList_.Remove(entry);
    } catch (...) {
        LogFailure("RemoveNode : {0}");
    }
}

void PlovyUpdateManager::RemoveUpdate(PlovyUpdateHandler callback) {
    // Entries added as plain functions hold an empty handler, so without this check an empty
    // argument would match and remove the first of them.
    if (!callback) return;
    try {
        Instance().updateList_.RemoveFirst([&](const UpdateCallback& entry) { return entry.handler == callback; });
    } catch (...) {
        LogFailure("Remove : {0}");
    }
}

void PlovyUpdateManager::RunAction(std::function<void()> action, float afterTime) {
    try {
        Instance().taskList_.Add(std::make_unique<TaskAction>(std::move(action), afterTime));
    } catch (...) {
        LogFailure("RunAction : {0}");
    }
}

std::optional<PlovyUpdateManager::RoutineHandle> PlovyUpdateManager::RunRoutine(
    const std::function<Routine()>& producer) {
    try {
        Routine routine = producer ? producer() : Routine{};
        if (!routine) return std::nullopt;
        // The first step runs here, before the routine is listed. None therefore also means that
        // it finished at once, not only that it failed.
        if (!routine()) return std::nullopt;
        return Instance().routineList_.Add(std::move(routine));
    } catch (...) {
        LogFailure("RunRoutine : {0}");
        return std::nullopt;
    }
}

void PlovyUpdateManager::RemoveRoutine(RoutineHandle handle) {
    try {
        Instance().routineList_.Remove(handle);
    } catch (...) {
        LogFailure("RemoveRoutine : {0}");
    }
}

void PlovyUpdateManager::Update() {
    // The order lets work flow down within a frame: RunAction with a delay of 0 from an update
    // callback is already timed by this frame's TaskPass, and fires there if the frame time is
    // above 0.
    UpdatePass();
    TaskPass();
    RoutinePass();
}

void PlovyUpdateManager::UpdatePass() {
    updateList_.ForEach([this](UpdateCallback& callback, UpdateEntry entry) {
        try {
            callback.run();
        } catch (...) {
            LogFailure("Method : {0}");
            // Removing during the walk only marks the entry, so the callback and the iterator stay
            // valid until ForEach ends.
            updateList_.Remove(entry);
        }
    });
}

void PlovyUpdateManager::TaskPass() {
    taskList_.ForEach([this](std::unique_ptr<ITask>& task, ReentrantList<std::unique_ptr<ITask>>::Handle entry) {
        bool done = false;
        try {
            task->Update();
            done = task->IsDone();
        } catch (...) {
            LogFailure("Task : {0}");
            // A task that throws counts as done; otherwise it would be retried and logged every
            // frame.
            done = true;
        }
        if (done) taskList_.Remove(entry);
    });
}

void PlovyUpdateManager::RoutinePass() {
    routineList_.ForEach([this](Routine& routine, RoutineHandle handle) {
        // Starts as false so that a routine that throws is removed like a finished one.
        bool running = false;
        try {
            running = routine();
        } catch (...) {
            LogFailure("Routine : {0}");
        }
        if (!running) routineList_.Remove(handle);
    });
}

} // namespace Plovy
