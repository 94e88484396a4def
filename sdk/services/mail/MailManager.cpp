#include "sdk/services/mail/MailManager.h"

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/log/PlovyTrackHelp.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/rest/UrlQuery.h"
#include "sdk/services/common/PathSegment.h"
#include "sdk/services/mail/MailHttpManager.h"

namespace Plovy::Mail {

namespace {

constexpr int32_t kTimeout = 60;

template <typename T>
using Envelope = MailResponse<T>;

// The caller's code: the envelope's when there is one, else the transport's.
template <typename T>
int32_t CodeOf(const Envelope<T>* envelope, int32_t transportCode) {
    return envelope ? envelope->code : transportCode;
}

} // namespace

template <typename T>
void MailManager::Answer(const Callback<T>& callback, const T* result, const std::string& message, int32_t code) {
    try {
        if (callback) callback(result, message, code);
    } catch (...) {
        PlovyLog::LogException(LogTag, fmt::format("errorCode = {}, errorMsg:{}", code, message),
                               DescribeCurrentException());
    }
}

void MailManager::Init(const MailSetting& setting) {
    MailManager& manager = Instance();
    if (manager.isInited_) return;
    manager.isInited_ = true;
    manager.setting_.Copy(setting);
    const Platform::DeviceDescription device = Platform::SdkPlatform::Device().Describe();
    SetCustomField("protocolVersion", setting.netVersion ? Json(*setting.netVersion) : Json());
    SetCustomField("appLanguage", setting.appLanguage ? Json(*setting.appLanguage) : Json());
    SetCustomField("deviceId", device.deviceId);
    SetCustomField("appVersion", device.applicationVersion);
    SetCustomField("osVersion", device.operatingSystem);
    SetCustomField("systemLanguage", device.systemLanguage);
    SetCustomField("appBundle", device.applicationIdentifier);
    SetCustomField("deviceModel", device.deviceModel);
    PlovyEventDispatch::Register(PlovySDKEventKey::plovySDK_SetGetTokenDelgate,
                                 PlovyEventHandler::Bind<&MailManager::OnTokenProvider>(&manager), false);
    PlovyEventDispatch::Send(PlovyMailNoticeType::plovymail_init);
}

MailManager::~MailManager() {
    if (isInited_ && PlovyEventDispatch::IsHaveInstance())
        PlovyEventDispatch::UnRegister(PlovySDKEventKey::plovySDK_SetGetTokenDelgate,
                                       PlovyEventHandler::Bind<&MailManager::OnTokenProvider>(this));
}

void MailManager::OnTokenProvider(const std::string&, const std::any& data) {
    if (const auto* provider = std::any_cast<Account::PlovyTokenProvider>(&data))
        MailHttpManager::Instance().SetTokenProvider(*provider);
}

void MailManager::SetCustomField(const std::string& key, const Json& value) {
    if (value.is_null()) return;
    Instance().clientData_[key] = value;
}

MailClientData MailManager::GetReqClientData() {
    if (updateSetting_) {
        if (std::optional<MailSetting> provided = updateSetting_()) setting_ = *provided;
    }
    if (setting_.netVersion) SetCustomField("protocolVersion", *setting_.netVersion);
    if (setting_.appLanguage) SetCustomField("appLanguage", *setting_.appLanguage);
    return clientData_;
}

template <typename Body>
Body MailManager::NewBody() {
    Body body;
    body.clientData = GetReqClientData();
    body.userId = setting_.userId.value_or("");
    return body;
}

std::shared_ptr<Http::HttpObject> MailManager::GetMailList(Callback<MailList> callback) {
    MailManager& manager = Instance();
    return MailHttpManager::Instance().StartPost<Envelope<GetMailListResponse>>(
        ServerUrl() + "/api/v1/mails/list", manager.NewBody<MailRequest>(),
        [&manager, callback](const Envelope<GetMailListResponse>* envelope, const std::string& message, int32_t code) {
            if (envelope && code == 0 && envelope->data && envelope->data->mails) {
                manager.mailCache_.clear();
                MailList list;
                for (const MailData& mail : *envelope->data->mails) {
                    auto shared = std::make_shared<MailData>(mail);
                    manager.mailCache_[mail.mailId.value_or("")] = shared;
                    list.push_back(std::move(shared));
                }
                // The list holds the cached records themselves; a later duplicate id replaced an earlier one.
                for (auto& mail : list) mail = manager.mailCache_[mail->mailId.value_or("")];
                Answer<MailList>(callback, &list, message, CodeOf(envelope, code));
                return;
            }
            Answer<MailList>(callback, nullptr, message, CodeOf(envelope, code));
        },
        kTimeout);
}

std::shared_ptr<Http::HttpObject> MailManager::GetMailReward(const std::vector<std::string>& mailIds,
                                                             Callback<MailRewardList> callback) {
    MailManager& manager = Instance();
    GetMailRewardRequest body = manager.NewBody<GetMailRewardRequest>();
    body.mailIds = mailIds;
    return MailHttpManager::Instance().StartPost<Envelope<GetMailRewardResponse>>(
        ServerUrl() + "/api/v1/mails/reward/receive", body,
        [&manager, mailIds, callback](const Envelope<GetMailRewardResponse>* envelope, const std::string& message,
                                      int32_t code) {
            MailRewardList results;
            if (envelope && code == 0 && envelope->code == 0 && envelope->data && envelope->data->rewards) {
                const auto& entries = *envelope->data->rewards;
                for (size_t i = 0; i < entries.size() && i < mailIds.size(); ++i) {
                    MailRewardObject result;
                    result.code = entries[i].code;
                    result.mail = GetMailDataFromCache(mailIds[i]);
                    // A refused claim leaves the mail claimable.
                    if (result.mail && entries[i].code == 0) result.mail->claimed = true;
                    if (entries[i].data) result.rewards = entries[i].data->customRewards;
                    results.push_back(std::move(result));
                }
            }
            Answer<MailRewardList>(callback, &results, message, CodeOf(envelope, code));
        },
        kTimeout);
}

std::shared_ptr<Http::HttpObject> MailManager::MarkMailAsRead(const std::string& mailId, int32_t mailScope,
                                                              Callback<std::shared_ptr<MailData>> callback) {
    MailManager& manager = Instance();
    MailOpenRequest body = manager.NewBody<MailOpenRequest>();
    body.mailId = mailId;
    body.mailScope = mailScope;
    return MailHttpManager::Instance().StartPatchSend<Envelope<MailMarkReadResponse>>(
        ServerUrl() + "/api/v1/mails/read", body,
        [mailId, callback](const Envelope<MailMarkReadResponse>* envelope, const std::string& message, int32_t code) {
            std::shared_ptr<MailData> mail;
            if (envelope && code == 0 && envelope->code == 0) {
                mail = GetMailDataFromCache(mailId);
                if (mail) mail->readed = true;
            }
            Answer<std::shared_ptr<MailData>>(callback, mail ? &mail : nullptr, message, CodeOf(envelope, code));
        },
        kTimeout);
}

std::shared_ptr<Http::HttpObject> MailManager::DeleteMails(const std::vector<std::string>& mails,
                                                           Callback<MailsDeleteResponse> callback) {
    MailsDeleteRequest body = Instance().NewBody<MailsDeleteRequest>();
    body.mails = mails;
    return MailHttpManager::Instance().StartDeleteSend<Envelope<MailsDeleteResponse>>(
        ServerUrl() + "/api/v1/mails", body,
        [callback](const Envelope<MailsDeleteResponse>* envelope, const std::string& message, int32_t code) {
            const MailsDeleteResponse* data = envelope && envelope->data ? &*envelope->data : nullptr;
            Answer<MailsDeleteResponse>(callback, data, message, CodeOf(envelope, code));
        },
        kTimeout);
}

std::shared_ptr<Http::HttpObject> MailManager::GetAnnouncements(int32_t state, Callback<AnnouncementList> callback) {
    MailManager& manager = Instance();
    const MailClientData clientData = manager.GetReqClientData();
    const Platform::DeviceDescription device = Platform::SdkPlatform::Device().Describe();
    Http::QueryPairs query;
    if (state != 0) Http::SetQueryPair(query, "status", std::to_string(state));
    Http::SetQueryPair(query, "store", manager.setting_.storeChannel.value_or(""));
    Http::SetQueryPair(query, "appLanguage", manager.setting_.appLanguage.value_or(""));
    Http::SetQueryPair(query, "systemLanguage", device.systemLanguage);
    Http::SetQueryPair(query, "appVersion", device.applicationVersion);
    Http::SetQueryPair(query, "deviceModel", device.deviceModel);
    Http::SetQueryPair(query, "customData", DataConvert::Dump(Json(clientData)));
    const std::string url = Http::AppendQuery(
        ServerUrl() + "/users/" + Services::EscapePathSegment(manager.setting_.playerId.value_or("")) + "/announcements",
        query, {});
    return MailHttpManager::Instance().StartGetResponse<Envelope<AnnouncementsResponse>>(
        url, nullptr,
        [&manager, callback](const Envelope<AnnouncementsResponse>* envelope, const std::string& message, int32_t code) {
            manager.announcementCache_.clear();
            if (!envelope || !envelope->data) {
                Answer<AnnouncementList>(callback, nullptr, message, CodeOf(envelope, code));
                return;
            }
            AnnouncementList list;
            for (const AnnouncementObject& item : envelope->data->list.value_or(std::vector<AnnouncementObject>{})) {
                manager.announcementCache_[item.id] = std::make_shared<AnnouncementObject>(item);
            }
            for (const AnnouncementObject& item : envelope->data->list.value_or(std::vector<AnnouncementObject>{})) {
                list.push_back(manager.announcementCache_[item.id]);
            }
            Answer<AnnouncementList>(callback, &list, message, CodeOf(envelope, code));
        },
        kTimeout);
}

std::shared_ptr<Http::HttpObject> MailManager::MarkAnnouncementAsRead(const std::string& announcementId,
                                                                      Callback<MarkAnnouncementResponse> callback) {
    MailManager& manager = Instance();
    MarkAnnouncementsRequest body = manager.NewBody<MarkAnnouncementsRequest>();
    body.announcementId = announcementId;
    const std::string url = ServerUrl() + "/users/" + Services::EscapePathSegment(manager.setting_.playerId.value_or("")) +
                            "/announcements/" + Services::EscapePathSegment(announcementId) + "?action=read";
    return MailHttpManager::Instance().StartPatchSend<Envelope<MarkAnnouncementResponse>>(
        url, body,
        [announcementId, callback](const Envelope<MarkAnnouncementResponse>* envelope, const std::string& message,
                                   int32_t code) {
            if (!envelope || !envelope->data) {
                Answer<MarkAnnouncementResponse>(callback, nullptr, message, CodeOf(envelope, code));
                return;
            }
            MarkAnnouncementResponse data = *envelope->data;
            if (std::shared_ptr<AnnouncementObject> cached = GetAnnouncementFromCache(announcementId)) {
                cached->status = envelope->code == 0 ? 1 : 0;
                data.item = cached;
            }
            Answer<MarkAnnouncementResponse>(callback, &data, message, CodeOf(envelope, code));
        },
        kTimeout);
}

std::shared_ptr<Http::HttpObject> MailManager::GetConfig(Callback<GetConfigResponse> callback) {
    GetConfigRequest body;
    body.clientData = Instance().GetReqClientData();
    return MailHttpManager::Instance().StartPost_NoWait<Envelope<GetConfigResponse>>(
        ServerUrl() + "/api/v1/config", body,
        [callback](const Envelope<GetConfigResponse>* envelope, const std::string& message, int32_t code) {
            const GetConfigResponse* data = envelope && envelope->data ? &*envelope->data : nullptr;
            Answer<GetConfigResponse>(callback, data, message, CodeOf(envelope, code));
        },
        kTimeout);
}

std::shared_ptr<MailData> MailManager::GetMailDataFromCache(const std::string& mailId) {
    auto& cache = Instance().mailCache_;
    auto it = cache.find(mailId);
    return it == cache.end() ? nullptr : it->second;
}

std::shared_ptr<AnnouncementObject> MailManager::GetAnnouncementFromCache(const std::string& id) {
    auto& cache = Instance().announcementCache_;
    auto it = cache.find(id);
    return it == cache.end() ? nullptr : it->second;
}

void MailManager::SetHttpTrack(bool track) { MailHttpManager::Instance().IsTrackRequest = track; }

void MailManager::Track(const std::string& action, const std::string& code, const std::string& message) {
    if (isTrack_) PlovyTrackHelp::Track(std::string(LogTag), action, code, message);
}

} // namespace Plovy::Mail
