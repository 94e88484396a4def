#include "platform/engine/physics/CellGrid.h"

#include <algorithm>

namespace Engine {

void CellGrid::Build(const std::vector<int32_t>& slots, const std::vector<CellRange>& ranges,
                     const std::vector<Bounds2>& bounds) {
    if (slots.empty()) {
        Clear();
        return;
    }
    int32_t x0 = INT32_MAX, z0 = INT32_MAX, x1 = INT32_MIN, z1 = INT32_MIN;
    for (int32_t slot : slots) {
        const CellRange& r = ranges[static_cast<size_t>(slot)];
        x0 = std::min(x0, r.x0), z0 = std::min(z0, r.z0), x1 = std::max(x1, r.x1), z1 = std::max(z1, r.z1);
    }
    originX_ = x0, originZ_ = z0, width_ = x1 - x0 + 1, height_ = z1 - z0 + 1;
    size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    start_.assign(cells + 1, 0);
    for (int32_t slot : slots) {
        const CellRange& r = ranges[static_cast<size_t>(slot)];
        for (int32_t z = r.z0 - z0; z <= r.z1 - z0; ++z)
            for (int32_t x = r.x0 - x0; x <= r.x1 - x0; ++x) ++start_[static_cast<size_t>(z * width_ + x) + 1];
    }
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    entries_.resize(start_[cells]);
    cursor_.assign(start_.begin(), start_.end() - 1);
    for (int32_t slot : slots) {
        const CellRange& r = ranges[static_cast<size_t>(slot)];
        Entry entry{slot, r.x0, r.z0, bounds[static_cast<size_t>(slot)]};
        for (int32_t z = r.z0 - z0; z <= r.z1 - z0; ++z)
            for (int32_t x = r.x0 - x0; x <= r.x1 - x0; ++x) entries_[cursor_[static_cast<size_t>(z * width_ + x)]++] = entry;
    }
}

} // namespace Engine
