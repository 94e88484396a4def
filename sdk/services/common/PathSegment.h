#pragma once

#include <string>
#include <string_view>

namespace Plovy::Services {

// A text made safe as one URL path segment: letters, digits and "-._~" stay, every other byte becomes "%XX".
std::string EscapePathSegment(std::string_view text);

} // namespace Plovy::Services
