#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/core/rest/BaseResponse.h"
#include "sdk/core/rest/HttpManager.h"
#include "sdk/core/rest/RequestPathObjectBase.h"
#include "sdk/services/metagame/MetaGameEvent.h"

namespace Plovy::MetaGame {

// Every reply of the meta-game server: {code, message, data}.
using MetaGameEnvelope = Http::BaseResponse<Json>;
using MetaGameResponseEvent = Http::HttpResponseEvent<MetaGameEnvelope>;
// Given a continuation, later calls it with (code, token, error text).
using MetaGameTokenProvider = std::function<void(MetaGameEvent<std::string>)>;

// The sync's REST manager: each request fetches the access token first and carries it as a bearer header.
class MetaGameHttpManager final : public Http::HttpManager<MetaGameHttpManager> {
public:
    static constexpr std::string_view ModuleVersion = "1.0.0";

    MetaGameTokenProvider tokenDelgate;

    void GetAccessToken(MetaGameEvent<std::string> callback);
    // Returns the request at once; it is sent when the token has arrived, or fails with "token error.".
    // `resend` off keeps the transport from sending it again after a failed attempt.
    std::shared_ptr<Http::HttpObject> StartRequest_Token(const std::string& url, Http::HTTPMethodType method,
                                                         const Json* body, MetaGameResponseEvent callback,
                                                         int32_t timeout = 60, bool isPamarsVaild = false,
                                                         bool resend = true);

private:
    friend class PlovyMonoManager<MetaGameHttpManager>;
    MetaGameHttpManager();
};

// A URL of the meta-game server: the configured base and a path.
class MetaRequestPath final : public Http::RequestPathObjectBase {
public:
    explicit MetaRequestPath(std::string path);
};

} // namespace Plovy::MetaGame
