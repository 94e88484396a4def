#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// Frees entry `hole` of an open-addressing table with linear probing over a power-of-two size. The later entries
// of its run that the hole would cut off from their home entry move back into it. `isFree(entry)` tells a free entry,
// `home(entry)` the index an entry hashes to; a freed entry is value-initialised.
template <typename Entry, typename IsFree, typename HomeOf>
void FreeProbeEntry(std::vector<Entry>& entries, size_t hole, IsFree isFree, HomeOf home) {
    const size_t mask = entries.size() - 1;
    for (size_t i = (hole + 1) & mask; !isFree(entries[i]); i = (i + 1) & mask) {
        const size_t from = home(entries[i]);
        const bool reachable = hole <= i ? from > hole && from <= i : from > hole || from <= i;
        if (reachable) continue;
        entries[hole] = entries[i];
        hole = i;
    }
    entries[hole] = {};
}

} // namespace Engine
