#include "sdk/core/http/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>

#include "sdk/core/log/ExceptionText.h"

namespace Plovy::Http {

namespace {

constexpr long kMaxRedirects = 10;
constexpr long kStreamBufferBytes = 1024 * 1024;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

bool StartsWithHttps(std::string_view url) {
    if (url.size() < 8) return false;
    std::string scheme(url.substr(0, 8));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "https://";
}

} // namespace

void CurlTransfer::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("curl_global_init failed");
    });
}

CurlTransfer::CurlTransfer(const HttpClientRequest& request, BodySink sink) : sink_(std::move(sink)) {
    GlobalInit();
    easy_ = curl_easy_init();
    if (easy_ == nullptr) throw std::runtime_error("curl_easy_init failed");
    try {
        Configure(request);
    } catch (...) {
        curl_easy_cleanup(easy_);
        curl_slist_free_all(headerList_);
        throw;
    }
}

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
}

void CurlTransfer::Configure(const HttpClientRequest& request) {
    curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));

    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy_, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));

    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, static_cast<long>(request.timeoutSeconds));
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeoutSeconds));
    if (request.keepAlive) {
        curl_easy_setopt(easy_, CURLOPT_TCP_KEEPALIVE, 1L);
    } else {
        curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    }
    if (request.stallTimeoutSeconds > 0) {
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stallTimeoutSeconds));
    }
    if (request.acceptCompressed) curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    maxBodyBytes_ = request.maxBodyBytes;
    followRedirects_ = request.followRedirects;
    if (request.followRedirects) {
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithHttps(request.url) ? "https" : "http,https");
    }
    if (request.rangeStart > 0) {
        std::string range = std::to_string(request.rangeStart) + "-";
        curl_easy_setopt(easy_, CURLOPT_RANGE, range.c_str());  // copied by curl
    }

    const std::string& method = request.method;
    if (!request.repeatable && request.body.empty()) {
        // Only a reused connection is resent by the library: take a new one (it stays for later requests).
        curl_easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
    }
    if (!request.repeatable && !request.body.empty()) {
        // The body comes from a reader that cannot go back: the library's own resend needs to rewind it, so
        // it fails instead of sending the request a second time.
        body_ = request.body;
        curl_easy_setopt(easy_, CURLOPT_POST, 1L);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &CurlTransfer::OnRead);
        curl_easy_setopt(easy_, CURLOPT_READDATA, this);
        curl_easy_setopt(easy_, CURLOPT_SEEKFUNCTION, &CurlTransfer::OnSeek);
        if (method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method == "GET" && request.body.empty()) {
        curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy_, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        if (method != "POST") curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    for (const HttpHeader& header : request.headers) {
        CheckHeader(header);
        std::string line = header.name + ": " + header.value;
        headerList_ = curl_slist_append(headerList_, line.c_str());
    }
    headerList_ = curl_slist_append(headerList_, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);

    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (sink_) curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kStreamBufferBytes);
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    try {
        transfer->TakeHeader(std::string_view(data, size * count));
    } catch (...) {
        transfer->callbackFailure_ = "the answer head could not be stored: " + DescribeCurrentException();
        return 0;  // ends the transfer with a write error
    }
    return size * count;
}

void CurlTransfer::TakeHeader(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response head (after a redirect or an interim answer) replaces the earlier one.
        response_.headers.clear();
        headDone_ = false;
        size_t space = line.find(' ');
        std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        response_.status = std::atoi(std::string(rest.substr(0, 3)).c_str());
        response_.reason = std::string(Trim(rest.size() > 3 ? rest.substr(4) : std::string_view{}));
    } else if (Trim(line).empty()) {
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        bool redirected = false;
        if (followRedirects_ && status >= 300 && status < 400) {
            char* location = nullptr;
            curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location);
            redirected = location != nullptr;
        }
        if (status >= 200 && !redirected) headDone_ = true;
    } else {
        size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            response_.headers.push_back(
                {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
        }
    }
}

