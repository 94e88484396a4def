#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

#include <curl/curl.h>

#include "sdk/core/http/CurlTransfer.h"
#include "sdk/core/http/HttpClientRequest.h"
#include "sdk/core/http/HttpClientResponse.h"

namespace Plovy::Http {

// Ends a running blocking transfer from another thread at once (a blocked read included).
class HttpCancelToken {
public:
    void Cancel();
    bool IsCancelled() const { return cancelled_.load(); }
    // Back to not cancelled, for a new transfer.
    void Reset() { cancelled_.store(false); }

private:
    friend class BlockingHttpClient;
    void Attach(CURLM* multi);
    void Detach();

    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    CURLM* multi_ = nullptr;
};

// The client of worker threads: Perform blocks its caller until the transfer ends. Transfers of one
// client share their connection cache, so keep-alive connections are reused across threads.
class BlockingHttpClient {
public:
    BlockingHttpClient();
    ~BlockingHttpClient();
    BlockingHttpClient(const BlockingHttpClient&) = delete;
    BlockingHttpClient& operator=(const BlockingHttpClient&) = delete;

    // With a sink the body goes to it instead of the response. A cancelled token ends the transfer as aborted.
    HttpClientResponse Perform(const HttpClientRequest& request, HttpCancelToken& cancel,
                               CurlTransfer::BodySink sink = {});
    HttpClientResponse Perform(const HttpClientRequest& request);
    // Cancels every transfer running now.
    void CancelAll();

private:
    struct Share;
    std::unique_ptr<Share> share_;
    std::mutex runningMutex_;
    std::set<HttpCancelToken*> running_;
};

} // namespace Plovy::Http
