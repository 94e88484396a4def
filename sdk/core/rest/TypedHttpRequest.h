#pragma once

#include <optional>
#include <string>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/rest/HttpHandlers.h"
#include "sdk/core/rest/ClassName.h"

namespace Plovy::Http {

// The handlers of a request whose answer is read as T, over either transport (Base).
template <typename T, typename Base>
class TypedHttpRequest : public Base {
public:
    HttpErorEvent onError;
    HttpFinishEvent<T> onFinish;

protected:
    using Base::Base;

    bool RaiseFinish(const std::string& body) override {
        std::optional<T> response = DataConvert::FromJsonNoLog<T>(body);  // bodies never reach the log
        if (!response) return false;
        this->responseObject_ = std::move(*response);
        HttpFinishEvent<T> handler = onFinish;  // a handler may dispose the request
        if (!handler) return true;
        try {
            handler(std::any_cast<const T&>(this->responseObject_), *this);
        } catch (...) {
            PlovyLog::LogErrorFormat(this->LogTag(), "response called error : {0}, {1}", UrlForLog(this->Url()),
                                     DescribeCurrentException());
        }
        return true;
    }
    void ReadResponseObject(const std::optional<std::string>& body) override {
        this->responseObject_.reset();
        if (!body) return;
        if (std::optional<T> response = DataConvert::FromJsonNoLog<T>(*body)) {
            this->responseObject_ = std::move(*response);
        }
    }
    void RaiseError(int32_t code) override {
        HttpErorEvent handler = onError;
        if (handler) handler(code, this->ErrorMsg(), this->Url(), *this);
    }
    void DropHandlers() override {
        onError = nullptr;
        onFinish = nullptr;
    }
    std::string ResponseTypeName() const override { return ShortClassName<T>(); }
};

} // namespace Plovy::Http
