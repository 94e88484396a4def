#pragma once

#include <optional>
#include <string>

#include "sdk/core/http/IHttpClient.h"
#include "sdk/core/rest/HttpObject.h"

namespace Plovy::Http {

// The request sent over the manager's main-thread HTTP client, with its resends. A failed attempt is sent
// again (at most 4 times) unless the request timed out, resending is switched off, or the attempt may have
// reached the server and the method is not idempotent: a POST or PATCH is resent only when it never left, and
// the HTTP client may not repeat it on its own either (nor a request whose resends are switched off).
// Success is an HTTP 200 or 304 whose body is an envelope with a "code", whatever that code is. An answer
// longer than maxAnswerBytes fails with code 4 and is not resent.
class HttpTransportBase : public HttpObject {
public:
    static constexpr int32_t kMaxResends = 4;
    static constexpr int kConnectTimeoutSeconds = 60;

    std::optional<std::string> GetResponseHeader(const std::string& key) const override;
    int32_t tryCount() const { return tryCount_; }

protected:
    using HttpObject::HttpObject;

    void WaitSendUpdate() override;
    void DisposeNoGcCode() override;

private:
    void SendAttempt();
    void OnAttemptFinished(HttpClientResponse&& response);
    bool MayResend(const HttpClientResponse& response) const;
    void OnComplete();
    void FailWithResponse(const std::string& text, int32_t number);
    // The body as text (through the decrypting hook when the request uses it); moved out of the response
    // once and kept.
    const std::optional<std::string>& ResponseText();

    std::optional<IHttpClient::RequestId> httpRequest_;
    std::optional<HttpClientResponse> httpResponse_;
    int32_t tryCount_ = 0;
};

} // namespace Plovy::Http
