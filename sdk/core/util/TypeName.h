#pragma once

#include <string>
#include <typeinfo>

namespace Plovy {

// The readable name of a type ("Plovy::PlovyLog").
std::string DemangledName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

} // namespace Plovy
