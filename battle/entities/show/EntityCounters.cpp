#include "battle/entities/show/EntityCounters.h"

namespace Kestrune::EntityCounters {

namespace {
std::map<std::string, Counts>& Table() {
    static std::map<std::string, Counts> counts;
    return counts;
}
} // namespace

void CountShown(const std::string& group) { ++Table()[group].shown; }
void CountHidden(const std::string& group) { ++Table()[group].hidden; }
const std::map<std::string, Counts>& All() { return Table(); }
void Reset() { Table().clear(); }

} // namespace Kestrune::EntityCounters
