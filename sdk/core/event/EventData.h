#pragma once

#include <any>
#include <string>

namespace Plovy {

// One send on the bus: a key and a dynamically typed value (absent, a text, or an object such as an
// account or a token provider).
struct EventData {
    std::string Key;
    std::any Data;
};

// The text carried by a send, or null when the data is absent or not a text.
inline const std::string* EventText(const std::any& data) {
    return std::any_cast<std::string>(&data);
}

} // namespace Plovy
