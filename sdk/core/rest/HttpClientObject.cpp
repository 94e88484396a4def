#include "sdk/core/rest/HttpClientObject.h"

#include <chrono>

#include <fmt/format.h>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/rest/BaseResponse.h"
#include "sdk/core/rest/HttpCacheManager.h"

namespace Plovy::Http {

BlockingHttpClient& HttpClientObject::SharedClient() {
    static auto* client = new BlockingHttpClient();  // never freed: workers may still run at exit
    return *client;
}

HttpClientObject::HttpClientObject(std::string url, RequestBody body, HTTPMethodType method, int32_t timeout,
                                   bool useCrypto)
    : HttpObject(std::move(url), std::move(body), method, timeout, useCrypto) {
    HttpCacheManager::Instance();  // the cache and its folder exist from the first request of this kind
}

HttpClientObject::~HttpClientObject() {
    if (worker_.joinable()) worker_.detach();  // the send ends by itself; it owns what it touches
}

void HttpClientObject::ClearHttpRequest() { SharedClient().CancelAll(); }

std::optional<std::string> HttpClientObject::GetResponseHeader(const std::string& key) const {
    return FindHeader(responseHeaders_, key);
}

void HttpClientObject::WaitSendUpdate() {
    try {
        state_ = HttpState::sending;
        auto send = std::make_shared<Send>();
        send->tag = LogTag();
        send->method = methodType_;
        send->url = url_;
        send->headers = headers_;
        if (requestData_) send->reqJson = useCrypto_ ? httpManager_->EnCryptData(*requestData_) : *requestData_;
        send->useCrypto = useCrypto_;
        send->retry = isReTry_;
        send->maxAnswerBytes = maxAnswerBytes_;
        ticks_ = NowTicks();
        if (!worker_.joinable()) {
            send_ = send;
            worker_ = std::thread([send] { Run(*send); });
        }
        PlovyLog::LogFormat(LogTag(), "[HTTPRequest]: URL = {0}, Method = {1}", UrlForLog(url_),
                            std::string(MethodName(methodType_)));
        httpManager_->Track("HTTPRequest", *this);
    } catch (...) {
        FailWithRecord(DescribeCurrentException(), 4, std::nullopt);
        Dispose();
        return;
    }
    isCallStartEvent_ = true;
    httpManager_->OnHttpStartSend(*this);
}

void HttpClientObject::Run(Send& send) {
    try {
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            bool mayHaveArrived = false;
            bool repeatable = true;
            if (Attempt(send, mayHaveArrived, repeatable)) break;
            const bool again = repeatable && send.retry && attempt < kAttempts &&
                               (!mayHaveArrived || IsIdempotent(send.method));
            if (!again) {
                PlovyLog::LogError(send.tag, "SendRequest Error = " + send.outcome.failure);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
        }
    } catch (...) {
        send.outcome.statusCode = 4;
        send.outcome.failure = DescribeCurrentException();
    }
    send.done.store(true, std::memory_order_release);  // last: the poll that sees it reads the outcome
}

bool HttpClientObject::Attempt(Send& send, bool& mayHaveArrived, bool& again) {
    Outcome& outcome = send.outcome;
    outcome.exceptionStatus = 0;
    outcome.statusCode = 4;
    outcome.requestCode = 4;

    const bool isGet = send.method == HTTPMethodType::GET;
    HttpClientRequest request;
    request.method = std::string(MethodName(send.method) == "none" ? "GET" : MethodName(send.method));
    request.url = send.url;
    request.timeoutSeconds = kClientTimeoutSeconds;
    request.connectTimeoutSeconds = kClientTimeoutSeconds;
    request.acceptCompressed = true;
    request.maxBodyBytes = send.maxAnswerBytes;
    request.repeatable = send.retry && IsIdempotent(send.method);
    request.headers.push_back({"Connection", "Keep-Alive"});
    HttpCacheManager& cache = HttpCacheManager::Instance();
    if (isGet) {
        if (auto entry = cache.GetCache(send.url); entry && !entry->responseData().empty()) {
            if (!entry->ETag().empty()) request.headers.push_back({"If-None-Match", entry->ETag()});
            if (!entry->LastModified().empty()) request.headers.push_back({"If-Modified-Since", entry->LastModified()});
        }
        if (!send.reqJson.empty()) request.headers.push_back({"DataJson", send.reqJson});
    } else if (!send.reqJson.empty()) {
        request.body = send.reqJson;
        request.headers.push_back({"Content-Type", send.useCrypto ? "application/octet-stream" : "application/json"});
    }
    for (const auto& [key, value] : send.headers) {
        if (!key.empty() && !value.empty() && !SameHeaderName(key, "Content-Type")) request.headers.push_back({key, value});
    }

    HttpCancelToken cancel;
    HttpClientResponse response = SharedClient().Perform(request, cancel);
    if (response.outcome != HttpRequestOutcome::Finished) {
        outcome.exceptionStatus = response.transportError;
        if (response.outcome == HttpRequestOutcome::TimedOut || response.outcome == HttpRequestOutcome::ConnectionTimedOut)
            outcome.requestCode = 7;
        outcome.failure = "Get Response error = " + response.errorMessage;
        mayHaveArrived = response.requestSent;
        again = !response.bodyTooLarge;
        return false;
    }
    outcome.requestCode = 3;
    outcome.statusCode = response.status;
    outcome.headers = response.headers;
    if (response.status != 304) outcome.body = std::move(response.body);
    if (isGet) {
        cache.StoreAnswer(send.url, response.status, FindHeader(response.headers, "ETag"),
                          FindHeader(response.headers, "Last-Modified"), outcome.body ? *outcome.body : std::string(),
                          outcome.body);
    }
    return true;
}

void HttpClientObject::UpdateSending() {
    if (!send_ || !send_->done.load(std::memory_order_acquire)) return;
    worker_.join();
    statusCode_ = send_->outcome.statusCode;
    requestCode_ = send_->outcome.requestCode;
    exceptionStatus_ = send_->outcome.exceptionStatus;
    responseHeaders_ = send_->outcome.headers;
    if (!send_->outcome.failure.empty()) errorMsg_ = send_->outcome.failure;
    state_ = HttpState::finish;
    UpdateFinish();
}

void HttpClientObject::UpdateFinish() {
    OnFinshed();
    state_ = HttpState::done;
    PlovyLog::LogFormat(LogTag(), "[HTTPResponse]:Url = {0},delayTime = {1},requestCode = {2}, StatusCode = {3}",
                        UrlForLog(url_), MillisecondsSinceTicks(), requestCode_, statusCode_);
    std::optional<std::string> received = std::move(send_->outcome.body);
    const std::optional<std::string>& text = responseString_;
    try {
        if (received && useCrypto_) received = httpManager_->DeCryptData(*received);
        responseString_ = std::move(received);
        if (statusCode_ == 200 || statusCode_ == 304) {
            if (!text || !HasEnvelopeCode(*text) || !RaiseFinish(*text)) {
                FailWithRecord(fmt::format("DeserializeObject fail.response is null.Type={0}, Data={1}",
                                           ResponseTypeName(), text.value_or("")),
                               2, text);
            }
        } else {
            FailWithRecord(errorMsg_, statusCode_, text);
        }
    } catch (...) {
        PlovyLog::LogError(LogTag(), DescribeCurrentException());
        errorMsg_ = CurrentExceptionMessage();
        FailWithRecord(errorMsg_, 4, text ? text : received);
    }
    if (httpManager_) httpManager_->Track("HTTPResponse", *this);
}

void HttpClientObject::DisposeNoGcCode() {
    DropHandlers();
    if (worker_.joinable() && send_ && !send_->done.load()) {
        // The send cannot be called back; it runs to its end and the poll then drops the request.
        PlovyLog::LogErrorFormat(LogTag(), "[URL] = {0},[Error] = {1}", UrlForLog(url_), "the send is still running");
    }
}

} // namespace Plovy::Http
