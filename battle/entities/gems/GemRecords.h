#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// The packed gem store: 8 batches of 512 records of 4 x 4 floats; record 0 of each batch is never a gem.
namespace GemStore {
inline constexpr int MAX_SPAWN_PER_FRAME = 128;
inline constexpr int MAX_INSTANCE_BATCH = 8;
inline constexpr int MAX_INSTANCE_PER_BATCH = 512;
inline constexpr int MAX_INSTANCE = MAX_INSTANCE_BATCH * MAX_INSTANCE_PER_BATCH;
inline constexpr int SLOTS_PER_BATCH = MAX_INSTANCE_PER_BATCH - 1;
inline constexpr int MAX_LIVE = MAX_INSTANCE_BATCH * SLOTS_PER_BATCH;
// Counter indices of the two gem kinds in the shared data.
inline constexpr int kIndex5020 = 2, kIndex5022 = 3;
} // namespace GemStore

// One gem as four columns (x, y, z, w):
//  0: position, clock (-0.5 when the slot is free);
//  1: jump velocity, jump duration while jumping (-1 once landed);
//  2: target (landing point, back-off end, hero, pick node), fly stage (-1 not flying, 1, 2, 3; -0.5 collected);
//  3: counter index + 0.1, experience + 0.1, 0.5, texture offset.
// The store keeps it as two halves, GemMotion and GemTraits: this is a record joined for reading.
struct GemRecord {
    std::array<float, 16> m{};

    float& at(int column, int row) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int column, int row) const { return m[static_cast<size_t>(column * 4 + row)]; }
    Engine::Vector3 Column(int column) const { return {at(column, 0), at(column, 1), at(column, 2)}; }
    void SetColumn(int column, Engine::Vector3 v) {
        at(column, 0) = v.x;
        at(column, 1) = v.y;
        at(column, 2) = v.z;
    }

    bool IsFree() const { return at(0, 3) < -0.1f; }
    bool IsFlying() const { return at(2, 3) > 0.1f; }
    float TextureOffset() const { return at(3, 3); }
};

// Columns 0 and 2 of a record: all that a gem in flight reads and writes each step, two gems to a cache line.
struct alignas(32) GemMotion {
    Engine::Vector3 position;
    float clock = 0.0f;
    Engine::Vector3 target;
    float flyStage = 0.0f;

    bool IsFree() const { return clock < -0.1f; }
    bool IsFlying() const { return flyStage > 0.1f; }
};
inline constexpr GemMotion kFreeSlot{{}, -0.5f, {}, 0.0f};

// Columns 1 and 3: the jump, and what the collection and the draw read once.
struct alignas(32) GemTraits {
    Engine::Vector3 jumpVelocity;
    float jumpDuration = 0.0f;
    float counterIndex = 0.0f;
    float experience = 0.0f;
    float half = 0.0f;
    float textureOffset = 0.0f;

    bool IsJumping() const { return jumpDuration > 0.1f; }
    int CounterIndex() const { return static_cast<int>(counterIndex); }
    int Experience() const { return static_cast<int>(experience); }
};

inline GemRecord JoinRecord(const GemMotion& motion, const GemTraits& traits) {
    GemRecord r;
    r.SetColumn(0, motion.position);
    r.at(0, 3) = motion.clock;
    r.SetColumn(1, traits.jumpVelocity);
    r.at(1, 3) = traits.jumpDuration;
    r.SetColumn(2, motion.target);
    r.at(2, 3) = motion.flyStage;
    r.m[12] = traits.counterIndex;
    r.m[13] = traits.experience;
    r.m[14] = traits.half;
    r.m[15] = traits.textureOffset;
    return r;
}

// The used slots of one batch counted from slot 1, freed slots inside that range included.
struct MatrixLinkedNode {
    int Size = 0;
};
inline constexpr MatrixLinkedNode EMPTY_NODE{};

// One gem waiting in the spawn queue.
struct ItemToBeAdded {
    Engine::Vector3 position;
    float u = 0.0f;
    float jumpPower = 2.0f;
    float duration = 0.6f;
    int itemId = GemStore::kIndex5020; // the counter index, not the item id
    int exp = 0;
};

struct GemFlyConfig {
    float flyStartSpeed = -7.0f;
    float flyAcceleration = 45.0f;
    float flyNearDis = 8.0f;
    int pickedEffectId = 0;
    float pickedEffectInterval = 0.0f;
    float pickedDistance = 1.5f;
};

// The job's generator: 32-bit xorshift (13, 17, 5).
struct GemRandom {
    uint32_t state = 1;
    void Step() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
    }
    // [0, 1) from the state's top 23 bits, then one step.
    float NextFloat();
};

} // namespace Kestrune
