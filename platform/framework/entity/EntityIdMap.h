#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Framework {

class Entity;

// Entities by id in one flat table (open addressing, linear probing): a lookup reads one run of neighbouring
// slots, and adding or removing an entity allocates nothing once the table has grown to the crowd.
class EntityIdMap {
public:
    Entity* Find(int id) const;
    bool Contains(int id) const { return Find(id) != nullptr; }
    // False (and nothing changes) when the id is present; `entity` is never null.
    bool Insert(int id, Entity* entity);
    // False when the id is absent.
    bool Erase(int id);
    // Starts fetching the line where a lookup of the id begins.
    void Prefetch(int id) const;
    size_t size() const { return count_; }
    void clear();

private:
    struct Slot {
        int id = 0;
        Entity* entity = nullptr; // null: free
    };

    size_t Home(int id) const {
        return static_cast<size_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >>
                                   shift_);
    }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    void Grow();

    std::vector<Slot> slots_; // a power of two, at most half full
    size_t count_ = 0;
    int shift_ = 64;
};

} // namespace Framework
