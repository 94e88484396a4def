#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/DataConvert.h"

namespace Plovy::MetaGame {

// The sync's callback: code (0 is success), the data or none, the message (empty for none).
template <typename T>
using MetaGameEvent = std::function<void(int32_t code, const std::optional<T>& data, const std::string& message)>;

using MetaGameMap = JsonDictionary;
using MetaGameMapList = std::vector<JsonDictionary>;

// The settings of the sync: the server base of every request path.
struct MetaGameSetting {
    std::string url;
};

} // namespace Plovy::MetaGame
