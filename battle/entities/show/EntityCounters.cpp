#include "battle/entities/show/EntityCounters.h"

namespace Kestrune::EntityCounters {

namespace {

struct Table {
    std::map<std::string, Counts> counts;
    // Shows and hides come in runs of one group: the last group's counts are kept at hand.
    std::string lastGroup;
    Counts* last = nullptr;
};

[[gnu::always_inline]] inline Table& Counters() {
    static Table table;
    return table;
}

[[gnu::noinline]] Counts& Remember(Table& table, const std::string& group) {
    table.last = &table.counts[group];
    table.lastGroup = group;
    return *table.last;
}

// The run's group is met inline; only a change of group searches the map.
inline Counts& Of(const std::string& group) {
    Table& table = Counters();
    if (table.last && group == table.lastGroup) [[likely]]
        return *table.last;
    return Remember(table, group);
}

} // namespace

void CountShown(const std::string& group) { ++Of(group).shown; }
void CountHidden(const std::string& group) { ++Of(group).hidden; }
const std::map<std::string, Counts>& All() { return Counters().counts; }
void Reset() {
    Counters().counts.clear();
    Counters().last = nullptr;
}

} // namespace Kestrune::EntityCounters
