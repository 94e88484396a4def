#include "sdk/core/rest/UrlQuery.h"

#include <algorithm>

#include "sdk/core/rest/UrlEscaping.h"

namespace Plovy::Http {

void SetQueryPair(QueryPairs& pairs, const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) return;
    auto found = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == key; });
    if (found != pairs.end()) {
        found->second = value;
    } else {
        pairs.emplace_back(key, value);
    }
}

void AppendQueryItem(std::vector<std::string>& items, const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) return;
    items.push_back(key + "=" + EscapeUrlText(value));
}

std::string AppendQuery(std::string base, const QueryPairs& pairs, const std::vector<std::string>& items) {
    if (pairs.empty() && items.empty()) return base;
    base.push_back('?');
    bool first = true;
    auto separate = [&] {
        if (!first) base.push_back('&');
        first = false;
    };
    for (const auto& [key, value] : pairs) {
        separate();
        base += key + "=" + EscapeUrlText(value);
    }
    for (const std::string& item : items) {
        separate();
        base += item;
    }
    return base;
}

} // namespace Plovy::Http
