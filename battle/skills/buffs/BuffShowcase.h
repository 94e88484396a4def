#pragma once

namespace Kestrune {

class RoleStates;

// Until skills, cards and waves grant buffs, the stand-in fight gives the hero and each enemy a set of
// buff rows and control states when they are shown, so that every item kind runs.
namespace BuffShowcase {

void GrantOpeningBuffs(RoleStates& list);

} // namespace BuffShowcase

} // namespace Kestrune
