#include "sdk/core/rest/HttpTransportBase.h"

#include <algorithm>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/rest/BaseResponse.h"

namespace Plovy::Http {

namespace {

std::string FailureText(const HttpClientResponse& response) {
    switch (response.outcome) {
    case HttpRequestOutcome::Error:
        return "Request Finished with Error! " +
               (response.errorMessage.empty() ? std::string("No Exception") : response.errorMessage);
    case HttpRequestOutcome::Aborted: return "The request aborted, initiated by the user! ";
    case HttpRequestOutcome::ConnectionTimedOut: return "Connecting to the server is timed out";
    case HttpRequestOutcome::TimedOut: return "The request didn't finished in the given time.";
    default: return "The request didn't finished.  state = " + std::string(OutcomeName(response.outcome));
    }
}

} // namespace

std::optional<std::string> HttpTransportBase::GetResponseHeader(const std::string& key) const {
    if (!httpResponse_) return std::nullopt;
    return FindHeader(httpResponse_->headers, key);
}

void HttpTransportBase::WaitSendUpdate() {
    try {
        state_ = HttpState::sending;
        ticks_ = NowTicks();
        SendAttempt();
        httpManager_->Track("HttpRequest", *this);
    } catch (...) {
        FailWithRecord(DescribeCurrentException(), 4, std::nullopt);
        Dispose();
        return;
    }
    isCallStartEvent_ = true;
    httpManager_->OnHttpStartSend(*this);
}

void HttpTransportBase::SendAttempt() {
    HttpClientRequest request;
    std::string_view method = MethodName(methodType_);
    if (method == "none") {
        PlovyLog::LogError("HttpManager", "cant not get method." + std::to_string(static_cast<int>(methodType_)));
        method = "GET";
    }
    request.method = std::string(method);
    request.url = url_;
    request.timeoutSeconds = timeOut_;
    request.connectTimeoutSeconds = kConnectTimeoutSeconds;
    request.keepAlive = true;
    request.repeatable = isReTry_ && IsIdempotent(methodType_);
    request.maxBodyBytes = maxAnswerBytes_;
    request.headers.push_back({"Content-Type", useCrypto_ ? "application/octet-stream" : "application/json"});
    for (const auto& entry : headers_) {
        const std::string& key = entry.first;
        const std::string& value = entry.second;
        if (key.empty() || value.empty()) continue;
        auto same = std::find_if(request.headers.begin(), request.headers.end(),
                                 [&](const HttpHeader& header) { return SameHeaderName(header.name, key); });
        if (same != request.headers.end()) {
            same->value = value;
        } else {
            request.headers.push_back({key, value});
        }
    }
    if (requestData_) request.body = useCrypto_ ? httpManager_->EnCryptData(*requestData_) : *requestData_;

    auto self = std::static_pointer_cast<HttpTransportBase>(shared_from_this());
    httpRequest_ = httpManager_->HttpClient().Send(std::move(request), [self](HttpClientResponse&& response) {
        self->OnAttemptFinished(std::move(response));
    });
    if (tryCount_ == 0) {
        PlovyLog::LogFormat(LogTag(), "[HttpRequest]: URL = {0}, Method = {1}", UrlForLog(url_), std::string(method));
    }
}

bool HttpTransportBase::MayResend(const HttpClientResponse& response) const {
    if (!isReTry_ || tryCount_ >= kMaxResends) return false;
    if (response.outcome == HttpRequestOutcome::Finished || response.outcome == HttpRequestOutcome::TimedOut) return false;
    if (response.bodyTooLarge) return false;  // the same answer would come again
    // An attempt the server may have seen is repeated only when repeating it has no second effect.
    return !response.requestSent || IsIdempotent(methodType_);
}

void HttpTransportBase::OnAttemptFinished(HttpClientResponse&& response) {
    httpRequest_.reset();
    if (disposed_) {
        OnFinshed();
        state_ = HttpState::done;
        return;
    }
    if (MayResend(response)) {
        ++tryCount_;
        try {
            SendAttempt();
        } catch (...) {
            FailWithRecord(DescribeCurrentException(), 4, std::nullopt);
            Dispose();
        }
        return;
    }
    OnFinshed();
    state_ = HttpState::done;
    const HttpRequestOutcome outcome = response.outcome;
    httpResponse_ = std::move(response);
    try {
        requestCode_ = static_cast<int32_t>(outcome);
        statusCode_ = outcome == HttpRequestOutcome::Finished ? httpResponse_->status : requestCode_;
        if (httpResponse_->socketError != 0) exceptionStatus_ = httpResponse_->socketError;
        ResponseText();
        PlovyLog::LogFormat(LogTag(),
                            "[HTTPResponse]:Url = {0},delayTime = {1},tryCount = {2} ,RequestState = {3},"
                            "SocketError = {4}, StatusCode = {5}",
                            UrlForLog(url_), MillisecondsSinceTicks(), tryCount_, requestCode_, exceptionStatus_,
                            statusCode_);
    } catch (...) {
        PlovyLog::LogError(LogTag(), DescribeCurrentException());
    }
    if (outcome == HttpRequestOutcome::Finished) {
        OnComplete();
    } else {
        const std::string text = FailureText(*httpResponse_);
        if (outcome == HttpRequestOutcome::Aborted) PlovyLog::Log(LogTag(), text);
        FailWithResponse(text, static_cast<int32_t>(outcome));
    }
    httpManager_->Track("HTTPResponse", *this);
}

void HttpTransportBase::OnComplete() {
    try {
        const int status = httpResponse_->status;
        if (status != 200 && status != 304) {
            FailWithResponse("Http error .StatusCode = " + std::to_string(status), status);
            return;
        }
        const std::optional<std::string>& body = ResponseText();
        if (!body || !HasEnvelopeCode(*body) || !RaiseFinish(*body)) FailWithResponse("DeserializeObject fail.", 4);
    } catch (...) {
        FailWithResponse(DescribeCurrentException(), 4);
    }
}

void HttpTransportBase::FailWithResponse(const std::string& text, int32_t number) {
    FailWithRecord(text, number, ResponseText());
}

const std::optional<std::string>& HttpTransportBase::ResponseText() {
    if (responseString_ || !httpResponse_ || httpResponse_->outcome != HttpRequestOutcome::Finished) {
        return responseString_;
    }
    try {
        responseString_ = useCrypto_ ? httpManager_->DeCryptData(httpResponse_->body) : std::move(httpResponse_->body);
        httpResponse_->body.clear();
    } catch (...) {
        PlovyLog::LogError(LogTag(), DescribeCurrentException());
    }
    return responseString_;
}

void HttpTransportBase::DisposeNoGcCode() {
    OnFinshed();
    DropHandlers();
    if (httpRequest_) httpManager_->HttpClient().Abort(*httpRequest_);
    httpRequest_.reset();
}

} // namespace Plovy::Http
