#include "sdk/core/rest/RequestPathObjectBase.h"

namespace Plovy::Http {

std::string RequestPathObjectBase::GetRequestUrl() const {
    return AppendQuery(serverUrl + "/" + urlPath, requestKey, listKeyword);
}

void RequestPathObjectBase::AddKeyword(const std::string& key, const std::string& value) {
    SetQueryPair(requestKey, key, value);
}

void RequestPathObjectBase::AddListKeyword(const std::string& key, const std::string& value) {
    AppendQueryItem(listKeyword, key, value);
}

void RequestPathObjectBase::AddArray(const std::string& key, const std::vector<std::string>& values,
                                     const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].empty()) continue;
        if (i > 0) joined += separator;  // a leading empty element leaves the separator in front
        joined += values[i];
    }
    AddKeyword(key, joined);
}

} // namespace Plovy::Http
