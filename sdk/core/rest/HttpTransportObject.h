#pragma once

#include <optional>
#include <string>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/rest/HttpTransportBase.h"

namespace Plovy::Http {

// The transport request whose answer is read as T (a service's envelope).
template <typename T>
class HttpTransportObject final : public HttpTransportBase {
public:
    HttpTransportObject(std::string url, RequestBody body, HTTPMethodType method, int32_t timeout, bool useCrypto)
        : HttpTransportBase(std::move(url), std::move(body), method, timeout, useCrypto) {}

    HttpErorEvent onError;
    HttpFinishEvent<T> onFinish;

protected:
    bool RaiseFinish(const std::string& body) override {
        std::optional<T> response = DataConvert::FromJsonNoLog<T>(body);
        if (!response) return false;
        responseObject_ = std::move(*response);
        HttpFinishEvent<T> handler = onFinish;  // a handler may dispose the request
        if (!handler) return true;
        try {
            handler(std::any_cast<const T&>(responseObject_), *this);
        } catch (...) {
            PlovyLog::LogErrorFormat(LogTag(), "response called error : {0}, {1}", UrlForLog(url_),
                                     DescribeCurrentException());
        }
        return true;
    }
    void ReadResponseObject(const std::optional<std::string>& body) override {
        responseObject_.reset();
        if (!body) return;
        if (std::optional<T> response = DataConvert::FromJsonNoLog<T>(*body)) responseObject_ = std::move(*response);
    }
    void RaiseError(int32_t code) override {
        HttpErorEvent handler = onError;
        if (handler) handler(code, errorMsg_, url_, *this);
    }
    void DropHandlers() override {
        onError = nullptr;
        onFinish = nullptr;
    }
};

} // namespace Plovy::Http
