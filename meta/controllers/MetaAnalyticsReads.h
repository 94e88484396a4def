#pragma once

#include <vector>

#include "data/save/records/PlayerItemData.h"
#include "sdk/services/analytics/IVyxGameState.h"

namespace Kestrune {

// Item stacks as the analytics events take them.
std::vector<Plovy::Analytics::ItemData> AnalyticsItems(const std::vector<ItemData>& items);

// Lets the analytics read the weapons, the seven-day score and the play time of the running controllers.
void InstallMetaAnalyticsReads();

} // namespace Kestrune
