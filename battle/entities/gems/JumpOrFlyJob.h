#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "battle/entities/gems/GemRecords.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/render/RenderQueue.h"

namespace Engine {
class JobSystem;
}

namespace Kestrune {

// The shared ints of a gem step: [0] slots in use at its start, [1] gems collected, [2] and [3] experience
// collected of 5020 and 5022. Integer sums, so the order in which ranges finish does not matter.
using GemSharedData = std::array<std::atomic<int>, 4>;

// One gem step over the store: trims and spawns in order (the generator runs here), then moves every used slot
// as parallel ranges that each touch only their own slots. A slot's instance for the draw is written whole at its
// gem's spawn, and its position (in the batch's position stream) and colour as the gem moves and is collected.
struct JumpOrFlyJob {
    GemMotion* Motions = nullptr;                 // MAX_INSTANCE record halves each
    GemTraits* Traits = nullptr;
    GemSharedData* SharedData = nullptr;
    MatrixLinkedNode* LinkedNodes = nullptr;      // MAX_INSTANCE_BATCH nodes
    const ItemToBeAdded* ToBeAdded = nullptr;
    Engine::Render::InstancedBatch* Batches = nullptr; // MAX_INSTANCE_BATCH batches, or none
    GemFlyConfig FlyParam;
    Engine::Vector3 PlayerPosition;
    Engine::Vector3 PlayerExtensionPickNode;
    GemRandom Random;
    float DeltaTime = 0.0f;
    int SpawnSize = 0;
    bool TriggerFly = false;

    // The ordered head at once, the slot ranges on the pool's workers; the handle completes the step.
    Engine::JobHandle Schedule(Engine::JobSystem& jobs);
    // The whole step on this thread.
    void Execute();

    // Ranges of slots per job chunk.
    static constexpr int kMinBatch = 256;

private:
    void Prepare();
    void RunSlots(int begin, int end);
    // A queued gem into slot `slot` (from 1) of batch `batch`, with its instance for the draw.
    void Spawn(int batch, int slot);

    // Slots of each batch that move in this step (spawns placed past them wait for the next step).
    std::array<int, GemStore::MAX_INSTANCE_BATCH> animated_{};
    // What the walk last saw of each record, so that it reads only what a gem may change: Jumping from a spawn
    // until it lands, when no check of a free or landed gem is needed; Unknown (the record tells); Resting with
    // the gem's x and z, which only the walk changes; Flying once landed and on its way, when only its motion is
    // read.
    enum class SlotState : uint8_t { Unknown, Free, Resting, Flying, Jumping };
    std::vector<SlotState> known_ = std::vector<SlotState>(GemStore::MAX_INSTANCE);
    std::vector<std::array<float, 2>> restingAt_ = std::vector<std::array<float, 2>>(GemStore::MAX_INSTANCE);
};

} // namespace Kestrune
