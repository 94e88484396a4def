#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/rest/HttpHandlers.h"
#include "sdk/core/rest/HttpObject.h"
#include "sdk/services/mail/MailRecords.h"
#include "sdk/services/mail/MailSetting.h"

namespace Plovy::Mail {

// The client of the server's mail box and announcement board. Keeps the last mail and announcement lists so
// that a claim or a read mark hands the caller the cached record itself. Every operation answers its
// callback on the main thread in a later frame with the result, the message and the code (0 success).
class MailManager final : public PlovyMonoManager<MailManager> {
public:
    static constexpr std::string_view SDKVersion = "2.0";
    static constexpr std::string_view LogTag = "PlovyMail";

    template <typename T>
    using Callback = Http::HttpResponseEvent<T>;
    using SettingProvider = std::function<std::optional<MailSetting>()>;

    // Only the first call has an effect.
    static void Init(const MailSetting& setting);
    static bool isInited() { return IsHaveInstance() && Instance().isInited_; }
    static MailSetting& Setting() { return Instance().setting_; }
    static std::string ServerUrl() { return Instance().setting_.serverUrl.value_or(""); }
    // An entry every later request carries; a null value is ignored.
    static void SetCustomField(const std::string& key, const Json& value);
    // The provider's setting, when it gives one, becomes the live setting before each request.
    static void SetUpdateSettingDataEvent(SettingProvider provider) { Instance().updateSetting_ = std::move(provider); }

    static std::shared_ptr<Http::HttpObject> GetMailList(Callback<MailList> callback);
    static std::shared_ptr<Http::HttpObject> GetMailReward(const std::vector<std::string>& mailIds,
                                                           Callback<MailRewardList> callback);
    static std::shared_ptr<Http::HttpObject> MarkMailAsRead(const std::string& mailId, int32_t mailScope,
                                                            Callback<std::shared_ptr<MailData>> callback);
    static std::shared_ptr<Http::HttpObject> DeleteMails(const std::vector<std::string>& mails,
                                                         Callback<MailsDeleteResponse> callback);
    static std::shared_ptr<Http::HttpObject> GetAnnouncements(int32_t state, Callback<AnnouncementList> callback);
    static std::shared_ptr<Http::HttpObject> MarkAnnouncementAsRead(const std::string& announcementId,
                                                                    Callback<MarkAnnouncementResponse> callback);
    static std::shared_ptr<Http::HttpObject> GetConfig(Callback<GetConfigResponse> callback);
    static std::shared_ptr<Http::HttpObject> GetMaintenanceNotice(Callback<GetConfigResponse> callback) {
        return GetConfig(std::move(callback));
    }

    static std::shared_ptr<MailData> GetMailDataFromCache(const std::string& mailId);
    static std::shared_ptr<AnnouncementObject> GetAnnouncementFromCache(const std::string& id);
    static size_t CachedMailCount() { return IsHaveInstance() ? Instance().mailCache_.size() : 0; }

    ~MailManager() override;

    bool isTrack() const { return isTrack_; }
    void SetTrack(bool track) { isTrack_ = track; }
    void SetHttpTrack(bool track);
    void Track(const std::string& action, const std::string& code, const std::string& message);

private:
    friend class PlovyMonoManager<MailManager>;
    MailManager() = default;
    using PlovyMonoManagerBase::Init;  // the creation hook, apart from the static Init(setting)

    // The account's token provider, for the mail box calls.
    void OnTokenProvider(const std::string& key, const std::any& data);
    MailClientData GetReqClientData();
    template <typename Body>
    Body NewBody();
    // Calls the caller's callback inside a guard.
    template <typename T>
    static void Answer(const Callback<T>& callback, const T* result, const std::string& message, int32_t code);

    MailSetting setting_;
    SettingProvider updateSetting_;
    bool isInited_ = false;
    bool isTrack_ = false;
    MailClientData clientData_;
    std::map<std::string, std::shared_ptr<MailData>> mailCache_;
    std::map<std::string, std::shared_ptr<AnnouncementObject>> announcementCache_;
};

} // namespace Plovy::Mail
