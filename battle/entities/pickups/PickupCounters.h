#pragma once

#include <map>

namespace Kestrune {

// Pickups of the running battle, for the summary: gems collected, the experience they carried, and the
// pickups granted by item type.
struct PickupCounters {
    long long gems = 0;
    long long experience = 0;
    std::map<int, long long> itemsByType;

    static PickupCounters& Get() {
        static PickupCounters counters;
        return counters;
    }
    static void Reset() { Get() = PickupCounters(); }
};

} // namespace Kestrune
