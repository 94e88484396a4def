#pragma once

#include <memory>
#include <utility>

namespace Engine {

struct JobBatch;

// Completion of scheduled work. A default handle is complete. Complete() waits for the work, helping with it
// on the calling thread; the runtime completes every outstanding handle before the frame is drawn.
class JobHandle {
public:
    JobHandle() = default;
    explicit JobHandle(std::shared_ptr<JobBatch> batch) : batch_(std::move(batch)) {}

    bool IsCompleted() const;
    void Complete() const;

    // Runs job.Execute() after `dependsOn` has completed, on the scheduling thread.
    template <typename Job>
    static JobHandle Schedule(Job job, JobHandle dependsOn = {}) {
        dependsOn.Complete();
        job.Execute();
        return {};
    }

private:
    std::shared_ptr<JobBatch> batch_;
};

} // namespace Engine
