#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/rest/HttpObject.h"
#include "sdk/core/rest/HttpTypes.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/core/GuildDLog.h"
#include "sdk/guild/core/MessageEvent.h"
#include "sdk/guild/core/PlovyGuildEventDispatch.h"
#include "sdk/guild/rest/GuildHttpManager.h"
#include "sdk/guild/rest/GuildResponse.h"
#include "sdk/guild/rest/RequestPathObject.h"

namespace Plovy::Guild {

// The envelope of every guild answer, and the request operations every guild call goes through: each
// returns the request at once, holds it until the meta-game signal answers, sets the guild headers and
// sends it at the next poll; its outcome reaches `onComplete` once. `invalid` is true when a required value
// of the call is missing: then nothing is sent and the callback gets code 4.
struct BaseResponse : BaseData {
    static constexpr const char* kSignalFailure = "Metagame synchronization failure.";

    int32_t code = 0;
    std::optional<std::string> message;

    template <typename M>
    static std::shared_ptr<Http::HttpObject> StartGetResponse(const std::string& url, GuildHttpResponseEvent<M> onComplete,
                                                              bool invalid) {
        return StartRequest<M>(url, Http::HTTPMethodType::GET, std::nullopt, std::move(onComplete), invalid);
    }
    template <typename M, typename B>
    static std::shared_ptr<Http::HttpObject> StartGetResponse(const std::string& url, const B& body,
                                                              GuildHttpResponseEvent<M> onComplete, bool invalid) {
        return StartRequest<M>(url, Http::HTTPMethodType::GET, DataConvert::ToJson(body), std::move(onComplete), invalid);
    }
    template <typename M, typename B>
    static std::shared_ptr<Http::HttpObject> StartPost(const std::string& url, const B& body,
                                                       GuildHttpResponseEvent<M> onComplete, bool invalid) {
        return StartRequest<M>(url, Http::HTTPMethodType::POST, DataConvert::ToJson(body), std::move(onComplete), invalid);
    }
    template <typename M, typename B>
    static std::shared_ptr<Http::HttpObject> StartPutSend(const std::string& url, const B& body,
                                                          GuildHttpResponseEvent<M> onComplete, bool invalid) {
        return StartRequest<M>(url, Http::HTTPMethodType::PUT, DataConvert::ToJson(body), std::move(onComplete), invalid);
    }
    template <typename M, typename B>
    static std::shared_ptr<Http::HttpObject> StartPatchSend(const std::string& url, const B& body,
                                                            GuildHttpResponseEvent<M> onComplete, bool invalid) {
        return StartRequest<M>(url, Http::HTTPMethodType::PATCH, DataConvert::ToJson(body), std::move(onComplete), invalid);
    }
    template <typename M>
    static std::shared_ptr<Http::HttpObject> StartDeleteSend(const std::string& url, GuildHttpResponseEvent<M> onComplete,
                                                             bool invalid) {
        return StartRequest<M>(url, Http::HTTPMethodType::DELETE, std::nullopt, std::move(onComplete), invalid);
    }
    template <typename M, typename B>
    static std::shared_ptr<Http::HttpObject> StartDeleteSend(const std::string& url, const B& body,
                                                             GuildHttpResponseEvent<M> onComplete, bool invalid) {
        return StartRequest<M>(url, Http::HTTPMethodType::DELETE, DataConvert::ToJson(body), std::move(onComplete), invalid);
    }

    // The common road. `bearer`, when given, replaces the guild token in "authorization" (the login sends the
    // account's access token there).
    template <typename M>
    static std::shared_ptr<Http::HttpObject> StartRequest(const std::string& url, Http::HTTPMethodType method,
                                                          Http::RequestBody body, GuildHttpResponseEvent<M> onComplete,
                                                          bool invalid, std::optional<std::string> bearer = std::nullopt) {
        const std::string key = "StartRequest+" + std::string(Http::MethodName(method));
        GuildHttpManager& manager = GuildHttpManager::Instance();
        Http::HttpFinishEvent<DefaultResponse<M>> onFinish =
            [key, onComplete, url](const DefaultResponse<M>& response, Http::HttpObject&) {
                CallOnComplete<M>(key, onComplete, url, response);
            };
        Http::HttpErorEvent onError = [key, onComplete](int32_t code, const std::string& message, const std::string& url,
                                                         Http::HttpObject&) {
            CallError<M>(key, onComplete, url, code, message);
        };
        std::shared_ptr<Http::HttpObject> request = manager.GetRequestObject<DefaultResponse<M>>(
            url, method, std::move(body), std::move(onFinish), std::move(onError), 60, invalid);
        PlovyGuildEventDispatch::WaitMetaGameClear([request, bearer](bool cleared) {
            if (!cleared) {
                request->ThrowError(kSignalFailure);
                return;
            }
            InitHeaderData(*request, bearer);
            request->StartSend();
        });
        return request;
    }

    // "SDKVersion", "authorization", "version", "clientData", "transId", in this order.
    static void InitHeaderData(Http::HttpObject& request, const std::optional<std::string>& bearer = std::nullopt);
    static GuildClientData GetClientData();
    // 40101 and 40102 become the guild client's user-failure and token-failure events.
    static void CheckCode(int32_t code);

    template <typename M>
    static void CallOnComplete(const std::string& key, const GuildHttpResponseEvent<M>& onComplete,
                               const std::string& url, const DefaultResponse<M>& response) {
        try {
            if (onComplete) onComplete(response.code, response.data ? &*response.data : nullptr, std::nullopt);
            CheckCode(response.code);
        } catch (...) {
            // Neither the request body nor the response reaches the log.
            GuildDLog::LogException(fmt::format("[CallOnComplete]Fun = {}, Url = {}", key, Http::UrlForLog(url)),
                                    DescribeCurrentException());
        }
    }

    template <typename M>
    static void CallError(const std::string& key, const GuildHttpResponseEvent<M>& onComplete, const std::string& url,
                          int32_t code, const std::string& message) {
        try {
            if (onComplete) onComplete(code, nullptr, message);
            CheckCode(code);
        } catch (...) {
            GuildDLog::LogErrorFormat("[CallError]Fun = {0} Url = {1},Code = {2}, ErrorMsg = {3}, error = {4}", key,
                                      Http::UrlForLog(url), code, message, DescribeCurrentException());
        }
    }
};
PLOVY_JSON_RECORD(BaseResponse, code, message)

// A request that answers locally: at the poll after StartSend it reports (0, data, none). No headers, no
// meta-game wait, nothing sent.
template <typename T>
class HttpTestMode final : public Http::HttpObject {
public:
    explicit HttpTestMode(GuildHttpResponseEvent<T> complete)
        : HttpObject("", std::nullopt, Http::HTTPMethodType::GET, 60, false), onComplete(std::move(complete)) {
        SetHttpManager(&GuildHttpManager::Instance());
    }

    GuildHttpResponseEvent<T> onComplete;
    T data{};

    void StartSend() override {
        if (disposed() || state() != Http::HttpState::none || !httpManager_) return;
        state_ = Http::HttpState::waitSend;
        httpManager_->Add(shared_from_this());
    }

protected:
    void WaitSendUpdate() override {
        if (httpManager_) httpManager_->Remove(Key());
        state_ = Http::HttpState::done;
        try {
            if (onComplete) onComplete(0, &data, std::nullopt);
        } catch (...) {
            GuildDLog::LogErrorFormat("Type:{0}, error:{1}", "HttpTestMode", DescribeCurrentException());
        }
    }
    void DropHandlers() override { onComplete = nullptr; }
};

} // namespace Plovy::Guild
