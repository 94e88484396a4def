#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/core/json/JsonRecord.h"

namespace Plovy::MetaGame::Action {

// One numbered thing the player did in the meta-game, as the server receives it.
class IAction {
public:
    virtual ~IAction() = default;
    virtual const std::string& actionName() const = 0;
    // Unix time in seconds on the server-corrected clock.
    virtual int64_t timestamp() const = 0;
    // Unique per user; 0 for an action that was never numbered.
    virtual int64_t transId() const = 0;
    // The data as the server will receive it; null for none.
    virtual const Json& actionData() const = 0;
    // The JSON text of the version map the action was made under.
    virtual const std::string& GetVersion() const = 0;
};

using ActionPtr = std::shared_ptr<IAction>;

// The action's JSON form on the wire: its public members only, "actionData" left out when none.
Json ActionToJson(const IAction& action);

} // namespace Plovy::MetaGame::Action
