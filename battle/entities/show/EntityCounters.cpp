#include "battle/entities/show/EntityCounters.h"

namespace Kestrune::EntityCounters {

namespace {

struct Table {
    std::map<std::string, Counts> counts;
    // Shows and hides come in runs of one group: the last group's counts are kept at hand.
    std::string lastGroup;
    Counts* last = nullptr;
};

Table& Counters() {
    static Table table;
    return table;
}

Counts& Of(const std::string& group) {
    Table& table = Counters();
    if (!table.last || group != table.lastGroup) {
        table.last = &table.counts[group];
        table.lastGroup = group;
    }
    return *table.last;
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
