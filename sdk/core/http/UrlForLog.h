#pragma once

#include <string>
#include <string_view>

namespace Plovy::Http {

// A URL fit for a log line: user name and password dropped, every query value replaced by "*",
// the fragment dropped. "https://h/p?token=abc&id=7" gives "https://h/p?token=*&id=*".
std::string UrlForLog(std::string_view url);

} // namespace Plovy::Http
