/*
 * Splits a run of indices into ranges that workers and the threads completing a handle claim from
 * a shared counter. Enqueue puts each batch both on the locked queue_, where workers find it, and
 * in outstanding_, which CompleteAll drains. Shared pointers keep a batch alive until its last
 * user lets go.
 */
#include "platform/engine/jobs/JobSystem.h"

#include <algorithm>
#include <atomic>

namespace Engine {

struct JobBatch {
    JobSystem::RangeBody body;
    int count = 0;
    int chunkSize = 1;
    int chunks = 0;
    std::atomic<int> next{0};
    std::atomic<int> done{0};

    // Runs ranges until none is left to take.
    void Help() {
        // Each fetch_add gives an index to one thread; next may run past chunks, which only means
        // nothing is left.
        for (int i = next.fetch_add(1); i < chunks; i = next.fetch_add(1)) {
            int begin = i * chunkSize;
            body(begin, std::min(count, begin + chunkSize));
            if (done.fetch_add(1) + 1 == chunks) done.notify_all();
        }
    }
    bool Finished() const { return done.load() >= chunks; }
    void Wait() {
        // Every range may be taken while another thread still runs one, so this waits on done, not
        // next.
        for (int d = done.load(); d < chunks; d = done.load()) done.wait(d);
    }
};

bool JobHandle::IsCompleted() const { return !batch_ || batch_->Finished(); }

void JobHandle::Complete() const {
    if (!batch_) return;
    batch_->Help();
    batch_->Wait();
}

namespace {

std::unique_ptr<JobSystem>& Instance() {
    static std::unique_ptr<JobSystem> system;
    return system;
}

} // namespace

JobSystem::JobSystem(int workerThreads) {
    for (int i = 0; i < workerThreads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

JobSystem::~JobSystem() {
    CompleteAll();
    {
        // Set under the lock so a worker that just found the queue empty cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

JobSystem& JobSystem::Current() {
    if (!Instance()) Instance().reset(new JobSystem(0));
    return *Instance();
}

void JobSystem::Configure(int workerThreads) {
    // Destroying the old pool first finishes its batches and joins its threads; references from
    // Current() end here.
    Instance().reset();
    Instance().reset(new JobSystem(std::max(0, workerThreads)));
}

JobHandle JobSystem::Enqueue(int count, int minBatch, RangeBody body) {
    auto batch = std::make_shared<JobBatch>();
    batch->body = std::move(body);
    batch->count = count;
    // With 2 workers, count 100 and minBatch 8: 9 parts, ranges of 12, so 9 chunks, the last
    // covering 96 to 100.
    int parts = static_cast<int>(workers_.size()) * 4 + 1;
    batch->chunkSize = std::max({1, minBatch, (count + parts - 1) / parts});
    batch->chunks = (count + batch->chunkSize - 1) / batch->chunkSize;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(batch);
    }
    wake_.notify_all();
    outstanding_.push_back(batch);
    return JobHandle(batch);
}

void JobSystem::CompleteAll() {
    for (auto& batch : outstanding_) JobHandle(batch).Complete();
    outstanding_.clear();
}

void JobSystem::WorkerLoop() {
    for (;;) {
        std::shared_ptr<JobBatch> batch;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_ && queue_.empty()) return;
            batch = queue_.front();
            if (batch->next.load() >= batch->chunks) {
                queue_.pop_front();
                continue;
            }
        }
        batch->Help();
        std::lock_guard lock(mutex_);
        // Another worker may have popped this batch already, leaving a different one in front.
        if (!queue_.empty() && queue_.front() == batch) queue_.pop_front();
    }
}

} // namespace Engine
