#include "sdk/services/metagame/MetaGameHttpManager.h"

#include "sdk/services/metagame/MetaGameLog.h"
#include "sdk/services/metagame/PlovyMetaGame.h"

namespace Plovy::MetaGame {

namespace {

std::string ServerBase() {
    std::string url = PlovyMetaGame::Setting().url;
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

} // namespace

MetaRequestPath::MetaRequestPath(std::string path) : RequestPathObjectBase(ServerBase(), std::move(path)) {}

MetaGameHttpManager::MetaGameHttpManager() {
    SetTag(std::string(MetaGameLog::LogTag));
    SetPublicHeader("SDKVersion", std::string(ModuleVersion));
}

void MetaGameHttpManager::GetAccessToken(MetaGameEvent<std::string> callback) {
    if (!tokenDelgate) {
        MetaGameLog::LogError("tokenDelgate is null.");
        if (callback) callback(1, std::nullopt, "null token delgate.");
        return;
    }
    tokenDelgate([this, callback](int32_t code, const std::optional<std::string>& token, const std::string& error) {
        if (code == 0) SetPublicHeader("Authorization", "Bearer " + token.value_or(""));
        if (callback) callback(code, token, error);
    });
}

std::shared_ptr<Http::HttpObject> MetaGameHttpManager::StartRequest_Token(const std::string& url,
                                                                          Http::HTTPMethodType method, const Json* body,
                                                                          MetaGameResponseEvent callback,
                                                                          int32_t timeout, bool isPamarsVaild,
                                                                          bool resend) {
    Http::RequestBody text = body ? Http::RequestBody(DataConvert::Dump(*body)) : std::nullopt;
    std::shared_ptr<Http::HttpObject> request =
        CreatRequest<MetaGameEnvelope>(url, method, std::move(text), std::move(callback), timeout, isPamarsVaild);
    request->SetIsReTry(resend);
    GetAccessToken([this, request](int32_t code, const std::optional<std::string>&, const std::string&) {
        if (code != 0) {
            request->ThrowError("token error.");
            return;
        }
        InitHeaderData(*request);
        request->StartSend();
    });
    return request;
}

} // namespace Plovy::MetaGame
