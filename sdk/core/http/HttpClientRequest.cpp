#include "sdk/core/http/HttpClientRequest.h"

#include <algorithm>
#include <cctype>

namespace Plovy::Http {

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
    auto sameName = [name](const HttpHeader& header) {
        return std::equal(header.name.begin(), header.name.end(), name.begin(), name.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    auto found = std::find_if(headers.begin(), headers.end(), sameName);
    if (found == headers.end()) return std::nullopt;
    return found->value;
}

} // namespace Plovy::Http
