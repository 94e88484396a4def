#pragma once

#include <string>
#include <string_view>

namespace Engine::UI {

// Checks that `bytes` hold a TrueType or OpenType font whose tables lie inside the file and that has the
// tables text drawing needs. Empty when it does, else the reason.
std::string FontFileError(std::string_view bytes);

} // namespace Engine::UI
