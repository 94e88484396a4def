#pragma once

#include <map>
#include <memory>
#include <vector>

#include <curl/curl.h>

#include "sdk/core/http/IHttpClient.h"

namespace Plovy::Http {

class CurlTransfer;

// The main-thread client: every request on one multi handle, so connections are kept alive and reused.
// Send starts the transfer; Poll advances all of them and runs the completions of those that ended.
class CurlMultiClient final : public IHttpClient {
public:
    CurlMultiClient();
    // Ends every transfer without running its completion.
    ~CurlMultiClient() override;
    CurlMultiClient(const CurlMultiClient&) = delete;
    CurlMultiClient& operator=(const CurlMultiClient&) = delete;

    RequestId Send(HttpClientRequest request, Completion completion) override;
    void Abort(RequestId id) override;
    void Poll() override;
    size_t ActiveCount() const override { return transfers_.size(); }

    // Blocks until a socket is ready or `timeoutMs` passed (tools and benchmarks that have no frame loop).
    void Wait(int timeoutMs);

private:
    struct Active {
        std::unique_ptr<CurlTransfer> transfer;
        Completion completion;
    };
    struct Ended {
        Completion completion;
        HttpClientResponse response;
    };

    // Whether a socket is ready or a timer of the transfer library is due.
    bool HasWork();
    void Detach(Active& active);
    void CollectFinished();

    CURLM* multi_ = nullptr;
    RequestId nextId_ = 1;
    std::map<RequestId, Active> transfers_;
    std::vector<Ended> ended_;  // completions owed at the next poll
};

} // namespace Plovy::Http
