#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/math/Lanes.h"

namespace Engine {

// floor(v * inverseCell) without the library call: truncated, then one lower when truncation went up. Values
// beyond the integer range keep the result the plain cast gives them (never stepped below it). Without a branch:
// positions on both sides of zero would make it a coin toss.
inline int32_t CellOf(float v, float inverseCell) {
    const float t = v * inverseCell;
    const int32_t truncated = static_cast<int32_t>(t);
    return truncated - static_cast<int32_t>((static_cast<float>(truncated) > t) & (truncated != INT32_MIN));
}

// A box on the ground with the height range of its shape (unused in the boxes that only gather ground extents).
struct Bounds2 {
    float minX, maxX, minZ, maxZ;
    float minY = 0, maxY = 0;
};

// A box's edges as the pair tests read them: the upper ones negated, so that each edge test of two boxes is a "<=".
struct TestEdges {
    float minX, negMaxX, minZ, negMaxZ, minY, negMaxY;
};

// `v > low ? v : low` in each lane (`low` for NaN), as one instruction where there is one.
inline Lanes AtLeast(Lanes v, Lanes low) {
#if defined(__SSE2__)
    return Lanes(_mm_max_ps(__m128(v), __m128(low)));
#else
    return v > low ? v : low;
#endif
}

// `v < high ? v : high` in each lane (`high` for NaN), as one instruction where there is one.
inline Lanes AtMost(Lanes v, Lanes high) {
#if defined(__SSE2__)
    return Lanes(_mm_min_ps(__m128(v), __m128(high)));
#else
    return v < high ? v : high;
#endif
}

// The cells of a box's edges, each as CellOf gives it, lanes at once: first and last column, first and last row.
inline LaneBits CellLanesOf(const Bounds2& b, float inverseCell) {
    const Lanes t = Lanes{b.minX, b.maxX, b.minZ, b.maxZ} * inverseCell;
    const LaneBits truncated = __builtin_convertvector(t, LaneBits);
    // -1 in the lanes where truncation went up. Below the integer range truncation gives INT32_MIN, which never
    // went up from the range's lowest value, so that is what it is compared with there (and NaN, which meets none).
    constexpr Lanes kLowest{-0x1p31f, -0x1p31f, -0x1p31f, -0x1p31f};
    const LaneBits down = __builtin_convertvector(truncated, Lanes) > AtLeast(t, kLowest);
    return truncated + down;
}
// Row by row, the index of the cell whose column and row (from a grid's origin) are in lanes 0 and 2 of `offset`,
// modulo 2^32: one unsigned lane product where there is one.
inline uint32_t CellIndexOf(LaneBits offset, uint32_t width) {
#if defined(__SSE2__)
    const __m128i products = _mm_mul_epu32(__m128i(offset), _mm_set_epi32(0, static_cast<int>(width), 0, 1));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_add_epi32(products, _mm_shuffle_epi32(products, 2))));
#else
    return static_cast<uint32_t>(offset[2]) * width + static_cast<uint32_t>(offset[0]);
#endif
}
struct CellRange {
    int32_t firstX, lastX, firstZ, lastZ;
};
// The cells held in lanes as CellLanesOf gives them.
inline CellRange RangeOf(LaneBits cells) { return {cells[0], cells[1], cells[2], cells[3]}; }
inline CellRange CellsOf(const Bounds2& b, float inverseCell) { return RangeOf(CellLanesOf(b, inverseCell)); }

// A dense grid over the bounds of a set of slots: per cell, the slots that touch it with their edges as pair tests
// read them, layer and first cell (so a cell's pairs are tested from contiguous memory), filled by counting sort:
// a cell's entries come by band, then by layer, and within a layer in the order the slots are given. Band 1
// holds the slots parked above a given height when no slot of band 0 reaches up to it, so that no pair of the
// two bands can meet.
class CellGrid {
public:
    struct Entry {
        int32_t slot;
        int32_t firstX, firstZ;
        TestEdges edges;
        uint8_t layer;
        uint8_t band;
    };
    // `bounds` and `layers` (below LayerMask::kCount) are indexed by slot; `inverseCell` is the inverse of the
    // cell edge; band 1 is for the slots whose bounds start above `parkedAbove`.
    void Build(const std::vector<int32_t>& slots, const std::vector<Bounds2>& bounds, const std::vector<uint8_t>& layers,
               float inverseCell, float parkedAbove = INFINITY);
    void Clear() { *this = {}; }

    bool empty() const { return entries_.empty(); }
    // A bit for each layer of the entries.
    uint32_t layers() const { return layers_; }
    // The entries of the cell at absolute coordinates (x, z); empty outside the grid.
    const Entry* begin(int32_t x, int32_t z) const { return Cell(x, z, 0); }
    const Entry* end(int32_t x, int32_t z) const { return Cell(x, z, 1); }
    // Cells by index, row by row from the origin.
    size_t cellCount() const { return start_.empty() ? 0 : start_.size() - 1; }
    const Entry* CellBegin(size_t c) const { return entries_.data() + start_[c]; }
    const Entry* CellEnd(size_t c) const { return entries_.data() + start_[c + 1]; }
    size_t CellSize(size_t c) const { return start_[c + 1] - start_[c]; }
    int32_t originX() const { return originX_; }
    int32_t originZ() const { return originZ_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

private:
    const Entry* Cell(int32_t x, int32_t z, int offset) const {
        x -= originX_, z -= originZ_;
        if (x < 0 || z < 0 || x >= width_ || z >= height_) return nullptr;
        return entries_.data() + start_[static_cast<size_t>(z * width_ + x + offset)];
    }

    // A slot's cells, layer and band, in the order given: half an entry, as its entries read their bounds again
    // from the slots' bounds, which are still in the cache.
    struct Item {
        CellRange cells;
        int32_t slot;
        uint8_t layer, band;
    };

    int32_t originX_ = 0, originZ_ = 0, width_ = 0, height_ = 0;
    uint32_t layers_ = 0;
    std::vector<Item> items_;
    std::vector<uint32_t> start_, cursor_, keyStart_;
    std::vector<Entry> entries_;
};

} // namespace Engine
