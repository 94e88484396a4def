/*
 * Hands out the installed fight, which it does not own, or a weaponless default when none is
 * installed.
 */
#include "battle/progression/RogueFight.h"

namespace Kestrune {

namespace {

IRogueFight defaultFight;
IRogueFight* installed = nullptr;

} // namespace

IRogueFight& IRogueFight::Current() { return installed != nullptr ? *installed : defaultFight; }

void IRogueFight::Install(IRogueFight* fight) { installed = fight; }

} // namespace Kestrune
