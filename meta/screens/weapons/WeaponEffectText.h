#pragma once

#include <string>
#include <vector>

namespace Kestrune {

// The sentence of a weapon talent's effect: the Language format of `paramsData[1]` (an effect-tips entry split
// at '|': icon, text id, level) filled from the buff `buffId`. Property buffs (type 1) name their property and
// value; switch buffs (type 3) name their property + 100 and value, or, started with the battle, the first
// four names and values of their switch triggers. Other buffs have no sentence.
std::string ShowUpgradeItem(int buffId, const std::vector<std::string>& paramsData);

// "icon|textId|level" split at '|'.
std::vector<std::string> SplitEffectTip(const std::string& entry);

} // namespace Kestrune
