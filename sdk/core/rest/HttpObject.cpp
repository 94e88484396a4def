#include "sdk/core/rest/HttpObject.h"

#include <cmath>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/rest/BaseResponse.h"
#include "sdk/core/util/TypeName.h"

namespace Plovy::Http {

namespace {

const std::string kNoManagerTag = "Http";

} // namespace

HttpObject::HttpObject(std::string url, RequestBody body, HTTPMethodType method, int32_t timeout, bool useCrypto)
    : key_(httpObjectMax++),
      methodType_(method),
      url_(std::move(url)),
      requestData_(std::move(body)),
      useCrypto_(useCrypto),
      timeOut_(timeout) {}

HttpObject::~HttpObject() = default;

const std::string& HttpObject::LogTag() const { return httpManager_ ? httpManager_->Tag() : kNoManagerTag; }

int64_t HttpObject::NowTicks() {
    return static_cast<int64_t>(std::llround(Platform::SdkPlatform::Frames().RealtimeSinceStartup() * 1e7));
}

int64_t HttpObject::MillisecondsSinceTicks() const { return (NowTicks() - ticks_) / 10000; }

bool HttpObject::IsLockProperty() const { return state_ != HttpState::none && state_ != HttpState::waitSend; }

void HttpObject::SetSlowTimeBoundaries(int64_t milliseconds) {
    if (!IsLockProperty()) slowTimeBoundaries_ = milliseconds;
}

void HttpObject::SetMaxAnswerBytes(int64_t bytes) {
    if (!IsLockProperty() && bytes > 0) maxAnswerBytes_ = bytes;
}

void HttpObject::SetIsMask(bool mask) {
    if (!IsLockProperty()) isMask_ = mask;
}

void HttpObject::StartSend() {
    if (disposed_ || state_ != HttpState::none || !httpManager_) return;
    state_ = HttpState::waitSend;
    httpManager_->Add(shared_from_this());
}

void HttpObject::ThrowError(const std::string& text) {
    if (disposed_ || state_ != HttpState::none || !httpManager_) return;
    errorMsg_ = text;
    state_ = HttpState::pamarsInvalid;
    httpManager_->Add(shared_from_this());
}

void HttpObject::Update() {
    try {
        switch (state_) {
        case HttpState::waitSend: WaitSendUpdate(); break;
        case HttpState::sending:
            SlowCheck();
            UpdateSending();
            break;
        case HttpState::timeTooLong: UpdateSending(); break;  // no more slow checks; a worker may still end
        case HttpState::finish: UpdateFinish(); break;
        case HttpState::pamarsInvalid: UpdatePamarsInvailid(); break;
        default: break;
        }
    } catch (...) {
        PlovyLog::LogError(LogTag(), DescribeCurrentException());
    }
}

void HttpObject::SlowCheck() {
    if (slowTimeBoundaries_ < 0 || MillisecondsSinceTicks() <= slowTimeBoundaries_) return;
    state_ = HttpState::timeTooLong;
    if (httpManager_) httpManager_->AddSlowHttpObject(shared_from_this());
}

void HttpObject::OnFinshed() {
    if (!httpManager_) return;
    if (isCallStartEvent_) {
        isCallStartEvent_ = false;
        httpManager_->OnHttpFinished(*this);
    }
    httpManager_->Remove(key_);
}

void HttpObject::Dispose() {
    if (disposed_) return;
    try {
        DisposeNoGcCode();
    } catch (...) {
        PlovyLog::LogFormat(LogTag(), "[HttpObject]:{0}", DescribeCurrentException());
    }
    disposed_ = true;
}

void HttpObject::DisposeNoGcCode() { DropHandlers(); }

std::optional<std::string> HttpObject::GetResponseHeader(const std::string&) const { return std::nullopt; }

bool HttpObject::RaiseFinish(const std::string&) { return false; }

void HttpObject::ReadResponseObject(const std::optional<std::string>&) {}

void HttpObject::RaiseError(int32_t) {}

void HttpObject::UpdatePamarsInvailid() {
    try {
        state_ = HttpState::done;
        if (httpManager_) httpManager_->Remove(key_);
        HttpErrorObject record;
        record.errorStatus = 4;
        record.requestCode = 4;
        record.statusCode = 4;
        record.responseCode = 4;
        record.errorMessage = errorMsg_;
        error_ = record;
        errorMsg_ = record.ToString();
        PlovyLog::Log(LogTag(), "[HTTPResponse]:URL = " + UrlForLog(url_) + ", error = " + errorMsg_);
        RaiseError(4);
    } catch (...) {
        PlovyLog::LogErrorFormat(LogTag(), "Type:{0}, error:{1}", DemangledName(typeid(*this)),
                                 DescribeCurrentException());
    }
}

void HttpObject::FailWithRecord(const std::string& text, int32_t number, const std::optional<std::string>& body) {
    try {
        HttpErrorObject record;
        record.errorStatus = number;
        record.requestCode = requestCode_;
        record.statusCode = statusCode_;
        record.exceptionStatus = exceptionStatus_;
        record.errorMessage = text;
        record.responseJson = body;
        if (body) {
            std::optional<HttpBaseResponse> base = DataConvert::FromJsonNoLog<HttpBaseResponse>(*body);
            if (base && base->code != -1) record.responseCode = base->code;
        }
        ReadResponseObject(body);
        errorMsg_ = record.ToString();
        const int32_t code = record.responseCode != 0 ? record.responseCode : number;
        error_ = std::move(record);
        RaiseError(code != 0 ? code : 4);  // a failure never reaches the caller as code 0
    } catch (...) {
        PlovyLog::LogErrorFormat(LogTag(), "onError called error : {0}, {1}", UrlForLog(url_),
                                 DescribeCurrentException());
    }
}

} // namespace Plovy::Http
