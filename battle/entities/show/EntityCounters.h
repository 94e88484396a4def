#pragma once

#include <map>
#include <string>

namespace Kestrune {

// Shows and hides of battle entities per entity group over the run (the run summary reports them).
namespace EntityCounters {

struct Counts {
    int shown = 0;
    int hidden = 0;
};

void CountShown(const std::string& group);
void CountHidden(const std::string& group);
const std::map<std::string, Counts>& All();
void Reset();

} // namespace EntityCounters

} // namespace Kestrune
