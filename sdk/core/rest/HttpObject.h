#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/core/rest/HttpErrorObject.h"
#include "sdk/core/rest/HttpHandlers.h"
#include "sdk/core/rest/HttpTypes.h"
#include "sdk/core/rest/IHttpManager.h"

namespace Plovy::Http {

// One REST call: URL, method, body, headers and timeout, its state, the transport outcome, the response
// and, on failure, the error record. Created by a manager (always owned by a shared pointer), which copies its
// headers into it, starts it and polls it each frame. Main thread only.
class HttpObject : public std::enable_shared_from_this<HttpObject> {
public:
    virtual ~HttpObject();
    HttpObject(const HttpObject&) = delete;
    HttpObject& operator=(const HttpObject&) = delete;

    // Queues the request for the next poll; only from state none and when not disposed.
    virtual void StartSend();
    // Fails the request without sending it: at the next poll its error handler gets code 4.
    virtual void ThrowError(const std::string& text);
    // The per-frame step.
    void Update();
    // Stops the request for good: it leaves the manager's map and no handler runs afterwards.
    void Dispose();

    void SetHeader(const std::string& key, const std::string& value) { SetHeaderValue(headers_, key, value); }
    const HttpHeaderMap& headers() const { return headers_; }
    // The first value of a response header; none before a response.
    virtual std::optional<std::string> GetResponseHeader(const std::string& key) const;
    // The server's "Date" header.
    std::optional<std::string> GetServerDataTime() const { return GetResponseHeader("Date"); }

    int32_t Key() const { return key_; }
    HttpState state() const { return state_; }
    HTTPMethodType methodType() const { return methodType_; }
    const std::string& Url() const { return url_; }
    const RequestBody& requestData() const { return requestData_; }
    bool useCrypto() const { return useCrypto_; }
    int32_t statusCode() const { return statusCode_; }
    int32_t requestCode() const { return requestCode_; }
    int32_t exceptionStatus() const { return exceptionStatus_; }
    const std::optional<std::string>& responseString() const { return responseString_; }
    // The body read as the response type (also on failure, when it reads).
    const std::any& responseObject() const { return responseObject_; }
    const std::optional<HttpErrorObject>& Error() const { return error_; }
    const std::string& ErrorMsg() const { return errorMsg_; }
    bool IsCallStartEvent() const { return isCallStartEvent_; }
    bool disposed() const { return disposed_; }
    int32_t timeOut() const { return timeOut_; }
    int64_t ticks() const { return ticks_; }

    // True once the request is sending or later; then slowTimeBoundaries and isMask keep their values.
    bool IsLockProperty() const;
    int64_t slowTimeBoundaries() const { return slowTimeBoundaries_; }
    void SetSlowTimeBoundaries(int64_t milliseconds);
    bool isMask() const { return isMask_; }
    void SetIsMask(bool mask);
    // Answers with a longer body fail with code 4 (16 MiB unless a request kind sets its own); kept once
    // the request is sending.
    static constexpr int64_t kDefaultMaxAnswerBytes = 16 * 1024 * 1024;
    int64_t maxAnswerBytes() const { return maxAnswerBytes_; }
    void SetMaxAnswerBytes(int64_t bytes);
    // Whether the transport may resend after a failed attempt.
    bool IsReTry() const { return isReTry_; }
    void SetIsReTry(bool retry) { isReTry_ = retry; }

    IHttpManager* httpManager() const { return httpManager_; }
    void SetHttpManager(IHttpManager* manager) { httpManager_ = manager; }

protected:
    HttpObject(std::string url, RequestBody body, HTTPMethodType method, int32_t timeout, bool useCrypto);

    virtual void DisposeNoGcCode();
    // End event when owed, then removal from the manager's map.
    void OnFinshed();
    virtual void WaitSendUpdate() {}
    virtual void UpdateFinish() {}
    // After ThrowError: a record with the numbers 4 and the thrown text goes to the error handler.
    virtual void UpdatePamarsInvailid();
    virtual void UpdateSending() {}

    // Typed hooks of the request classes.
    // Reads the body as the response type and hands it to the finish handler; false when it does not read.
    virtual bool RaiseFinish(const std::string& body);
    // Keeps the body read as the response type in responseObject, when it reads.
    virtual void ReadResponseObject(const std::optional<std::string>& body);
    virtual void RaiseError(int32_t code);
    virtual void DropHandlers() {}
    // The class name of the response type.
    virtual std::string ResponseTypeName() const { return {}; }

    // Fails the request: builds the record from `text`, `number` and the failure body, then calls the error
    // handler with the body's code when it has one other than 0, else `number` (never 0).
    void FailWithRecord(const std::string& text, int32_t number, const std::optional<std::string>& body);
    // The tag of log lines: the manager's.
    const std::string& LogTag() const;
    // Now, in 100-nanosecond ticks of the SDK's real-time clock.
    static int64_t NowTicks();
    int64_t MillisecondsSinceTicks() const;

    IHttpManager* httpManager_ = nullptr;
    const int32_t key_;
    std::optional<HttpErrorObject> error_;
    std::string errorMsg_;
    const HTTPMethodType methodType_;
    const std::string url_;
    const RequestBody requestData_;
    const bool useCrypto_;
    HttpState state_ = HttpState::none;
    int32_t statusCode_ = -1;
    int32_t requestCode_ = -1;
    int32_t exceptionStatus_ = 0;
    std::optional<std::string> responseString_;
    std::any responseObject_;
    bool isCallStartEvent_ = false;
    HttpHeaderMap headers_;
    int32_t timeOut_ = 60;
    int64_t slowTimeBoundaries_ = -1;
    int64_t maxAnswerBytes_ = kDefaultMaxAnswerBytes;
    bool isReTry_ = true;
    bool isMask_ = false;
    int64_t ticks_ = 0;
    bool disposed_ = false;

private:
    void SlowCheck();

    static inline int32_t httpObjectMax = 1;
};

} // namespace Plovy::Http
