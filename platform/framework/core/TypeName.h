#pragma once

#include <string>
#include <typeindex>

namespace Framework {

// Readable name of a type for log lines and messages ("Kestrune::ProMenu").
std::string TypeName(std::type_index type);

} // namespace Framework
