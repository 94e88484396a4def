#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/GuildTypes.h"

namespace Plovy::Guild {

class GuildModuleBase;

// The answer of an operation called by name: its code, message and data as JSON text.
using OperationReport = std::function<void(int32_t code, const std::string& message, const std::string& json)>;
using OperationArguments = std::vector<std::optional<Json>>;

// One module operation that a console may call by its name, with its parameter names in order. An argument
// that is none gets the parameter's empty value; one of the wrong type throws.
struct GuildOperation {
    std::string name;
    std::vector<std::string> parameters;
    std::function<void(GuildModuleBase& module, const OperationArguments& arguments, OperationReport report)> invoke;

    // "Name(count)", as a console lists it.
    std::string Label() const { return name + "(" + std::to_string(parameters.size()) + ")"; }
};

// The operations that may be called by name: an explicit list per module type, nothing else.
class GuildOperations {
public:
    static const std::vector<GuildOperation>& Of(GuildModuleType type);
    // None when the module type has no allowed operation of that name.
    static const GuildOperation* Find(GuildModuleType type, std::string_view name);
};

} // namespace Plovy::Guild
