#include "platform/engine/physics/CellGrid.h"

#include <algorithm>

#include "platform/engine/physics/LayerMask.h"

namespace Engine {

void CellGrid::Build(const std::vector<int32_t>& slots, const std::vector<Bounds2>& bounds,
                     const std::vector<uint8_t>& layers, float inverseCell) {
    if (slots.empty()) {
        Clear();
        return;
    }
    // The slots' data is read once, in the order given, and kept by layer; the passes after read it from here.
    layerStart_.assign(LayerMask::kCount + 1, 0);
    for (int32_t slot : slots) ++layerStart_[layers[static_cast<size_t>(slot)] + 1u];
    for (size_t l = 0; l < LayerMask::kCount; ++l) layerStart_[l + 1] += layerStart_[l];
    items_.resize(slots.size());
    int32_t x0 = INT32_MAX, z0 = INT32_MAX, x1 = INT32_MIN, z1 = INT32_MIN;
    for (int32_t slot : slots) {
        const size_t s = static_cast<size_t>(slot);
        const Bounds2& b = bounds[s];
        Item& item = items_[layerStart_[layers[s]]++];
        item.entry = {slot, CellOf(b.minX, inverseCell), CellOf(b.minZ, inverseCell), b, layers[s]};
        item.lastX = CellOf(b.maxX, inverseCell), item.lastZ = CellOf(b.maxZ, inverseCell);
        x0 = std::min(x0, item.entry.firstX), z0 = std::min(z0, item.entry.firstZ);
        x1 = std::max(x1, item.lastX), z1 = std::max(z1, item.lastZ);
    }
    originX_ = x0, originZ_ = z0, width_ = x1 - x0 + 1, height_ = z1 - z0 + 1;
    size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    start_.assign(cells + 1, 0);
    for (const Item& item : items_)
        for (int32_t z = item.entry.firstZ - z0; z <= item.lastZ - z0; ++z)
            for (int32_t x = item.entry.firstX - x0; x <= item.lastX - x0; ++x)
                ++start_[static_cast<size_t>(z * width_ + x) + 1];
    for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
    entries_.resize(start_[cells]);
    cursor_.assign(start_.begin(), start_.end() - 1);
    for (const Item& item : items_)
        for (int32_t z = item.entry.firstZ - z0; z <= item.lastZ - z0; ++z)
            for (int32_t x = item.entry.firstX - x0; x <= item.lastX - x0; ++x)
                entries_[cursor_[static_cast<size_t>(z * width_ + x)]++] = item.entry;
}

} // namespace Engine
