#include "sdk/core/rest/ClassName.h"

#include <cctype>

namespace Plovy::Http {

std::string ShortClassName(const std::string& name) {
    // Scopes without a name read as no scope at all.
    std::string qualified = name;
    const std::string anonymous = "(anonymous namespace)::";
    for (size_t at; (at = qualified.find(anonymous)) != std::string::npos;) qualified.erase(at, anonymous.size());
    std::string result;
    size_t identifierStart = 0;  // in result
    for (size_t i = 0; i < qualified.size(); ++i) {
        char c = qualified[i];
        if (c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            result.erase(identifierStart);  // drop the scope just read
            ++i;
            continue;
        }
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) identifierStart = result.size() + 1;
        result.push_back(c);
    }
    return result;
}

} // namespace Plovy::Http
