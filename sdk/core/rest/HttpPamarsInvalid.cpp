#include "sdk/core/rest/HttpPamarsInvalid.h"

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/util/TypeName.h"

namespace Plovy::Http {

HttpPamarsInvalid::HttpPamarsInvalid(std::string url, std::string text)
    : HttpObject(std::move(url), std::nullopt, HTTPMethodType::none, 60, false) {
    errorMsg_ = std::move(text);
}

void HttpPamarsInvalid::WaitSendUpdate() {
    try {
        if (httpManager_) httpManager_->Remove(key_);
        state_ = HttpState::done;
        HttpErrorObject record;
        record.errorMessage = errorMsg_;
        error_ = record;
        PlovyLog::LogFormat(LogTag(), "[StartRequest+PamarsInvalid]: {0}. URL:{1}", errorMsg_, UrlForLog(url_));
        errorMsg_ = record.ToString();
        RaiseError(4);
    } catch (...) {
        PlovyLog::LogErrorFormat(LogTag(), "Type:{0}, error:{1}", DemangledName(typeid(*this)),
                                 DescribeCurrentException());
    }
}

void HttpPamarsInvalid::RaiseError(int32_t code) {
    HttpErorEvent handler = onError;
    if (handler) handler(code, errorMsg_, url_, *this);
}

} // namespace Plovy::Http
