#pragma once

#include <string>
#include <vector>

#include "sdk/core/rest/UrlQuery.h"

namespace Plovy::Http {

// The URL builder for a path that already holds the server.
class PathObject {
public:
    explicit PathObject(std::string path) : urlPath(std::move(path)) {}

    std::string GetRequestUrl() const { return AppendQuery(urlPath, requestKey, listKeyword); }
    void AddKeyword(const std::string& key, const std::string& value) { SetQueryPair(requestKey, key, value); }
    void AddListKeyword(const std::string& key, const std::string& value) { AppendQueryItem(listKeyword, key, value); }

    static std::string EscapeURL(const std::string& text);
    static std::string UnEscapeURL(const std::string& text);

    std::string urlPath;
    QueryPairs requestKey;
    std::vector<std::string> listKeyword;
};

} // namespace Plovy::Http
