#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/rest/HttpManagerBase.h"
#include "sdk/core/rest/HttpPamarsInvalid.h"
#include "sdk/core/rest/HttpTransportObject.h"
#include "sdk/core/rest/ClassName.h"

namespace Plovy::Http {

// The REST manager of one service module; T is the module's own manager class, which declares
// `friend class PlovyMonoManager<T>;`, keeps its constructor private and may set its tag and headers there.
// Every start returns the request at once; it is sent at the next poll and its outcome reaches the callback in
// a later frame: the response (M, the module's envelope), the error text and the code, 0 on success.
// A module that must wait before sending hides StartRequest with its own (CreatRequest, then InitHeaderData
// and StartSend, or ThrowError).
template <typename T>
class HttpManager : public PlovyMonoManager<T>, public HttpManagerBase {
public:
    template <typename M, typename B = std::nullptr_t>
    std::shared_ptr<HttpObject> StartPost(const std::string& url, const B& body, HttpResponseEvent<M> callback,
                                          int32_t timeout = 60, bool isPamarsVaild = false) {
        return Self().template StartRequest<M>(url, HTTPMethodType::POST, DataConvert::ToJson(body),
                                               std::move(callback), timeout, isPamarsVaild);
    }
    template <typename M, typename B = std::nullptr_t>
    std::shared_ptr<HttpObject> StartPutSend(const std::string& url, const B& body, HttpResponseEvent<M> callback,
                                             int32_t timeout = 60, bool isPamarsVaild = false) {
        return Self().template StartRequest<M>(url, HTTPMethodType::PUT, DataConvert::ToJson(body),
                                               std::move(callback), timeout, isPamarsVaild);
    }
    template <typename M, typename B = std::nullptr_t>
    std::shared_ptr<HttpObject> StartDeleteSend(const std::string& url, const B& body, HttpResponseEvent<M> callback,
                                                int32_t timeout = 60, bool isPamarsVaild = false) {
        return Self().template StartRequest<M>(url, HTTPMethodType::DELETE, DataConvert::ToJson(body),
                                               std::move(callback), timeout, isPamarsVaild);
    }
    // Callers pass no body (nullptr).
    template <typename M, typename B = std::nullptr_t>
    std::shared_ptr<HttpObject> StartGetResponse(const std::string& url, const B& body, HttpResponseEvent<M> callback,
                                                 int32_t timeout = 60, bool isPamarsVaild = false) {
        return Self().template StartRequest<M>(url, HTTPMethodType::GET, DataConvert::ToJson(body),
                                               std::move(callback), timeout, isPamarsVaild);
    }
    template <typename M, typename B = std::nullptr_t>
    std::shared_ptr<HttpObject> StartPatchSend(const std::string& url, const B& body, HttpResponseEvent<M> callback,
                                               int32_t timeout = 60, bool isPamarsVaild = false) {
        return Self().template StartRequest<M>(url, HTTPMethodType::PATCH, DataConvert::ToJson(body),
                                               std::move(callback), timeout, isPamarsVaild);
    }

    template <typename M>
    std::shared_ptr<HttpObject> StartRequest(const std::string& url, HTTPMethodType method, RequestBody body,
                                             HttpResponseEvent<M> callback, int32_t timeout, bool isPamarsVaild) {
        std::shared_ptr<HttpObject> request =
            CreatRequest<M>(url, method, std::move(body), std::move(callback), timeout, isPamarsVaild);
        InitHeaderData(*request);
        request->StartSend();
        return request;
    }

    // The request with this manager's completion adapters, not sent.
    template <typename M>
    std::shared_ptr<HttpObject> CreatRequest(const std::string& url, HTTPMethodType method, RequestBody body,
                                             HttpResponseEvent<M> callback, int32_t timeout, bool isPamarsVaild) {
        const std::string key = "StartRequestSend+" + std::string(MethodName(method));
        HttpFinishEvent<M> onFinish = [this, key, callback, url, body](const M& response, HttpObject& request) {
            CallOnComplete<M>(key, callback, url, body, response, request);
        };
        HttpErorEvent onError = [this, key, callback](int32_t code, const std::string& message, const std::string& url,
                                                      HttpObject& request) {
            CallError<M>(key, callback, url, code, message, request);
        };
        return GetRequestObject<M>(url, method, std::move(body), std::move(onFinish), std::move(onError), timeout,
                                   isPamarsVaild);
    }

    // The request with the given handlers instead of the adapters.
    template <typename M>
    std::shared_ptr<HttpObject> GetRequestObject(const std::string& url, HTTPMethodType method, RequestBody body,
                                                 HttpFinishEvent<M> onFinish, HttpErorEvent onError, int32_t timeout,
                                                 bool isPamarsVaild) {
        if (isPamarsVaild) {
            auto request = std::make_shared<HttpPamarsInvalid>(url);
            request->SetHttpManager(this);
            request->onError = std::move(onError);
            return request;
        }
        auto request = std::make_shared<HttpTransportObject<M>>(url, std::move(body), method, timeout, UseCrypto);
        request->SetSlowTimeBoundaries(slowTimeBoundaries);
        request->SetHttpManager(this);
        request->onFinish = std::move(onFinish);
        request->onError = std::move(onError);
        return request;
    }

    template <typename M>
    void CallOnComplete(const std::string& key, const HttpResponseEvent<M>& callback, const std::string& url,
                        const RequestBody&, const M& response, HttpObject& request) {
        try {
            if (callback) callback(&response, request.ErrorMsg(), 0);
        } catch (...) {
            // Neither the body nor the response is written to the log.
            PlovyLog::LogErrorFormat(Tag(), "CallOnComplete:Fun = {0}, Url = {1}", key, UrlForLog(url));
            PlovyLog::LogErrorFormat(Tag(), "CallOnComplete:{0}", DescribeCurrentException());
        }
    }

    template <typename M>
    void CallError(const std::string& key, const HttpResponseEvent<M>& callback, const std::string& url, int32_t code,
                   const std::string& message, HttpObject& request) {
        const M* response = std::any_cast<M>(&request.responseObject());
        try {
            if (callback) callback(response, message, code);
        } catch (...) {
            const std::string logged = request.Error() ? request.Error()->ToLogString() : message;
            PlovyLog::LogErrorFormat(Tag(), "[CallError]:Fun = {0} Url = {1},Code = {2}, ErrorMsg = {3}, error = {4}",
                                     key, UrlForLog(url), code, logged, DescribeCurrentException());
        }
    }

protected:
    HttpManager() : HttpManagerBase(ShortClassName<T>()) {}
    void Init() override { InitBase(); }

private:
    T& Self() { return static_cast<T&>(*this); }
};

} // namespace Plovy::Http
