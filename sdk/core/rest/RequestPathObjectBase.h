#pragma once

#include <string>
#include <vector>

#include "sdk/core/rest/UrlQuery.h"

namespace Plovy::Http {

// Builds a request URL from a server part, a path and query values. Services derive their own builder that
// only fills in their server address. The path is not escaped; services escape ids they put into it.
class RequestPathObjectBase {
public:
    // `server` without a trailing "/", `path` without a leading one.
    RequestPathObjectBase(std::string server, std::string path)
        : urlPath(std::move(path)), serverUrl(std::move(server)) {}
    virtual ~RequestPathObjectBase() = default;

    virtual std::string GetRequestUrl() const;
    // A single-valued query pair; empty keys or values are left out.
    virtual void AddKeyword(const std::string& key, const std::string& value);
    // A query item that may repeat its key.
    virtual void AddListKeyword(const std::string& key, const std::string& value);
    // One pair whose value joins the non-empty elements with `separator`.
    virtual void AddArray(const std::string& key, const std::vector<std::string>& values, const std::string& separator);

    std::string urlPath;
    QueryPairs requestKey;
    std::string serverUrl;
    std::vector<std::string> listKeyword;
};

} // namespace Plovy::Http
