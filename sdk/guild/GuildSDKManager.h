#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/rest/HttpEvent.h"
#include "sdk/core/rest/HttpObject.h"
#include "sdk/guild/core/GuildMulticast.h"
#include "sdk/guild/core/GuildSetting.h"
#include "sdk/guild/core/GuildTypes.h"
#include "sdk/guild/core/MessageEvent.h"
#include "sdk/guild/modules/GuildOperations.h"
#include "sdk/guild/records/ActionRecords.h"
#include "sdk/guild/records/ChatRecords.h"
#include "sdk/guild/records/GuildRecords.h"
#include "sdk/services/account/PlovyTokenProvider.h"

namespace Plovy::Guild {

class GuildModuleBase;
class GuildInfo;
class GuildInteractive;
class GuildControl;
class GuildActionModule;
class GuildTradeModule;
class GuildActivityModule;

using GuildModuleCreator = std::function<std::shared_ptr<GuildModuleBase>()>;
// Module types with the class that serves each, in table order.
using GuildModuleTable = std::vector<std::pair<GuildModuleType, GuildModuleCreator>>;

class GuildModuleFactroy {
public:
    // "GuildDefault": the default modules; any other key: an empty table.
    static GuildModuleTable GetModuleMap(std::string_view key);
};

// The single entry point of the guild client: the session settings, the feature modules, the guild-server
// login and the events the modules raise. All operations are static and act on the one manager, created on
// first use. Main thread only.
class GuildSDKManager : public PlovyMonoManager<GuildSDKManager> {
public:
    static constexpr std::string_view SDKVersion = "1.0";

    // Start, stop and settings.
    static void InitSDK(const GuildSettingSetData& set);
    static void UnInit();
    static void UnitEvent();
    static void SetConfig(const GuildSettingSetData& set);
    static GuildSetting& Setting() { return *Instance().setting_; }
    static const std::shared_ptr<GuildSetting>& SharedSetting() { return Instance().setting_; }
    static GuildExtraSetting& ExtraSetting() { return Instance().extraSetting_; }
    static const std::string& ServerUrl() { return Instance().serverUrl_; }
    static void SetGuildServerUrl(std::optional<std::string> url) { Instance().serverUrl_ = url.value_or(""); }
    static std::string GetUrl(const std::string& path) { return ServerUrl() + "/" + path; }
    static void SetGuildID(const std::optional<std::string>& id) { Setting().GuildID = id.value_or(""); }
    static void SetUser(const std::optional<std::string>& user);
    static std::function<std::string()>& CreatTransIdDelgate() { return Instance().creatTransIdDelgate_; }
    static std::string GetTransId();
    static IMLogLevel& IMLogLev() { return imLogLev_; }
    // The account's access-token provider: the guild login sends its token for the server to check.
    static void SetAccountTokenProvider(Account::PlovyTokenProvider provider) {
        Instance().accountTokenProvider_ = std::move(provider);
    }

    // Modules.
    template <typename T>
    static void SetModuleType(GuildModuleType type) {
        SetModuleCreator(type, [] { return std::make_shared<T>(); });
    }
    static void SetModuleCreator(GuildModuleType type, GuildModuleCreator creator);
    static void AddModule(const std::shared_ptr<GuildModuleBase>& module);
    static void ReleaseAllModule();
    static std::shared_ptr<GuildModuleBase> GetModule(GuildModuleType type);
    static std::vector<std::shared_ptr<GuildModuleBase>> GetModuleList();
    static GuildInfo* InfoModule();
    static GuildInteractive* InteractiveModule();
    static GuildControl* ControlModule();
    static GuildActionModule* ActionModule();
    static GuildTradeModule* TradeModule();
    static GuildActivityModule* ActivityModule();

    // Login.
    static GuildLoginState LoginState() { return Instance().loginState_; }
    static bool IsLogin() { return LoginState() == GuildLoginState::succ; }
    static bool IsIMLogin();
    static void Login(const std::optional<PlovyCustomJsonData>& info, MessageDelgate<GuildSetting> onComplete);
    static void LoginAll(const std::optional<PlovyCustomJsonData>& info, MessageDelgate<GuildSetting> onComplete);
    static void LoginOut(MessageDelgate<> onComplete);
    static void SetLoginData(const std::string& json);
    static void SetLoginData(int32_t code, const GuildSettingResponse* response);
    static void RestLoginData();
    static void StopAllRequest();

