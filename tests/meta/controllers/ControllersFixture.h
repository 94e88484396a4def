#pragma once

#include <memory>

#include "meta/controllers/MetaContext.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune::Testing {

// The meta fixture with a badge registry and the context the controllers are made with; features pass their
// conditions while `featuresOpen` is set.
class ControllersFixture : public MetaFixture {
protected:
    MetaContext Context() {
        return MetaContext{tables, events, *saves, *bag, *redDots, [this](ModuleName) { return featuresOpen; }};
    }
    // A new badge registry, as a new start of the program has.
    void NewRedDots() { redDots = std::make_unique<RedDotManger>(); }
    PlayerItemData& items() { return *saves->GetData<PlayerItemData>(); }

    std::unique_ptr<RedDotManger> redDots = std::make_unique<RedDotManger>();
    bool featuresOpen = true;
};

} // namespace Kestrune::Testing
