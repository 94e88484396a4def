#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Kestrune {

class State;

// The states an entity holds, in the order added: two in place (what an entity usually holds, read by its update
// without a trip to the heap), more on the heap. As large as a vector.
class HeldStateList {
public:
    HeldStateList() = default;
    HeldStateList(const HeldStateList&) = delete;
    HeldStateList& operator=(const HeldStateList&) = delete;
    ~HeldStateList() {
        if (OnHeap()) delete[] heap_;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    State* const* begin() const { return data(); }
    State* const* end() const { return data() + size_; }
    State* operator[](size_t i) const { return data()[i]; }
    State* front() const { return data()[0]; }
    State* back() const { return data()[size_ - 1]; }

    void push_back(State* state) {
        if (size_ == capacity_) Grow();
        data()[size_++] = state;
    }
    // Takes out every entry equal to `state`, keeping the order of the rest.
    void erase(State* state) {
        State** first = data();
        size_ = static_cast<uint32_t>(std::remove(first, first + size_, state) - first);
    }
    void clear() { size_ = 0; }

private:
    static constexpr uint32_t kInPlace = 2;

    bool OnHeap() const { return capacity_ > kInPlace; }
    State** data() { return OnHeap() ? heap_ : inPlace_; }
    State* const* data() const { return OnHeap() ? heap_ : inPlace_; }
    void Grow() {
        const uint32_t capacity = capacity_ * 2;
        State** grown = new State*[capacity];
        std::copy(begin(), end(), grown);
        if (OnHeap()) delete[] heap_;
        heap_ = grown;
        capacity_ = capacity;
    }

    uint32_t size_ = 0;
    uint32_t capacity_ = kInPlace;
    union {
        State* inPlace_[kInPlace] = {};
        State** heap_;
    };
};

} // namespace Kestrune
