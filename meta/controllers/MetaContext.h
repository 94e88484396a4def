#pragma once

#include <functional>

#include "common/types/ModuleName.h"

namespace Framework {
class DataTableComponent;
class EventComponent;
} // namespace Framework

namespace Kestrune {

class InventoryDataModule;
class RedDotManger;
class SaveDataComponent;

// What the meta-game controllers work with: the tables, the events, the live save records, the bag, the badge
// registry and the feature conditions.
struct MetaContext {
    const Framework::DataTableComponent& tables;
    Framework::EventComponent& events;
    SaveDataComponent& saves;
    InventoryDataModule& bag;
    RedDotManger& redDots;
    // Whether a feature's unlock conditions pass now; an open gate when not given.
    std::function<bool(ModuleName)> featureConditionsMet;

    bool FeatureConditionsMet(ModuleName module) const {
        return featureConditionsMet ? featureConditionsMet(module) : true;
    }
};

} // namespace Kestrune
