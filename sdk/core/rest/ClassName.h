#pragma once

#include <string>

#include "sdk/core/util/TypeName.h"

namespace Plovy::Http {

// A type's name without namespaces, template arguments included: "BaseResponse<Payload>".
std::string ShortClassName(const std::string& qualified);

template <typename T>
std::string ShortClassName() {
    return ShortClassName(TypeName<T>());
}

} // namespace Plovy::Http
