#pragma once

#include "app/pools/ISingleton.h"

namespace Kestrune {

// Distances that decide when an off-screen role is dropped and where scene items refresh, read once from the
// game parameters 6001 to 6005.
class ViewConfig final : public ISingleton<ViewConfig> {
public:
    ViewConfig();

    float dieFarHeight = 18.0f;
    float dieFarWidth = 9.0f;
    float dieExitTime = 3.0f;
    float sceneFreshInnerDis = 0.0f;
    float sceneFreshOutterDis = 0.0f;
};

} // namespace Kestrune
