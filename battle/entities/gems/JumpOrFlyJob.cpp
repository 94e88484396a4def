#include "battle/entities/gems/JumpOrFlyJob.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/math/Lanes.h"
#include "platform/engine/math/Quaternion.h"

namespace Kestrune {

using Engine::Lanes;
using Engine::LaneBits;
using Engine::Vector3;
using namespace GemStore;

namespace {

// A gem quad: 1.48 units across, the left or right half of the gem texture.
constexpr float kQuadSize = 1.48f;

// A point or a direction in the first three lanes, the fourth cleared.
[[gnu::always_inline]] inline Lanes ToLanes(Vector3 v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
[[gnu::always_inline]] inline Vector3 ToVector(Lanes v) { return {v[0], v[1], v[2]}; }

// (to - from).normalized(), its three quotients from one division of the lanes. Inlined, like the steps: every
// gem runs them each frame.
[[gnu::always_inline]] inline float SquaredLength(Lanes v) { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2]; }
[[gnu::always_inline]] inline float Length(Lanes v) { return std::sqrt(SquaredLength(v)); }
[[gnu::always_inline]] inline Lanes UnitDirection(Lanes from, Lanes to) {
    const Lanes v = to - from;
    const float m = Length(v);
    return m > 1e-5f ? v / m : Lanes{};
}
[[gnu::always_inline]] inline Vector3 UnitDirection(Vector3 from, Vector3 to) {
    return ToVector(UnitDirection(ToLanes(from), ToLanes(to)));
}
[[gnu::always_inline]] inline float Dot(Lanes a, Lanes b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Whether the dot of d with v's unit direction (v / |v| as UnitDirection makes it from v = to - from) is above 0,
// when the signs alone tell, with no root or quotient. They do when every lane is bounded (|v| < 2^20, |d| <= 2, no
// NaN), none has v and d of opposite signs, and one has |v| > 1e-5 and |d| > 2^-40: the length is then above 1e-5
// and below 2^21, so that lane's quotient times d is a normal positive float, and the dot adds no negative term.
[[gnu::always_inline]] inline bool SurelyAhead(Lanes v, Lanes d) {
    const Lanes av = Engine::AbsLanes(v), ad = Engine::AbsLanes(d);
    const LaneBits opposite = ((v > 0.0f) & (d < 0.0f)) | ((v < 0.0f) & (d > 0.0f));
    return Engine::AllLanes(Engine::AndNot((av < 0x1p20f) & (ad <= 2.0f), opposite)) &&
           !Engine::NoLane((av > 1e-5f) & (ad > 0x1p-40f));
}

// The largest square whose root is at most `distance`: as the root is rounded and never falls as its argument
// grows, std::sqrt(s) <= distance holds exactly when s <= this bound (for every s, a NaN's test failing both ways).
float SquareBound(float distance) {
    if (!(distance > 0.0f) || std::isinf(distance)) return distance;
    const auto up = [](float f) { return std::bit_cast<float>(std::bit_cast<uint32_t>(f) + 1u); };
    const auto down = [](float f) { return std::bit_cast<float>(std::bit_cast<uint32_t>(f) - 1u); };
    float s = distance * distance;
    while (std::sqrt(s) > distance) s = down(s);
    while (std::sqrt(up(s)) <= distance) s = up(s);
    return s;
}

// A step's inputs as the walk's locals: read from the job, they would be read again after each write to a record.
struct StepInputs {
    Vector3 hero, pickNode;
    float deltaTime, reach, startSpeed, acceleration, nearSquare; // nearSquare: SquareBound of the near distance
    Lanes heroLanes;

    [[gnu::always_inline]] bool InPickSquare(float x, float z) const {
        return std::abs(x - hero.x) < reach && std::abs(z - hero.z) < reach;
    }
};

void ReadyToFly(GemMotion& gem, const StepInputs& in) {
    // Read before the clock's store, which a load of the position's sixteen bytes would wait for.
    const Lanes from = Engine::LoadColumn(&gem.position.x);
    gem.clock = 0.0f;
    const float s = in.startSpeed, a = in.acceleration;
    gem.target = ToVector(from - UnitDirection(from, in.heroLanes) * (s * 0.5f * s / a));
}

[[gnu::always_inline]] inline void JumpStep(GemMotion& gem, GemTraits& traits, const StepInputs& in) {
    const float duration = traits.jumpDuration;
    if (gem.clock < duration) {
        gem.position = gem.position + traits.jumpVelocity * in.deltaTime;
        float& vy = traits.jumpVelocity.y;
        if (vy > 0.0f && gem.clock > duration * 0.5f) vy = -vy + 3.0f * in.deltaTime;
        else vy -= 3.0f * in.deltaTime;
        return;
    }
    traits.jumpDuration = -1.0f;
    gem.position = gem.target;
    if (gem.IsFlying()) ReadyToFly(gem, in);
}

// The clock advances by the step first. The traits are read only when the gem is collected.
[[gnu::always_inline]] inline void FlyStep(GemMotion& gem, const GemTraits& traits, const StepInputs& in,
                                           std::array<int, 4>& collected) {
    const Lanes head = Engine::LoadLanes(&gem.position.x); // the position and the clock
    const float clock = head[3] + in.deltaTime;
    gem.clock = clock;
    const Lanes from = Lanes(Engine::LaneBits(head) & Engine::LaneBits{-1, -1, -1, 0});
    const float speed = in.startSpeed + in.acceleration * clock;
    if (gem.flyStage < 1.1f) {
        if (speed >= 0.0f) {
            gem.flyStage = 2.0f;
            gem.position = gem.target;
            gem.target = in.hero;
        } else {
            gem.position = ToVector(from + UnitDirection(from, in.heroLanes) * (speed * in.deltaTime));
        }
        return;
    }
    if (gem.flyStage < 2.1f && SquaredLength(from - in.heroLanes) <= in.nearSquare) {
        gem.flyStage = 3.0f;
        gem.target = in.pickNode;
    }
    const Lanes target = Engine::LoadColumn(&gem.target.x);
    const Lanes d = UnitDirection(from, target);
    const Lanes next = from + d * (speed * in.deltaTime);
    if (SurelyAhead(target - next, d) || Dot(UnitDirection(next, target), d) > 0.0f) {
        gem.position = ToVector(next);
        return;
    }
    gem.position = gem.target;
    gem.clock = -0.5f;
    gem.flyStage = -0.5f;
    const int index = traits.CounterIndex();
    if (index >= 2 && index < static_cast<int>(collected.size())) collected[static_cast<size_t>(index)] += traits.Experience();
    ++collected[1];
}

// One step of a gem that is not free: false for one at rest, which keeps its place and the clock its jump ended
// with.
[[gnu::always_inline]] inline bool Animate(GemMotion& gem, GemTraits& traits, const StepInputs& in,
                                           std::array<int, 4>& collected) {
    if (!gem.IsFlying() && in.InPickSquare(gem.position.x, gem.position.z)) gem.flyStage = 1.0f;
    if (traits.IsJumping()) {
        gem.clock += in.deltaTime;
        JumpStep(gem, traits, in);
    } else if (gem.IsFlying()) {
        FlyStep(gem, traits, in, collected);
    } else {
        return false;
    }
    return true;
}

void WriteInstance(const GemMotion& gem, const GemTraits& traits, Engine::Render::InstanceData& out) {
    out.size = {kQuadSize, kQuadSize};
    out.uvOffset = {0.25f, 0.5f, 0.25f + traits.textureOffset, 0.5f};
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
        GemMotion* batch = Motions + b * MAX_INSTANCE_PER_BATCH;
        if (node.Size > 0) {
            total += node.Size;
            while (node.Size > 0 && batch[node.Size].IsFree()) --node.Size;
        }
        // Slots past the trimmed range are free, and their instances go.
        if (Batches) {
            Batches[b].instances.resize(static_cast<size_t>(std::max(node.Size, 0)));
            Batches[b].positions.resize(static_cast<size_t>(std::max(node.Size, 0)));
        }
        // Free slots inside the range take the queue first, in slot order.
        const SlotState* known = known_.data() + b * MAX_INSTANCE_PER_BATCH;
        for (int s = 1, size = node.Size; s <= size && SpawnSize > 0; ++s)
            if (known[s] == SlotState::Free || (known[s] == SlotState::Unknown && batch[s].IsFree()))
                Spawn(b, s);
        animated_[static_cast<size_t>(b)] = std::max(node.Size, 0);
    }
    (*SharedData)[0].store(total);
    for (int b = 0; b < MAX_INSTANCE_BATCH && SpawnSize > 0; ++b) {
        MatrixLinkedNode& node = LinkedNodes[b];
        while (node.Size < SLOTS_PER_BATCH && SpawnSize > 0) {
            ++node.Size;
            if (Batches) {
                Batches[b].instances.emplace_back();
                Batches[b].positions.emplace_back();
            }
            Spawn(b, node.Size);
        }
    }
    // A full store takes no more gems: their experience is credited as if collected.
    while (SpawnSize > 0) {
        const ItemToBeAdded& entry = ToBeAdded[--SpawnSize];
        if (entry.itemId >= kIndex5020 && entry.itemId <= kIndex5022)
            (*SharedData)[static_cast<size_t>(entry.itemId)].fetch_add(entry.exp);
    }
}

void JumpOrFlyJob::RunSlots(int begin, int end) {
    const StepInputs in{PlayerPosition,         PlayerExtensionPickNode,  DeltaTime,
                        FlyParam.pickedDistance, FlyParam.flyStartSpeed,   FlyParam.flyAcceleration,
                        SquareBound(FlyParam.flyNearDis), ToLanes(PlayerPosition)};
    const bool triggerFly = TriggerFly;
    std::array<int, 4> collected{};
    // Slot g is slot g % SLOTS_PER_BATCH + 1 of batch g / SLOTS_PER_BATCH. Backwards, batches and slots: the
    // slots are independent, and the draw reads the instances from the front, so that the ones written last
    // are the first it reads, while they are still cached.
    for (int b = (end - 1) / SLOTS_PER_BATCH; b >= begin / SLOTS_PER_BATCH; --b) {
        const int base = b * SLOTS_PER_BATCH;
        const int first = std::max(begin - base, 0) + 1;
        const int last = std::min({end - base, SLOTS_PER_BATCH, LinkedNodes[b].Size});
        GemMotion* motions = Motions + b * MAX_INSTANCE_PER_BATCH;
        GemTraits* traits = Traits + b * MAX_INSTANCE_PER_BATCH;
        const int animated = animated_[static_cast<size_t>(b)];
        Engine::Render::InstanceData* instances = Batches ? Batches[b].instances.data() : nullptr;
        Vector3* positions = Batches ? Batches[b].positions.data() : nullptr;
        SlotState* known = known_.data() + b * MAX_INSTANCE_PER_BATCH;
        std::array<float, 2>* restingAt = restingAt_.data() + b * MAX_INSTANCE_PER_BATCH;
        for (int s = last; s >= first; --s) {
            // A resting gem that is not picked or sent stays as it is, its record not read, and so does a free slot.
            if (known[s] == SlotState::Resting) {
                if (!triggerFly && (s > animated || !in.InPickSquare(restingAt[s][0], restingAt[s][1]))) continue;
                known[s] = SlotState::Unknown;
            }
            if (known[s] == SlotState::Free) continue;
            // A gem in its jump steps without the checks of a landed one; one placed past the moving slots waits
            // for the next step.
            if (known[s] == SlotState::Jumping) {
                if (!triggerFly) {
                    if (s > animated) continue;
                    GemMotion& gem = motions[s];
                    Animate(gem, traits[s], in, collected);
                    if (!traits[s].IsJumping()) known[s] = gem.IsFlying() ? SlotState::Flying : SlotState::Unknown;
                    if (instances) positions[s - 1] = gem.position;
                    continue;
                }
                known[s] = SlotState::Unknown;
            }
            GemMotion& gem = motions[s];
            bool moved = false;
            if (known[s] == SlotState::Flying) {
                // Past its jump and on its way: it is not picked or sent again.
                if (s > animated) continue;
                FlyStep(gem, traits[s], in, collected);
                moved = true;
            } else {
                if (gem.IsFree()) {
                    known[s] = SlotState::Free;
                    continue;
                }
                moved = s <= animated && Animate(gem, traits[s], in, collected);
                if (triggerFly && !gem.IsFree() && !gem.IsFlying()) {
                    traits[s].jumpDuration = -1.0f;
                    gem.flyStage = 1.0f;
                    ReadyToFly(gem, in);
                } else if (s <= animated && !moved) {
                    known[s] = SlotState::Resting;
                    restingAt[s] = {gem.position.x, gem.position.z};
                }
                if (gem.IsFlying() && !traits[s].IsJumping()) known[s] = SlotState::Flying;
            }
            if (!moved) continue;
            const bool gone = gem.IsFree();
            if (gone) known[s] = SlotState::Free;
            // The rest of the instance stands from the spawn.
            if (instances) {
                positions[s - 1] = gem.position;
                if (gone) instances[s - 1].color = Engine::Color::clear();
            }
        }
    }
    for (size_t i = 1; i < collected.size(); ++i)
        if (collected[i]) (*SharedData)[i].fetch_add(collected[i]);
}

void JumpOrFlyJob::Spawn(int batch, int slot) {
    const int index = batch * MAX_INSTANCE_PER_BATCH + slot;
    const ItemToBeAdded& entry = ToBeAdded[--SpawnSize];
    const float r = Random.NextFloat();
    const Vector3 turned =
        Engine::Quaternion::AngleAxis((r - 0.5f) * 180.0f, Vector3::up()) * UnitDirection(PlayerPosition, entry.position);
    const Vector3 jump = turned.normalized() * 2.0f;
    GemMotion& gem = Motions[index];
    GemTraits& traits = Traits[index];
    gem = {entry.position, 0.0f, entry.position + jump, -1.0f};
    traits = {{jump.x / entry.duration, 2.0f * entry.jumpPower / entry.duration, jump.z / entry.duration},
              entry.duration,
              static_cast<float>(entry.itemId) + 0.1f,
              static_cast<float>(entry.exp) + 0.1f,
              0.5f,
              entry.u};
    known_[static_cast<size_t>(index)] = traits.IsJumping() ? SlotState::Jumping : SlotState::Unknown;
    if (Batches) {
        Batches[batch].positions[static_cast<size_t>(slot - 1)] = gem.position;
        WriteInstance(gem, traits, Batches[batch].instances[static_cast<size_t>(slot - 1)]);
    }
}

} // namespace Kestrune