size_t CurlTransfer::OnRead(char* buffer, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t bytes = std::min(size * count, transfer->body_.size() - transfer->bodyRead_);
    std::memcpy(buffer, transfer->body_.data() + transfer->bodyRead_, bytes);
    transfer->bodyRead_ += bytes;
    return bytes;
}

int CurlTransfer::OnSeek(void*, curl_off_t, int) { return CURL_SEEKFUNC_CANTSEEK; }

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t bytes = size * count;
    try {
        if (transfer->TakeBody(std::string_view(data, bytes))) return bytes;
    } catch (...) {
        transfer->callbackFailure_ = "the answer body could not be stored: " + DescribeCurrentException();
    }
    return CURL_WRITEFUNC_ERROR;
}

bool CurlTransfer::TakeBody(std::string_view chunk) {
    if (!sink_) {
        if (response_.body.empty()) {
            // The declared length is known by the first chunk: refuse early, or take the room once.
            curl_off_t declared = -1;
            curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
            if (maxBodyBytes_ > 0 && declared > maxBodyBytes_) {
                bodyTooLarge_ = true;
                return false;
            }
            if (declared > 0 && maxBodyBytes_ > 0) response_.body.reserve(static_cast<size_t>(declared));
        }
        if (maxBodyBytes_ > 0 && static_cast<int64_t>(response_.body.size() + chunk.size()) > maxBodyBytes_) {
            bodyTooLarge_ = true;
            return false;
        }
        response_.body.append(chunk);
        return true;
    }
    FillTransferInfo();
    bool more = false;
    try {
        more = sink_(response_, chunk);
    } catch (const std::exception& e) {
        sinkFailure_ = e.what();
    } catch (...) {
        sinkFailure_ = "unknown exception";
    }
    if (!more) sinkStopped_ = true;
    return more;
}

void CurlTransfer::FillTransferInfo() {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status != 0) response_.status = static_cast<int>(status);
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    response_.declaredLength = length;
    long requestBytes = 0;
    curl_easy_getinfo(easy_, CURLINFO_REQUEST_SIZE, &requestBytes);
    response_.requestSent = requestBytes > 0;
}

HttpClientResponse CurlTransfer::Finish(CURLcode code) {
    FillTransferInfo();
    if (bodyTooLarge_ || !callbackFailure_.empty()) {
        response_.outcome = HttpRequestOutcome::Error;
        response_.transportError = static_cast<int>(code);
        response_.bodyTooLarge = bodyTooLarge_;
        response_.errorMessage = bodyTooLarge_ ? "the answer body is longer than " + std::to_string(maxBodyBytes_) +
                                                     " bytes"
                                               : callbackFailure_;
        std::string().swap(response_.body);
        return std::move(response_);
    }
    if (sinkStopped_ && !sinkFailure_.empty()) {
        response_.outcome = HttpRequestOutcome::Error;
        response_.errorMessage = "body receiver failed: " + sinkFailure_;
        return std::move(response_);
    }
    if (sinkStopped_) return FinishAborted("stopped by the receiver");
    response_.transportError = static_cast<int>(code);
    if (code == CURLE_SEND_FAIL_REWIND) response_.requestSent = true;  // it went out once already
    if (code == CURLE_OK) {
        response_.outcome = HttpRequestOutcome::Finished;
        return std::move(response_);
    }
    long osErrno = 0;
    curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &osErrno);
    response_.socketError = static_cast<int>(osErrno);
    response_.errorMessage = errorBuffer_[0] != '\0' ? errorBuffer_ : curl_easy_strerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        // A request never written means the connection itself did not come up in time.
        response_.outcome = response_.requestSent ? HttpRequestOutcome::TimedOut : HttpRequestOutcome::ConnectionTimedOut;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response_.outcome = HttpRequestOutcome::Aborted;
    } else {
        response_.outcome = HttpRequestOutcome::Error;
    }
    return std::move(response_);
}

HttpClientResponse CurlTransfer::FinishAborted(std::string_view reason) {
    FillTransferInfo();
    response_.outcome = HttpRequestOutcome::Aborted;
    response_.errorMessage = std::string(reason);
    return std::move(response_);
}

} // namespace Plovy::Http
