#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/platform/FrameLoop.h"
#include "sdk/core/update/Tasks.h"
#include "sdk/core/util/PlovyDelegate.h"
#include "sdk/core/util/ReentrantList.h"

namespace Plovy {

using PlovyUpdateDelgate = std::function<void()>;
// An update callback that can be named again for removal: the same operation on the same object.
using PlovyUpdateHandler = PlovyDelegate<>;

// The SDK's per-frame loop on the main thread: update callbacks in the order added, then the tasks, then
// the routines. A callback, task or routine that throws is logged and dropped.
class PlovyUpdateManager : public PlovyMonoManager<PlovyUpdateManager> {
public:
    using UpdateEntry = uint64_t;
    // One step of a routine, run once when started and then once per frame; false when it has finished.
    using Routine = std::function<bool()>;
    using RoutineHandle = ReentrantList<Routine>::Handle;

    // The entry is the handle for removing the callback; none for an empty callback or a failure.
    static std::optional<UpdateEntry> AddUpdate(PlovyUpdateDelgate callback);
    static std::optional<UpdateEntry> AddUpdate(PlovyUpdateHandler callback);
    static void RemoveUpdate(UpdateEntry entry);
    // Removes the first entry added with an equal handler.
    static void RemoveUpdate(PlovyUpdateHandler callback);
    // Runs the action in the first frame whose counted real time exceeds `afterTime` seconds.
    static void RunAction(std::function<void()> action, float afterTime);
    static std::optional<RoutineHandle> RunRoutine(const std::function<Routine()>& producer);
    static void RemoveRoutine(RoutineHandle handle);

    // The per-frame callback; the host's frame loop calls it.
    void Update();

    ~PlovyUpdateManager() override;

protected:
    void Init() override;

private:
    friend class PlovyMonoManager<PlovyUpdateManager>;
    PlovyUpdateManager() = default;

    void UpdatePass();
    void TaskPass();
    void RoutinePass();

    struct UpdateCallback {
        PlovyUpdateDelgate run;
        PlovyUpdateHandler handler;  // empty for callbacks added as plain functions
    };

    static std::optional<UpdateEntry> Append(UpdateCallback callback);

    ReentrantList<UpdateCallback> updateList_;
    ReentrantList<std::unique_ptr<ITask>> taskList_;
    ReentrantList<Routine> routineList_;
    std::optional<Platform::FrameLoop::CallbackId> frameCallback_;
};

} // namespace Plovy
