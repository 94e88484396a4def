#pragma once

#include <string>
#include <string_view>

namespace Plovy::Http {

// URL escaping of the UTF-8 bytes of a text: a space becomes "+"; bytes outside printable ASCII and the
// characters @&;:<>=?"'/\!#%+$,{}|^[]` become "%" and two lower-case hex digits; all others stay.
std::string EscapeUrlText(std::string_view text);
// The reverse: "+" is a space and "%" with two hex digits a byte; a broken "%" sequence stays as it is.
std::string UnEscapeUrlText(std::string_view text);

} // namespace Plovy::Http
