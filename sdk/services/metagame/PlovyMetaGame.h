#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/update/PlovyUpdateManager.h"
#include "sdk/core/util/DataUtile.h"
#include "sdk/core/util/ReentrantList.h"
#include "sdk/services/metagame/MetaGameEvent.h"
#include "sdk/services/metagame/MetaGameHttpManager.h"
#include "sdk/services/metagame/MetaGameInfo.h"
#include "sdk/services/metagame/MetaGameVersion.h"
#include "sdk/services/metagame/action/IAction.h"

namespace Plovy::MetaGame {

class ActionGroup;
class MetaGameConfig;
namespace Command {
class CommandManager;
}

// The bus keys of the sync.
struct PlovyMetaGameNoticeType {
    static constexpr std::string_view plovymetagame_init = "plovymetagame_init";
    static constexpr std::string_view plovymetagame_changeUserId = "plovymetagame_changeUserId";
};

// The meta-game action sync: numbered actions kept in SQLite until the server confirms them, pushed in
// batches of ascending transaction id; queries of the user's server state; a server-corrected clock.
// Main thread only; everything is reached through the static operations.
class PlovyMetaGame final : public PlovyMonoManager<PlovyMetaGame> {
public:
    static constexpr std::string_view defaultUser = "defaultUser";
    static constexpr std::string_view SDKVersion = "1.0.0";

    // (code, the reply data or null, the actions that were sent)
    using PushActionErrorHandler = std::function<void(int32_t, const Json&, const std::vector<Action::ActionPtr>&)>;
    using HandlerHandle = ReentrantList<PushActionErrorHandler>::Handle;

    static void Init(MetaGameSetting settings, MetaGameTokenProvider provider);
    static bool IsInited();
    static const MetaGameSetting& Setting();
    static void SetUserId(const std::string& id);
    static std::string UserId();
    // A decimal id as an unsigned number, otherwise the text itself.
    static Json ConvertUserId();
    static MetaGameVersion& Versions();
    static std::string ClientVersion();
    static void SetClientVersion(const std::string& version);
    static void SetTokenDelgate(MetaGameTokenProvider provider);
    static const IMetaGameInfo* UserInfo();

    static void SetCustomInfoString(const std::string& text);
    static void SetCustomInfoObject(std::shared_ptr<IMetaData> object);
    static void SaveInfo();
    static void SaveInfoImmediate();

    // Store a new action and request a push; none when the name or the data is empty.
    static Action::ActionPtr PushActionJson(const std::string& name, const std::string& json);
    static Action::ActionPtr PushActionObject(const std::string& name, const Json& data);
    static Action::ActionPtr PushActionJsonImmediate(const std::string& name, const std::string& json,
                                                     MetaGameEvent<MetaGameMap> callback);
    static Action::ActionPtr PushActionObjectImmediate(const std::string& name, const Json& data,
                                                       MetaGameEvent<MetaGameMap> callback);
    static void DoPush(MetaGameEvent<MetaGameMap> callback);
    static void SendAllAction(MetaGameEvent<MetaGameMap> callback) { DoPush(std::move(callback)); }
    static void SendSingleActionJson(const std::string& name, const std::string& json,
                                     MetaGameEvent<MetaGameMap> callback);
    static void SendSingleActionObject(const std::string& name, const Json& data, MetaGameEvent<MetaGameMap> callback);

    static void GetUserInfo(MetaGameEvent<MetaGameMap> callback);
    static void GetUserBuildings(MetaGameEvent<MetaGameMapList> callback);
    static void GetUserTreasureBoxes(MetaGameEvent<MetaGameMapList> callback);
    static void GetUserResidents(MetaGameEvent<MetaGameMapList> callback);
    static void GetUserAllInfo(MetaGameEvent<MetaGameMap> callback);
    static void GetCompareUserProfile(const MetaGameMap& body, MetaGameEvent<MetaGameMap> callback);
    // Sent at once, outside the queue; its reply corrects the clock.
    static void GetUserCounter(MetaGameEvent<MetaGameMap> callback);
    // Raises the next transaction id past the server's "latestTransId".
    static void TryUpdateUserInfo(const MetaGameMap* map);

    // Milliseconds since 0001-01-01 UTC on the server-corrected clock (the services' UTC clock until the
    // first counter reply with a "Date").
    static int64_t UTCServerTime();

    // Drops the current user's pending actions and custom text and cancels the queued commands.
    static void ClearLocalData();
    static std::vector<Action::ActionPtr> GetActions();
    static void RemoveActions(const std::vector<Action::ActionPtr>& actions);
    static void RemoveActions(std::span<const int64_t> transIds);
    static bool AddSending(const Action::ActionPtr& action);
    static bool ContainsSending(const Action::ActionPtr& action);

    static HandlerHandle AddPushActionErrorHandler(PushActionErrorHandler handler);
    static void RemovePushActionErrorHandler(HandlerHandle handle);
    static void RaisePushActionError(int32_t code, const Json& data, const std::vector<Action::ActionPtr>& sent);
    // Removes what the server confirmed and counts it.
    static void RemoveConfirmed(const std::vector<Action::ActionPtr>& actions);
    static void RemoveConfirmed(std::span<const int64_t> transIds);

    // Seconds between timed pushes; below -0.99 the timer is off.
    static float SendingIntervalTime();
    static void SetSendingIntervalTime(float seconds);
    // Changes with every user switch: replies for an earlier user remove nothing.
    static uint64_t UserGeneration();
    // Pending actions stored for the current user.
    static size_t PendingCount();
    // Actions the server confirmed (accepted or skipped) during this run.
    static size_t ConfirmedCount();
    // Commands queued or still running.
    static size_t CommandCount();

    static bool isTrack();
    static void SetTrack(bool track);
    static void SetHttpTrack(bool track);
    void Track(const std::string& action, const std::string& code, const std::string& message) const;

    ~PlovyMetaGame() override;

protected:
    void Init() override;

private:
    friend class PlovyMonoManager<PlovyMetaGame>;
    PlovyMetaGame();

    // Before Init: the error "must init first." and false.
    static bool CheckInited();
    void UpdateMetaGame();
    void UpdateTimer();
    void UpdateSave();
    void AddPushCommand(MetaGameEvent<MetaGameMap> callback);
    Action::ActionPtr Store(Action::ActionPtr action);
    void ActionSignal(std::function<void(bool)> done);
    void CorrectionTime(double start, const std::optional<std::string>& date);

    MetaGameSetting setting_;
    MetaGameVersion versions_;
    std::unique_ptr<MetaGameInfo> userInfo_;
    std::unique_ptr<ActionGroup> actionGroup_;
    std::unique_ptr<MetaGameConfig> config_;
    std::unique_ptr<Command::CommandManager> commandManager_;
    ReentrantList<PushActionErrorHandler> onPushActionError_;
    std::optional<PlovyUpdateManager::UpdateEntry> updateEntry_;
    std::string metaGamePath_;
    float sendingIntervalTime_ = 20.0f;
    float updateTimer_ = 0.0f;
    bool waitSaveInfo_ = false;
    bool isInited_ = false;
    bool isTrack_ = false;
    uint64_t userGeneration_ = 0;
    size_t confirmedCount_ = 0;
    double startRunTime_ = 0.0;
    int64_t serverTime_ = 0;
    bool isInitServerTime_ = false;
};

} // namespace Plovy::MetaGame
