/*
 * Stores entity pointers in a hash table whose probe walks end at a free slot. Insert grows the
 * table before it would pass half full, so such a slot exists. Grow and clear change shift_
 * together with the slot count, because Home depends on both agreeing.
 */
#include "platform/framework/entity/EntityIdMap.h"

#include <utility>

#include "platform/engine/Prefetch.h"
#include "platform/engine/ProbeTable.h"

namespace Framework {

Entity* EntityIdMap::Find(int id) const {
    // Without slots, Home would shift a 64-bit value by 64, which is undefined.
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(id);; i = Next(i)) {
        const Slot& s = slots_[i];
        if (!s.entity) return nullptr;
        if (s.id == id) return s.entity;
    }
}

void EntityIdMap::Prefetch(int id) const {
    if (!slots_.empty()) Engine::Prefetch(&slots_[Home(id)]);
}

bool EntityIdMap::Insert(int id, Entity* entity) {
    // With 16 slots the ninth entry grows the table, as 18 exceeds 16.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t i = Home(id);
    for (; slots_[i].entity; i = Next(i))
        if (slots_[i].id == id) return false;
    slots_[i] = {id, entity};
    ++count_;
    // Ids are mostly handed out in order: the next one is likely the next lookup, on a line far from this one.
    Prefetch(static_cast<int>(static_cast<uint32_t>(id) + 1));
    return true;
}

bool EntityIdMap::Erase(int id) {
    if (slots_.empty()) return false;
    size_t hole = Home(id);
    while (slots_[hole].entity && slots_[hole].id != id) hole = Next(hole);
    if (!slots_[hole].entity) return false;
    // Merely emptying the slot could cut a probe run, and Find stops at the first free slot.
    Engine::FreeProbeEntry(slots_, hole, [](const Slot& s) { return !s.entity; },
                           [this](const Slot& s) { return Home(s.id); });
    --count_;
    return true;
}

void EntityIdMap::clear() {
    slots_.clear();
    count_ = 0;
    shift_ = 64;
}

void EntityIdMap::Grow() {
    std::vector<Slot> old = std::exchange(slots_, {});
    const size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    // For 16 slots the shift is 60, so Home yields 0 to 15.
    shift_ = 64 - __builtin_ctzll(capacity);
    count_ = 0;
    for (const Slot& s : old)
        if (s.entity) Insert(s.id, s.entity);
}

} // namespace Framework
