#pragma once

namespace Kestrune::AimTools {

// Whether skill group `self` is named by `group`: a code above 10 names two groups by its tens and its units
// (23 names 2 and 3); a smaller code names one group.
inline bool EqualSkillGroup(int self, int group) {
    if (group > 10) return self == group / 10 || self == group % 10;
    return self == group;
}

} // namespace Kestrune::AimTools