    // Events.
    static void SendEvent(const MesssageEventBase& event);
    // Calls an allowed operation of a module by its parameter names; a name the map lacks gets none.
    static void SendCommand(GuildModuleBase* module, const GuildOperation* operation,
                            const std::optional<std::map<std::string, Json>>& arguments, OperationReport report = {});
    // The language texts of the keys; "multiLanguage" with "languageKey" and "multiLanguageId".
    static std::shared_ptr<Http::HttpObject> GetLanguageData(const std::string& languageId, const std::string& languageKey,
                                                             MessageDelgate<GetLanguageDataResponse> onComplete);
    // An action that arrived in the guild's chat group, and one addressed to the user.
    static void OnReciveGroupAction(const ActionData& action);
    static void OnReciveC2CAction(const ActionData& action);

    static Http::HttpEvent<int32_t>& OnHttpTimeTooLong();
    static Http::HttpEvent<Http::HttpObject&>& OnHttpStartEvent();
    static Http::HttpEvent<Http::HttpObject&>& OnHttpFinishedEvent();

    // Every module event other than a new message, a system tip or a message update.
    static inline GuildMulticast<const MesssageEventBase&> OnReciveEvent;
    // Every new message, after its category's event; the category events; message updates.
    static inline GuildMulticast<const GuildMessageEntity&> OnReciveAllMessage;
    static inline GuildMulticast<const GuildMessageEntity&> OnReciveGuildMessage;
    static inline GuildMulticast<const GuildMessageEntity&> OnReciveOtherGroupMessage;
    // One-to-one messages from anyone but the system notice user, and the notices of that user.
    static inline GuildMulticast<const GuildMessageEntity&> OnReciveC2CMessage;
    static inline GuildMulticast<const GuildMessageEntity&> OnReciveNoticeMessage;
    static inline GuildMulticast<const GuildMessageEntity&> OnReciveUpdateMessage;
    // System tips of another group (or of none), and of the user's guild.
    static inline GuildMulticast<const GroupSystemMessageEntity&> OnReciveGroupSystemMessage;
    static inline GuildMulticast<const GroupSystemMessageEntity&> OnReciveGuildSystemMessage;
    // The user was accepted into a guild, or removed from it.
    static inline GuildMulticast<const ActionData&> OnJoinedGuild;
    static inline GuildMulticast<const ActionData&> OnKickedGuild;
    // The messaging session was taken over elsewhere; the server rejected the guild token.
    static inline GuildMulticast<> OnKickOffline;
    static inline GuildMulticast<> OnTokenfail;

    // Tracking.
    bool isTrack() const { return isTrack_; }
    void SetTrack(bool track) { isTrack_ = track; }
    void SetHttpTrack(bool track);
    void Track(const std::string& action, const std::string& code, const std::string& message);

    ~GuildSDKManager() override;

protected:
    void Init() override;

private:
    friend class PlovyMonoManager<GuildSDKManager>;
    GuildSDKManager() = default;

    void OnReciveMessageEventCall(const MesssageEventBase& event);
    void OnReciveNewMessage(GuildMessageEntity message);
    void OnReciveSystemTip(const GroupSystemMessageEntity& tip);
    void OnReciveSystemEvent(const MesssageEventBase& event);
    static void RaiseMessage(const GuildMulticast<const GuildMessageEntity&>& event, const std::string& key,
                             const GuildMessageEntity& message);
    void SendLogin(const std::optional<PlovyCustomJsonData>& info, const MessageDelgate<GuildSetting>& onComplete,
                   std::optional<std::string> accessToken);

    std::function<std::string()> creatTransIdDelgate_;
    GuildExtraSetting extraSetting_;
    std::shared_ptr<GuildSetting> setting_ = std::make_shared<GuildSetting>();
    std::string serverUrl_;
    GuildLoginState loginState_ = GuildLoginState::none;
    bool isInited_ = false;
    GuildModuleTable moduleTypes_;
    std::vector<std::pair<GuildModuleType, std::shared_ptr<GuildModuleBase>>> moduleMap_;
    Account::PlovyTokenProvider accountTokenProvider_;
    bool isTrack_ = false;

    static inline IMLogLevel imLogLev_ = IMLogLevel::imLog_Off;
};

} // namespace Plovy::Guild
