#pragma once

#include <cstdint>
#include <vector>

namespace Framework {

// Names a slot of a slot map. A handle whose slot was freed (and perhaps reused) since reads as null.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: the null handle
    bool valid() const { return generation != 0; }
    bool operator==(const Handle&) const = default;
};

// Values in reusable slots addressed by handles.
template <typename T>
class SlotMap {
public:
    Handle Insert(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.live = true;
        return {index, s.generation};
    }
    // nullptr for a null or stale handle.
    T* Get(Handle h) {
        if (h.index >= slots_.size()) return nullptr;
        Slot& s = slots_[h.index];
        return s.live && s.generation == h.generation ? &s.value : nullptr;
    }
    bool Remove(Handle h) {
        if (!Get(h)) return false;
        Slot& s = slots_[h.index];
        s.live = false;
        s.value = T{};
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(h.index);
        return true;
    }
    size_t size() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

} // namespace Framework
