#include "sdk/core/rest/HttpManagerBase.h"

#include <algorithm>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/log/PlovyTrackHelp.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/rest/MainHttpClient.h"
#include "sdk/core/rest/SignedInUser.h"
#include "sdk/core/rest/UrlEscaping.h"

namespace Plovy::Http {

namespace {

constexpr size_t kUpdateListCapacity = 100;

} // namespace

HttpManagerBase::HttpManagerBase(std::string className)
    : className_(std::move(className)), customClientData_(std::make_shared<Json>(Json::object())) {
    updateList_.reserve(kUpdateListCapacity);
}

HttpManagerBase::~HttpManagerBase() {
    if (updateEntry_ && PlovyUpdateManager::IsHaveInstance()) PlovyUpdateManager::RemoveUpdate(*updateEntry_);
    std::vector<std::shared_ptr<HttpObject>> requests;
    for (auto& [key, request] : httpObjectMap_) requests.push_back(request);
    ClearAllHttpRequest();
    // A completion that still arrives for one of them must not reach this manager.
    for (const auto& request : requests) request->SetHttpManager(nullptr);
}

void HttpManagerBase::InitBase() {
    if (isInited_) return;
    isInited_ = true;
    updateEntry_ = PlovyUpdateManager::AddUpdate([this] { UpdateHttp(); });
    if (!client_) MainHttpClient::Instance();  // polled after this manager, every frame
    SignedInUser::Listen();

    const Platform::DeviceDescription device = Platform::SdkPlatform::Device().Describe();
    Json& data = *customClientData_;
    data["deviceId"] = device.deviceId;
    data["appVersion"] = device.applicationVersion;
    data["osVersion"] = device.operatingSystem;
    data["systemLanguage"] = device.systemLanguage;
    data["appBundle"] = device.applicationIdentifier;
    data["deviceModel"] = device.deviceModel;
    data["systemMemorySize"] = device.systemMemorySizeMb;
    customHeaders_.emplace_back("ClientData", customClientData_);  // live: later fields reach later requests
    PlovyLog::Log(tag_, "Type = " + className_ + " Inited.");
}

IHttpClient& HttpManagerBase::HttpClient() {
    if (client_) return *client_;
    return MainHttpClient::Client();
}

std::string HttpManagerBase::EnCryptData(const std::string& bytes) {
    if (!EncryptContentDelgate) return bytes;
    try {
        return EncryptContentDelgate(bytes);
    } catch (...) {
        PlovyLog::LogError(tag_, DescribeCurrentException());
        return bytes;
    }
}

std::string HttpManagerBase::DeCryptData(const std::string& bytes) {
    if (!DecryptContentDelgate) return bytes;
    try {
        return DecryptContentDelgate(bytes);
    } catch (...) {
        PlovyLog::LogError(tag_, DescribeCurrentException());
        return bytes;
    }
}

void HttpManagerBase::AddSlowHttpObject(const std::shared_ptr<HttpObject>& request) {
    if (!request || !slowHttpObjectMap_.emplace(request->Key(), request).second) return;
    OnHttpTimeTooLong.Raise(tag_, static_cast<int32_t>(slowHttpObjectMap_.size()));
}

void HttpManagerBase::OnHttpStartSend(HttpObject& request) { OnHttpStartEvent.Raise(tag_, request); }

void HttpManagerBase::OnHttpFinished(HttpObject& request) { OnHttpFinishedEvent.Raise(tag_, request); }

void HttpManagerBase::Add(const std::shared_ptr<HttpObject>& request) {
    if (!httpObjectMap_.emplace(request->Key(), request).second) PlovyLog::LogError(tag_, request->Key());
}

void HttpManagerBase::Remove(int32_t key) {
    httpObjectMap_.erase(key);
    if (slowHttpObjectMap_.erase(key) > 0) {
        OnHttpTimeTooLong.Raise(tag_, static_cast<int32_t>(slowHttpObjectMap_.size()));
    }
}

void HttpManagerBase::Track(std::string_view step, const HttpObject& request) {
    if (!IsTrackRequest || !PlovyTrackHelp::CanTrack()) return;
    try {
        const std::string code = std::to_string(request.exceptionStatus()) + "-" +
                                 std::to_string(request.statusCode()) + "-" + std::to_string(request.requestCode());
        const std::string error = request.Error() ? request.Error()->ToLogString() : request.ErrorMsg();
        PlovyTrackHelp::Track(tag_, std::string(step), code, "Url=" + UrlForLog(request.Url()) + ", errorMessage=" + error);
    } catch (...) {
        PlovyLog::LogError(tag_, "Type = " + className_ + ", error = " + DescribeCurrentException() + ".");
    }
}

void HttpManagerBase::InitHeaderData(HttpObject& request) const {
    for (const auto& [key, value] : publicHeaders_) request.SetHeader(key, value);
    for (const auto& [key, value] : customHeaders_) {
        if (std::optional<std::string> text = DataConvert::ToJson(*value)) request.SetHeader(key, *text);
    }
}

void HttpManagerBase::SetPublicHeader(const std::string& key, const std::string& value) {
    if (key.empty() || value.empty()) return;
    SetHeaderValue(publicHeaders_, key, value);
}

void HttpManagerBase::AddCustomHeader(const std::string& key, const Json& value) {
    if (key.empty() || value.is_null()) return;
    auto shared = std::make_shared<const Json>(value);
    auto found = std::find_if(customHeaders_.begin(), customHeaders_.end(),
                              [&](const auto& header) { return header.first == key; });
    if (found != customHeaders_.end()) {
        found->second = std::move(shared);
    } else {
        customHeaders_.emplace_back(key, std::move(shared));
    }
}

void HttpManagerBase::SetClientFields(const JsonDictionary& fields) {
    for (const auto& [key, value] : fields) SetClientField(key, value);
}

void HttpManagerBase::SetClientField(const std::string& key, const Json& value) {
    if (value.is_null()) return;
    (*customClientData_)[key] = value;
}

void HttpManagerBase::ClearAllHttpRequest() {
    if (httpObjectMap_.empty()) return;
    std::vector<std::shared_ptr<HttpObject>> requests;
    for (auto& [key, request] : httpObjectMap_) requests.push_back(request);
    httpObjectMap_.clear();
    for (const auto& request : requests) request->Dispose();
}

void HttpManagerBase::UpdateHttp() {
    if (httpObjectMap_.empty()) return;
    updateList_.clear();
    try {
        for (const auto& [key, request] : httpObjectMap_) updateList_.push_back(request);
        for (const auto& request : updateList_) request->Update();
    } catch (...) {
        PlovyLog::LogError(tag_, DescribeCurrentException());
    }
    updateList_.clear();
}

std::string HttpManagerBase::EscapeURL(const std::string& text) { return EscapeUrlText(text); }

std::string HttpManagerBase::UnEscapeURL(const std::string& text) { return UnEscapeUrlText(text); }

bool HttpManagerBase::IsParamsValid(std::initializer_list<std::string_view> texts) {
    return std::any_of(texts.begin(), texts.end(), [](std::string_view text) { return text.empty(); });
}

bool HttpManagerBase::IsParamsValid(const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(), [](const std::string& text) { return text.empty(); });
}

} // namespace Plovy::Http
