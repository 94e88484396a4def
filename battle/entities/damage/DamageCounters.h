#pragma once

namespace Kestrune {

// Damage of the running battle, for the summary.
struct DamageCounters {
    double dealt = 0.0;
    double taken = 0.0;
    int crits = 0;
    int blocks = 0;

    static DamageCounters& Get() {
        static DamageCounters counters;
        return counters;
    }
    static void Reset() { Get() = DamageCounters(); }
};

} // namespace Kestrune
