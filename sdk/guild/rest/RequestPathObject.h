#pragma once

#include <string>

#include "sdk/core/rest/RequestPathObjectBase.h"

namespace Plovy::Guild {

// A guild URL: the server URL as it is now, "/", the path and the query.
class RequestPathObject final : public Http::RequestPathObjectBase {
public:
    explicit RequestPathObject(std::string path);
};

} // namespace Plovy::Guild
