#include "sdk/core/rest/PathObject.h"

#include "sdk/core/rest/UrlEscaping.h"

namespace Plovy::Http {

std::string PathObject::EscapeURL(const std::string& text) { return EscapeUrlText(text); }

std::string PathObject::UnEscapeURL(const std::string& text) { return UnEscapeUrlText(text); }

} // namespace Plovy::Http
