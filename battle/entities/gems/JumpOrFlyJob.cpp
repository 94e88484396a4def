#include "battle/entities/gems/JumpOrFlyJob.h"

#include <algorithm>
#include <bit>

#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/math/Quaternion.h"

namespace Kestrune {

using Engine::Vector3;
using namespace GemStore;

namespace {

// A gem quad: 1.48 units across, the left or right half of the gem texture.
constexpr float kQuadSize = 1.48f;

// Inlined, like the steps: every gem runs them each frame.
[[gnu::always_inline]] inline Vector3 UnitDirection(Vector3 from, Vector3 to) { return (to - from).normalized(); }

// A step's inputs as the walk's locals: read from the job, they would be read again after each write to a record.
struct StepInputs {
    Vector3 hero, pickNode;
    float deltaTime, reach, startSpeed, acceleration, nearDistance;

    [[gnu::always_inline]] bool InPickSquare(float x, float z) const {
        return std::abs(x - hero.x) < reach && std::abs(z - hero.z) < reach;
    }
};

void ReadyToFly(GemRecord& gem, const StepInputs& in) {
    gem.clock() = 0.0f;
    const float s = in.startSpeed, a = in.acceleration;
    const Vector3 p = gem.Column(0);
    gem.SetColumn(2, p - UnitDirection(p, in.hero) * (s * 0.5f * s / a));
}

[[gnu::always_inline]] inline void JumpStep(GemRecord& gem, const StepInputs& in) {
    const float duration = gem.at(1, 3);
    if (gem.clock() < duration) {
        gem.SetColumn(0, gem.Column(0) + gem.Column(1) * in.deltaTime);
        float& vy = gem.at(1, 1);
        if (vy > 0.0f && gem.clock() > duration * 0.5f) vy = -vy + 3.0f * in.deltaTime;
        else vy -= 3.0f * in.deltaTime;
        return;
    }
    gem.jumpDuration() = -1.0f;
    gem.SetColumn(0, gem.Column(2));
    if (gem.IsFlying()) ReadyToFly(gem, in);
}

[[gnu::always_inline]] inline void FlyStep(GemRecord& gem, const StepInputs& in, std::array<int, 4>& collected) {
    const float speed = in.startSpeed + in.acceleration * gem.clock();
    const Vector3 p = gem.Column(0);
    if (gem.flyStage() < 1.1f) {
        if (speed >= 0.0f) {
            gem.flyStage() = 2.0f;
            gem.SetColumn(0, gem.Column(2));
            gem.SetColumn(2, in.hero);
        } else {
            gem.SetColumn(0, p + UnitDirection(p, in.hero) * (speed * in.deltaTime));
        }
        return;
    }
    if (gem.flyStage() < 2.1f && Vector3::Distance(p, in.hero) <= in.nearDistance) {
        gem.flyStage() = 3.0f;
        gem.SetColumn(2, in.pickNode);
    }
    const Vector3 target = gem.Column(2);
    const Vector3 d = UnitDirection(p, target);
    const Vector3 next = p + d * (speed * in.deltaTime);
    if (Vector3::Dot(UnitDirection(next, target), d) > 0.0f) {
        gem.SetColumn(0, next);
        return;
    }
    gem.SetColumn(0, target);
    gem.clock() = -0.5f;
    gem.flyStage() = -0.5f;
    const int index = gem.CounterIndex();
    if (index >= 2 && index < static_cast<int>(collected.size())) collected[static_cast<size_t>(index)] += gem.Experience();
    ++collected[1];
}

// One step of a gem that is not free: false for one at rest, which keeps its place and the clock its jump ended
// with.
[[gnu::always_inline]] inline bool Animate(GemRecord& gem, const StepInputs& in, std::array<int, 4>& collected) {
    if (!gem.IsFlying() && in.InPickSquare(gem.at(0, 0), gem.at(0, 2))) gem.flyStage() = 1.0f;
    if (gem.IsJumping()) {
        gem.clock() += in.deltaTime;
        JumpStep(gem, in);
    } else if (gem.IsFlying()) {
        gem.clock() += in.deltaTime;
        FlyStep(gem, in, collected);
    } else {
        return false;
    }
    return true;
}

void WriteInstance(const GemRecord& gem, Engine::Render::InstanceData& out) {
    out.position = gem.Column(0);
    out.size = {kQuadSize, kQuadSize};
    out.uvOffset = {0.25f, 0.5f, 0.25f + gem.TextureOffset(), 0.5f};
    out.color = gem.IsFree() ? Engine::Color::clear() : Engine::Color::white();
}

} // namespace

float GemRandom::NextFloat() {
    const float value = std::bit_cast<float>(0x3F800000u | (state >> 9)) - 1.0f;
    Step();
    return value;
}

Engine::JobHandle JumpOrFlyJob::Schedule(Engine::JobSystem& jobs) {
    Prepare();
    return jobs.ParallelFor(MAX_LIVE, kMinBatch, [this](int begin, int end) { RunSlots(begin, end); });
}

void JumpOrFlyJob::Execute() {
    Prepare();
    RunSlots(0, MAX_LIVE);
}

void JumpOrFlyJob::Prepare() {
    int total = 0;
    for (int b = 0; b < MAX_INSTANCE_BATCH; ++b) {
        MatrixLinkedNode& node = LinkedNodes[b];
        animated_[static_cast<size_t>(b)] = 0;
        GemRecord* batch = Matrices + b * MAX_INSTANCE_PER_BATCH;
        if (node.Size > 0) {
            total += node.Size;
            while (node.Size > 0 && batch[node.Size].IsFree()) --node.Size;
        }
        // Slots past the trimmed range are free, and their instances go.
        if (Batches) Batches[b].instances.resize(static_cast<size_t>(std::max(node.Size, 0)));
        // Free slots inside the range take the queue first, in slot order.
        const SlotState* known = known_.data() + b * MAX_INSTANCE_PER_BATCH;
        for (int s = 1, size = node.Size; s <= size && SpawnSize > 0; ++s)
            if (known[s] == SlotState::Free || (known[s] == SlotState::Unknown && batch[s].IsFree()))
                Spawn(batch[s], Instance(b, s));
        animated_[static_cast<size_t>(b)] = std::max(node.Size, 0);
    }
    (*SharedData)[0].store(total);
    for (int b = 0; b < MAX_INSTANCE_BATCH && SpawnSize > 0; ++b) {
        MatrixLinkedNode& node = LinkedNodes[b];
        GemRecord* batch = Matrices + b * MAX_INSTANCE_PER_BATCH;
        while (node.Size < SLOTS_PER_BATCH && SpawnSize > 0) {
            ++node.Size;
            if (Batches) Batches[b].instances.emplace_back();
            Spawn(batch[node.Size], Instance(b, node.Size));
        }
    }
    // A full store takes no more gems: their experience is credited as if collected.
    while (SpawnSize > 0) {
        const ItemToBeAdded& entry = ToBeAdded[--SpawnSize];
        if (entry.itemId >= kIndex5020 && entry.itemId <= kIndex5022)
            (*SharedData)[static_cast<size_t>(entry.itemId)].fetch_add(entry.exp);
    }
}

Engine::Render::InstanceData* JumpOrFlyJob::Instance(int batch, int slot) const {
    return Batches ? &Batches[batch].instances[static_cast<size_t>(slot - 1)] : nullptr;
}

void JumpOrFlyJob::RunSlots(int begin, int end) {
    const StepInputs in{PlayerPosition,         PlayerExtensionPickNode, DeltaTime,          FlyParam.pickedDistance,
                        FlyParam.flyStartSpeed, FlyParam.flyAcceleration, FlyParam.flyNearDis};
    const bool triggerFly = TriggerFly;
    std::array<int, 4> collected{};
    // Slot g is slot g % SLOTS_PER_BATCH + 1 of batch g / SLOTS_PER_BATCH. Backwards, batches and slots: the
    // slots are independent, and the draw reads the instances from the front, so that the ones written last
    // are the first it reads, while they are still cached.
    for (int b = (end - 1) / SLOTS_PER_BATCH; b >= begin / SLOTS_PER_BATCH; --b) {
        const int base = b * SLOTS_PER_BATCH;
        const int first = std::max(begin - base, 0) + 1;
        const int last = std::min({end - base, SLOTS_PER_BATCH, LinkedNodes[b].Size});
        GemRecord* batch = Matrices + b * MAX_INSTANCE_PER_BATCH;
        const int animated = animated_[static_cast<size_t>(b)];
        Engine::Render::InstanceData* instances = Batches ? Batches[b].instances.data() : nullptr;
        SlotState* known = known_.data() + b * MAX_INSTANCE_PER_BATCH;
        std::array<float, 2>* restingAt = restingAt_.data() + b * MAX_INSTANCE_PER_BATCH;
        for (int s = last; s >= first; --s) {
            // A free slot and a resting gem that is not picked or sent stay as they are: their records are not read.
            if (known[s] == SlotState::Free) continue;
            if (known[s] == SlotState::Resting) {
                if (!triggerFly && (s > animated || !in.InPickSquare(restingAt[s][0], restingAt[s][1]))) continue;
                known[s] = SlotState::Unknown;
            }
            GemRecord& gem = batch[s];
            if (gem.IsFree()) {
                known[s] = SlotState::Free;
                continue;
            }
            const bool moved = s <= animated && Animate(gem, in, collected);
            if (triggerFly && !gem.IsFree() && !gem.IsFlying()) {
                gem.jumpDuration() = -1.0f;
                gem.flyStage() = 1.0f;
                ReadyToFly(gem, in);
            } else if (s <= animated && !moved) {
                known[s] = SlotState::Resting;
                restingAt[s] = {gem.at(0, 0), gem.at(0, 2)};
            }
            if (!moved) continue;
            const bool gone = gem.IsFree();
            if (gone) known[s] = SlotState::Free;
            // The rest of the instance stands from the spawn.
            if (instances) {
                Engine::Render::InstanceData& out = instances[s - 1];
                out.position = gem.Column(0);
                if (gone) out.color = Engine::Color::clear();
            }
        }
    }
    for (size_t i = 1; i < collected.size(); ++i)
        if (collected[i]) (*SharedData)[i].fetch_add(collected[i]);
}

void JumpOrFlyJob::Spawn(GemRecord& gem, Engine::Render::InstanceData* out) {
    known_[static_cast<size_t>(&gem - Matrices)] = SlotState::Unknown;
    const ItemToBeAdded& entry = ToBeAdded[--SpawnSize];
    const float r = Random.NextFloat();
    const Vector3 turned =
        Engine::Quaternion::AngleAxis((r - 0.5f) * 180.0f, Vector3::up()) * UnitDirection(PlayerPosition, entry.position);
    const Vector3 jump = turned.normalized() * 2.0f;
    gem.SetColumn(0, entry.position);
    gem.at(0, 3) = 0.0f;
    gem.SetColumn(1, {jump.x / entry.duration, 2.0f * entry.jumpPower / entry.duration, jump.z / entry.duration});
    gem.at(1, 3) = entry.duration;
    gem.SetColumn(2, entry.position + jump);
    gem.at(2, 3) = -1.0f;
    gem.at(3, 0) = static_cast<float>(entry.itemId) + 0.1f;
    gem.at(3, 1) = static_cast<float>(entry.exp) + 0.1f;
    gem.at(3, 2) = 0.5f;
    gem.at(3, 3) = entry.u;
    if (out) WriteInstance(gem, *out);
}

} // namespace Kestrune
