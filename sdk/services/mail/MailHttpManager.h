#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/rest/HttpManager.h"
#include "sdk/services/account/PlovyTokenProvider.h"

namespace Plovy::Mail {

// The mail module's REST manager: tag "PlovyMail", module header "SDKVersion" 2.0. Its requests wait for the
// meta-game signal before they are sent and then carry the account's access token, so that the server knows
// whose mail box is asked for; the _NoWait starts send at once.
class MailHttpManager final : public Http::HttpManager<MailHttpManager> {
public:
    static constexpr std::string_view kSignalFailure = "Metagame synchronization failure.";
    static constexpr std::string_view kTokenFailure = "token error.";

    // The account's access-token provider, published after every login.
    void SetTokenProvider(Account::PlovyTokenProvider provider) { tokenProvider_ = std::move(provider); }

    // Created at once, sent when "plovySignal_MetaGameActionClear" ends with success (at once when nothing
    // provides it); failed with kSignalFailure otherwise.
    template <typename M>
    std::shared_ptr<Http::HttpObject> StartRequest(const std::string& url, Http::HTTPMethodType method,
                                                   Http::RequestBody body, Http::HttpResponseEvent<M> callback,
                                                   int32_t timeout, bool isPamarsVaild) {
        std::shared_ptr<Http::HttpObject> request =
            CreatRequest<M>(url, method, std::move(body), std::move(callback), timeout, isPamarsVaild);
        PlovyEventDispatch::WaitingSignal(PlovySDKSignalKey::plovySignal_MetaGameActionClear,
                                          [this, request](bool cleared) {
                                              if (cleared) {
                                                  SendSigned(request);
                                              } else {
                                                  request->ThrowError(std::string(kSignalFailure));
                                              }
                                          });
        return request;
    }

    template <typename M>
    std::shared_ptr<Http::HttpObject> StartRequest_NoWait(const std::string& url, Http::HTTPMethodType method,
                                                          Http::RequestBody body, Http::HttpResponseEvent<M> callback,
                                                          int32_t timeout, bool isPamarsVaild) {
        std::shared_ptr<Http::HttpObject> request =
            CreatRequest<M>(url, method, std::move(body), std::move(callback), timeout, isPamarsVaild);
        InitHeaderData(*request);
        request->StartSend();
        return request;
    }

    template <typename M, typename B>
    std::shared_ptr<Http::HttpObject> StartPost_NoWait(const std::string& url, const B& body,
                                                       Http::HttpResponseEvent<M> callback, int32_t timeout = 60,
                                                       bool isPamarsVaild = false) {
        return StartRequest_NoWait<M>(url, Http::HTTPMethodType::POST, DataConvert::ToJson(body), std::move(callback),
                                      timeout, isPamarsVaild);
    }

private:
    friend class PlovyMonoManager<MailHttpManager>;
    MailHttpManager();

    // With "Authorization: Bearer <token>" when there is a provider; a token that cannot be had fails the request.
    void SendSigned(const std::shared_ptr<Http::HttpObject>& request);

    Account::PlovyTokenProvider tokenProvider_;
};

} // namespace Plovy::Mail
