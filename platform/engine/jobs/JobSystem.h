#pragma once

#include <functional>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/jobs/JobHandle.h"

namespace Engine {

// A small worker pool. ParallelFor splits [0, count) into ranges that workers and the waiting thread take in
// turn; the body must only write what its own indices own, so results do not depend on the thread count.
// With no workers every range runs inline, in order, when scheduled.
class JobSystem {
public:
    using RangeBody = std::function<void(int begin, int end)>;

    static JobSystem& Current();
    // Restarts the pool with that many worker threads (0: inline).
    static void Configure(int workerThreads);
    int workerCount() const { return static_cast<int>(workers_.size()); }

    // Ranges of at least `minBatch` indices. With no workers the body runs here over the whole range at once.
    template <typename Body>
    JobHandle ParallelFor(int count, int minBatch, Body&& body) {
        if (count <= 0) return {};
        if (workers_.empty()) {
            body(0, count);
            return {};
        }
        return Enqueue(count, minBatch, RangeBody(std::forward<Body>(body)));
    }
    // Waits for every batch scheduled so far (the runtime calls it before rendering).
    void CompleteAll();

    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

private:
    explicit JobSystem(int workerThreads);
    JobHandle Enqueue(int count, int minBatch, RangeBody body);
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<JobBatch>> queue_; // batches with ranges not yet taken
    std::vector<std::shared_ptr<JobBatch>> outstanding_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace Engine
