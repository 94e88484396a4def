#include "sdk/core/http/UrlForLog.h"

namespace Plovy::Http {

std::string UrlForLog(std::string_view url) {
    url = url.substr(0, url.find('#'));
    size_t queryStart = url.find('?');
    std::string_view beforeQuery = url.substr(0, queryStart);

    std::string result;
    size_t schemeEnd = beforeQuery.find("://");
    size_t authorityStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    size_t authorityEnd = beforeQuery.find('/', authorityStart);
    std::string_view authority = beforeQuery.substr(authorityStart, authorityEnd - authorityStart);
    size_t at = authority.rfind('@');
    result.append(beforeQuery.substr(0, authorityStart));
    result.append(at == std::string_view::npos ? authority : authority.substr(at + 1));
    if (authorityEnd != std::string_view::npos) result.append(beforeQuery.substr(authorityEnd));
    if (queryStart == std::string_view::npos) return result;

    result.push_back('?');
    std::string_view query = url.substr(queryStart + 1);
    bool first = true;
    while (true) {
        size_t amp = query.find('&');
        std::string_view item = query.substr(0, amp);
        if (!first) result.push_back('&');
        first = false;
        result.append(item.substr(0, item.find('=')));
        if (item.find('=') != std::string_view::npos) result.append("=*");
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return result;
}

} // namespace Plovy::Http
