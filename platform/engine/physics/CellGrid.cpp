#include "platform/engine/physics/CellGrid.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/physics/LayerMask.h"

namespace Engine {

void CellGrid::Build(const std::vector<int32_t>& slots, const std::vector<Bounds2>& bounds,
                     const std::vector<uint8_t>& layers, float inverseCell, float parkedAbove) {
    if (slots.empty()) {
        Clear();
        return;
    }
    // The slots' data is read once, in the order given, and kept by band and layer (key band * kCount + layer);
    // the passes after read it from here.
    constexpr size_t kLayers = LayerMask::kCount;
    keyStart_.assign(2 * kLayers + 1, 0);
    float lowTop = -INFINITY;
    for (int32_t slot : slots) {
        const size_t s = static_cast<size_t>(slot);
        const bool parked = bounds[s].minY > parkedAbove;
        ++keyStart_[(parked ? kLayers : 0) + layers[s] + 1];
        if (!parked) lowTop = std::max(lowTop, bounds[s].maxY);
    }
    // A slot of band 0 that reaches above the parking height could meet a parked one: one band then.
    const bool banded = lowTop <= parkedAbove;
    if (!banded)
        for (size_t l = 1; l <= kLayers; ++l) keyStart_[l] += keyStart_[kLayers + l], keyStart_[kLayers + l] = 0;
    layers_ = 0;
    for (size_t l = 0; l < kLayers; ++l) layers_ |= static_cast<uint32_t>(keyStart_[l + 1] + keyStart_[kLayers + l + 1] != 0) << l;
    for (size_t k = 0; k < 2 * kLayers; ++k) keyStart_[k + 1] += keyStart_[k];
    items_.resize(slots.size());
    // The least and the most of the slots' cells, lane by lane (the first column and row in the least's lanes 0
    // and 2, the last ones in the most's lanes 1 and 3).
    LaneBits least{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX}, most{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    for (int32_t slot : slots) {
        const size_t s = static_cast<size_t>(slot);
        const Bounds2& b = bounds[s];
        const uint8_t band = banded && b.minY > parkedAbove, layer = layers[s];
        Item& item = items_[keyStart_[band * kLayers + layer]++];
        const LaneBits cells = CellLanesOf(b, inverseCell);
        item.cells = RangeOf(cells), item.slot = slot, item.layer = layer, item.band = band;
        least = cells < least ? cells : least;
        most = cells > most ? cells : most;
    }
    const int32_t x0 = least[0], z0 = least[2], x1 = most[1], z1 = most[3];
    originX_ = x0, originZ_ = z0, width_ = x1 - x0 + 1, height_ = z1 - z0 + 1;
    // The grid's size in locals: the stores to the counts and entries may alias its members.
    const size_t width = static_cast<size_t>(width_), cells = width * static_cast<size_t>(height_);
    start_.assign(cells + 1, 0);
    // Most slots are in one cell. A cell's index in modular arithmetic, the origin's taken off at once.
    const size_t origin = static_cast<size_t>(z0) * width + static_cast<size_t>(x0);
    auto cellOf = [origin, width](int32_t x, int32_t z) {
        return static_cast<size_t>(z) * width + static_cast<size_t>(x) - origin;
    };
    // The columns or rows of a slot past its first: those of more (or of none) are walked cell by cell.
    auto past = [](int32_t last, int32_t first) { return static_cast<uint32_t>(last) - static_cast<uint32_t>(first); };
    // Those of up to two columns and rows are counted without a branch on their span (a coin toss).
    for (const Item& item : items_) {
        const CellRange c = item.cells;
        const uint32_t right = past(c.lastX, c.firstX), below = past(c.lastZ, c.firstZ);
        if ((right | below) > 1) {
            for (int32_t z = c.firstZ; z <= c.lastZ; ++z)
                for (int32_t x = c.firstX; x <= c.lastX; ++x) ++start_[cellOf(x, z) + 1];
            continue;
        }
        uint32_t* const first = start_.data() + cellOf(c.firstX, c.firstZ) + 1;
        const size_t down = below * width;
        ++first[0];
        first[right] += right;
        first[down] += below;
        first[right + down] += right & below;
    }
    // The cells' starts and the cursors that fill them, in one pass, the running start in a register.
    cursor_.resize(cells);
    uint32_t* const cursor = cursor_.data();
    uint32_t* const counts = start_.data() + 1;
    uint32_t entered = 0;
    for (size_t c = 0; c < cells; ++c) {
        cursor[c] = entered;
        entered += counts[c];
        counts[c] = entered;
    }
    entries_.resize(entered);
    // In locals: the entries' byte stores may alias the lists' members.
    Entry* const entries = entries_.data();
    // Field by field, from copies: an entry built aside and copied in would be read back in wide loads from its
    // narrow stores, which wait for them, and the entries' stores may alias the item, which would be read again for
    // each cell.
    for (const Item& at : items_) {
        const Item item = at;
        const CellRange& c = item.cells;
        // The edges in two registers, each upper one's sign bit flipped: a lane store and an 8-byte one.
        const Bounds2& b = bounds[static_cast<size_t>(item.slot)];
        const LaneBits xz = LaneBits(LoadLanes(&b.minX)) ^ LaneBits{0, INT32_MIN, 0, INT32_MIN};
        uint64_t y;
        std::memcpy(&y, &b.minY, sizeof y);
        y ^= uint64_t{1} << 63; // maxY's sign
        auto put = [&item, xz, y](Entry& entry) {
            entry.slot = item.slot, entry.firstX = item.cells.firstX, entry.firstZ = item.cells.firstZ;
            std::memcpy(&entry.edges.minX, &xz, sizeof xz);
            std::memcpy(&entry.edges.minY, &y, sizeof y);
            entry.layer = item.layer, entry.band = item.band;
        };
        const uint32_t right = past(c.lastX, c.firstX), below = past(c.lastZ, c.firstZ);
        if ((right | below) > 1) {
            for (int32_t z = c.firstZ; z <= c.lastZ; ++z)
                for (int32_t x = c.firstX; x <= c.lastX; ++x) put(entries[cursor[cellOf(x, z)]++]);
            continue;
        }
        const size_t first = cellOf(c.firstX, c.firstZ);
        put(entries[cursor[first]++]);
        if (right) put(entries[cursor[first + 1]++]);
        if (below) put(entries[cursor[first + width]++]);
        if (right & below) put(entries[cursor[first + width + 1]++]);
    }
}

} // namespace Engine
