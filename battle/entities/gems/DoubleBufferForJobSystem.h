#pragma once

#include <utility>
#include <vector>

#include "platform/engine/jobs/NativeArray.h"

namespace Kestrune {

// Two arrays of one capacity, allocated once: the main thread writes the front one while a job reads the
// back one; Swap hands the written entries to the reader.
template <typename T>
class DoubleBufferForJobSystem {
public:
    explicit DoubleBufferForJobSystem(int capacity)
        : front_(static_cast<size_t>(capacity)), back_(static_cast<size_t>(capacity)) {}

    // False when the front array is full.
    bool Add(const T& item) {
        if (_writeBufferIdx >= static_cast<int>(front_.size())) return false;
        front_[static_cast<size_t>(_writeBufferIdx++)] = item;
        return true;
    }
    void Swap() {
        _readBufferIdx = _writeBufferIdx;
        _writeBufferIdx = 0;
        if (_readBufferIdx > 0) std::swap(front_, back_);
    }
    void Clear() { _writeBufferIdx = _readBufferIdx = 0; }

    Engine::NativeArray<T> ReadPtr() { return {back_.data(), static_cast<int>(back_.size())}; }
    int ReadSize() const { return _readBufferIdx; }
    int WriteSize() const { return _writeBufferIdx; }
    bool HasSpawn() const { return _writeBufferIdx > 0 || _readBufferIdx > 0; }

private:
    std::vector<T> front_, back_;
    int _writeBufferIdx = 0;
    int _readBufferIdx = 0;
};

} // namespace Kestrune
