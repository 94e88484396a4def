#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <curl/curl.h>

#include "sdk/core/http/HttpClientRequest.h"
#include "sdk/core/http/HttpClientResponse.h"

namespace Plovy::Http {

// One easy handle configured from a request, collecting the response. Shared by both clients.
// TLS: peer and host verified, TLS 1.2 at least; only http and https URLs.
class CurlTransfer {
public:
    // Receives body bytes instead of collecting them; the head (status, headers, declared length) is
    // filled in by then. Returning false stops the transfer, which then ends as aborted.
    using BodySink = std::function<bool(const HttpClientResponse& head, std::string_view chunk)>;

    // Throws std::invalid_argument for a header that CheckHeader refuses.
    explicit CurlTransfer(const HttpClientRequest& request, BodySink sink = {});
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return easy_; }
    // The final response head has arrived.
    bool HeadReceived() const { return headDone_; }
    // Builds the outcome once the transfer ended with `code`.
    HttpClientResponse Finish(CURLcode code);
    // Outcome of a transfer stopped by its owner.
    HttpClientResponse FinishAborted(std::string_view reason);

    // Once per process, before any handle exists (thread-safe).
    static void GlobalInit();

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnRead(char* buffer, size_t size, size_t count, void* self);
    static int OnSeek(void* self, curl_off_t offset, int origin);
    void Configure(const HttpClientRequest& request);
    void TakeHeader(std::string_view line);
    void FillTransferInfo();

    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    std::string body_;  // of a request that must not be sent twice
    size_t bodyRead_ = 0;
    // Stores or hands on one chunk; false stops the transfer.
    bool TakeBody(std::string_view chunk);

    BodySink sink_;
    bool sinkStopped_ = false;
    std::string sinkFailure_;
    int64_t maxBodyBytes_ = 0;
    bool bodyTooLarge_ = false;
    // An exception caught inside a callback of the transfer library, which must never see one.
    std::string callbackFailure_;
    bool followRedirects_ = false;
    bool headDone_ = false;
    HttpClientResponse response_;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

} // namespace Plovy::Http
