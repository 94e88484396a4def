/*
 * Replaces each member with its game parameter, passing the member's initial value as the
 * fallback, so the header's initialisers must stay meaningful defaults.
 */
#include "battle/flow/chapter/ViewConfig.h"

#include "battle/flow/fight/FightRows.h"

namespace Kestrune {

ViewConfig::ViewConfig() {
    dieFarHeight = FightRows::GameParamFloat(6004, dieFarHeight);
    dieFarWidth = FightRows::GameParamFloat(6005, dieFarWidth);
    dieExitTime = FightRows::GameParamFloat(6001, dieExitTime);
    sceneFreshInnerDis = FightRows::GameParamFloat(6002, sceneFreshInnerDis);
    sceneFreshOutterDis = FightRows::GameParamFloat(6003, sceneFreshOutterDis);
}

} // namespace Kestrune
