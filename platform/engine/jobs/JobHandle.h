#pragma once

#include <utility>

namespace Engine {

// Completion of a scheduled job. Jobs run inline, on the scheduling thread, once their dependency has
// completed, so a handle is complete when Schedule returns and headless runs repeat exactly.
class JobHandle {
public:
    bool IsCompleted() const { return true; }
    void Complete() const {}

    // Runs job.Execute() after `dependsOn` has completed.
    template <typename Job>
    static JobHandle Schedule(Job job, JobHandle dependsOn = {}) {
        dependsOn.Complete();
        job.Execute();
        return {};
    }
};

} // namespace Engine
