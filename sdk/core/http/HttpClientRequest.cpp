#include "sdk/core/http/HttpClientRequest.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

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

void CheckHeader(const HttpHeader& header) {
    static constexpr std::string_view kTokenMarks = "!#$%&'*+-.^_`|~";
    const bool nameValid = !header.name.empty() && std::all_of(header.name.begin(), header.name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || kTokenMarks.find(c) != std::string_view::npos;
    });
    if (!nameValid) throw std::invalid_argument("the header name \"" + header.name + "\" is not a plain token");
    // A line break would end the header and start another one that the caller never set.
    if (header.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw std::invalid_argument("the value of the header \"" + header.name + "\" holds a line break or NUL");
    }
}

} // namespace Plovy::Http
