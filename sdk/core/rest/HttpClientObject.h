#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "sdk/core/http/BlockingHttpClient.h"
#include "sdk/core/rest/HttpObject.h"

namespace Plovy::Http {

// The second transport: a request sent on a worker thread over one blocking client shared for the whole
// run (gzip and deflate answers decompressed, no cookies, connections kept alive), with the response cache
// for GETs. It fits the same manager, map and poll as the main transport; the poll that sees the worker's
// end completes it. Up to 3 attempts, 200 ms apart, when resending is on and the attempt is safe to repeat;
// an answer longer than maxAnswerBytes fails with code 4 and is not asked for again.
class HttpClientObject : public HttpObject {
public:
    static constexpr int kAttempts = 3;
    static constexpr int kRetryPauseMs = 200;
    static constexpr int kClientTimeoutSeconds = 60;

    ~HttpClientObject() override;

    std::optional<std::string> GetResponseHeader(const std::string& key) const override;
    // Cancels every send of the shared client that is running now.
    static void ClearHttpRequest();

protected:
    HttpClientObject(std::string url, RequestBody body, HTTPMethodType method, int32_t timeout, bool useCrypto);

    void WaitSendUpdate() override;
    void UpdateSending() override;
    void UpdateFinish() override;
    void DisposeNoGcCode() override;

private:
    struct Outcome {
        int32_t statusCode = 4;
        int32_t requestCode = 4;
        int32_t exceptionStatus = 0;
        std::optional<std::string> body;
        HttpHeaders headers;
        std::string failure;
    };
    // What the worker reads and writes; it never touches the request object itself.
    struct Send {
        std::string tag;
        HTTPMethodType method;
        std::string url;
        HttpHeaderMap headers;
        std::string reqJson;
        bool useCrypto = false;
        bool retry = true;
        int64_t maxAnswerBytes = 0;
        Outcome outcome;
        std::atomic<bool> done{false};
    };

    static void Run(Send& send);
    // `again` stays true when a failed attempt may be repeated: an oversized answer may not.
    static bool Attempt(Send& send, bool& mayHaveArrived, bool& again);
    static BlockingHttpClient& SharedClient();

    std::shared_ptr<Send> send_;
    std::thread worker_;
    HttpHeaders responseHeaders_;
};

} // namespace Plovy::Http
