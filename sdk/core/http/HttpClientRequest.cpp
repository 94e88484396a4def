#include "sdk/core/http/HttpClientRequest.h"

#include <algorithm>
#include <cctype>

namespace Plovy::Http {

bool SameHeaderName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    auto found = std::find_if(headers.begin(), headers.end(),
                              [name](const HttpHeader& header) { return SameHeaderName(header.name, name); });
    if (found == headers.end()) return std::nullopt;
    return found->value;
}

} // namespace Plovy::Http
