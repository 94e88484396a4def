#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <curl/curl.h>

#include "sdk/core/http/IHttpClient.h"

namespace Plovy::Http {

class CurlTransfer;

// The main-thread client: every request on one multi handle, so connections are kept alive and reused.
// Send starts the transfer; Poll advances those whose sockets are ready (or whose timer is due) and runs the
// completions of those that ended. The library is driven socket by socket, so a poll costs what the ready
// sockets need, not what every transfer in flight would.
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

    // Blocks until a socket is ready, the library's timer is due or `timeoutMs` passed (tools and benchmarks
    // that have no frame loop).
    void Wait(int timeoutMs);

private:
    using Clock = std::chrono::steady_clock;

    struct Active {
        std::unique_ptr<CurlTransfer> transfer;
        Completion completion;
    };
    struct Ended {
        Completion completion;
        HttpClientResponse response;
    };

    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* self);
    // Hands the ready sockets and a due timer to the library, then collects the transfers that ended.
    void Drive();
    // Milliseconds until the library's timer is due (0 when due, -1 when none).
    int TimerWaitMs() const;
    void Detach(Active& active);
    void CollectFinished();

    CURLM* multi_ = nullptr;
    int epoll_ = -1;
    std::optional<Clock::time_point> timerDue_;
    RequestId nextId_ = 1;
    std::map<RequestId, Active> transfers_;
    std::vector<Ended> ended_;  // completions owed at the next poll
};

} // namespace Plovy::Http
