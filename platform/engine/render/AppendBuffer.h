#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine::Render {

// A growing array of plain values that are written in place: a run of appends checks the room once and
// constructs nothing. Its storage stays when it is cleared, for the next frame.
template <typename T>
class AppendBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "append buffers hold plain values");

public:
    // Counts `n` more values in and returns where they go: the caller writes every one of them.
    T* Extend(size_t n) {
        if (size_ + n > capacity_) Grow(size_ + n);
        T* out = storage_.data() + size_;
        size_ += n;
        return out;
    }
    T& push_back(const T& value) { return *Extend(1) = value; }
    // Drops the values from `size` on.
    void Truncate(size_t size) { size_ = std::min(size_, size); }
    void clear() { size_ = 0; }

    void swap(AppendBuffer& other) {
        storage_.swap(other.storage_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    size_t size() const { return size_; }
    T* data() { return storage_.data(); }
    const T* data() const { return storage_.data(); }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T& operator[](size_t i) const { return storage_[i]; }
    T& back() { return storage_[size_ - 1]; }
    std::span<const T> view() const { return {storage_.data(), size_}; }

private:
    void Grow(size_t size) {
        capacity_ = std::max(size, 2 * capacity_);
        storage_.resize(capacity_);
    }

    std::vector<T> storage_; // all of it in use as room
    size_t size_ = 0;
    size_t capacity_ = 0; // storage_.size(), kept without a division by the value's size
};

} // namespace Engine::Render
