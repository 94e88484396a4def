#pragma once

#include <cstddef>
#include <type_traits>

namespace Engine {

// The engine's native array as jobs see it: a length and plain-value elements in memory that the array
// does not own (a view over memory kept alive and in place by someone else).
template <typename T>
class NativeArray {
    static_assert(std::is_trivially_copyable_v<T>, "native arrays hold plain value types");

public:
    NativeArray() = default;
    NativeArray(T* data, int length) : data_(data), length_(length) {}

    int Length() const { return length_; }
    T& operator[](int index) const { return data_[static_cast<size_t>(index)]; }
    T* GetUnsafePtr() const { return data_; }
    T* begin() const { return data_; }
    T* end() const { return data_ + length_; }

private:
    T* data_ = nullptr;
    int length_ = 0;
};

} // namespace Engine
