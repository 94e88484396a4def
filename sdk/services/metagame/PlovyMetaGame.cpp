#include "sdk/services/metagame/PlovyMetaGame.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/log/PlovyTrackHelp.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/services/common/PathSegment.h"
#include "sdk/services/common/UtcClock.h"
#include "sdk/services/metagame/MetaGameClock.h"
#include "sdk/services/metagame/MetaGameConfig.h"
#include "sdk/services/metagame/MetaGameLog.h"
#include "sdk/services/metagame/action/ActionBase.h"
#include "sdk/services/metagame/action/ActionGroup.h"
#include "sdk/services/metagame/command/CommandManager.h"

namespace Plovy::MetaGame {

using Command::CommandType;

namespace {

double RealTime() { return Platform::SdkPlatform::Frames().RealtimeSinceStartup(); }

} // namespace

PlovyMetaGame::PlovyMetaGame() = default;

PlovyMetaGame::~PlovyMetaGame() {
    if (updateEntry_ && PlovyUpdateManager::IsHaveInstance()) PlovyUpdateManager::RemoveUpdate(*updateEntry_);
}

void PlovyMetaGame::Init() {
    const std::filesystem::path folder = Platform::SdkPlatform::Data().PersistentDataPath() / "PlovyMetaGame";
    metaGamePath_ = folder.string();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string appVersion = Platform::SdkPlatform::Device().Describe().applicationVersion;
    versions_.Set("SDKVersion", std::string(SDKVersion));
    versions_.Set("appVersion", appVersion);
    versions_.Set("clientVersion", appVersion);
    commandManager_ = std::make_unique<Command::CommandManager>();
    updateEntry_ = PlovyUpdateManager::AddUpdate([this] { UpdateMetaGame(); });
}

bool PlovyMetaGame::CheckInited() {
    if (Instance().isInited_) return true;
    MetaGameLog::LogError("must init first.");
    return false;
}

void PlovyMetaGame::Init(MetaGameSetting settings, MetaGameTokenProvider provider) {
    PlovyMetaGame& self = Instance();
    if (self.isInited_) return;
    self.isInited_ = true;
    MetaGameHttpManager::Instance().tokenDelgate = std::move(provider);
    self.setting_ = std::move(settings);
    self.config_ = std::make_unique<MetaGameConfig>();
    self.userInfo_ = std::make_unique<MetaGameInfo>();
    SetUserId(self.config_->UserId());
    PlovyEventDispatch::Send(PlovyMetaGameNoticeType::plovymetagame_init);
    PlovyEventDispatch::SetSignal(PlovySDKSignalKey::plovySignal_MetaGameActionClear,
                                  [](PlovyEventDispatch::SignalEnd done) { Instance().ActionSignal(std::move(done)); });
}

bool PlovyMetaGame::IsInited() { return IsHaveInstance() && Instance().isInited_; }
const MetaGameSetting& PlovyMetaGame::Setting() { return Instance().setting_; }
MetaGameVersion& PlovyMetaGame::Versions() { return Instance().versions_; }

std::string PlovyMetaGame::ClientVersion() {
    const std::optional<Json> value = Instance().versions_.Get("clientVersion");
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

void PlovyMetaGame::SetClientVersion(const std::string& version) { Instance().versions_.Set("clientVersion", version); }

void PlovyMetaGame::SetTokenDelgate(MetaGameTokenProvider provider) {
    MetaGameHttpManager::Instance().tokenDelgate = std::move(provider);
}

const IMetaGameInfo* PlovyMetaGame::UserInfo() { return Instance().userInfo_.get(); }

std::string PlovyMetaGame::UserId() {
    const PlovyMetaGame& self = Instance();
    return self.userInfo_ ? self.userInfo_->UserId() : std::string();
}

Json PlovyMetaGame::ConvertUserId() {
    const std::string id = UserId();
    size_t begin = 0, end = id.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(id[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(id[end - 1]))) --end;
    std::string_view digits(id.data() + begin, end - begin);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    uint64_t value = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || rest != digits.data() + digits.size() || (negative && value != 0)) {
        return id;
    }
    return value;
}

void PlovyMetaGame::SetUserId(const std::string& id) {
    if (!CheckInited()) return;
    PlovyMetaGame& self = Instance();
    if (id.empty() || id == UserId()) return;
    const std::string defaultId(defaultUser);
    if (!self.userInfo_->GetUserData(id)) {
        auto row = std::make_shared<MetaGameInfoData>();
        row->UserId = id;
        if (id != defaultId && self.config_->UserId() == defaultId) {
            // The first switch away from the default user takes over what was recorded before the login.
            if (std::shared_ptr<MetaGameInfoData> before = self.userInfo_->GetUserData(defaultId)) {
                row->TransId = before->TransId;
                row->CustomInfo = before->CustomInfo;
            }
            self.actionGroup_.reset();
            ActionGroup::RenameActionTable(defaultId, id);
            MetaGameLog::Log("Set User to defaultUser success.");
        }
        self.userInfo_->AddUser(row);
    }
    self.config_->SetUserId(id);
    self.config_->Save();
    self.userInfo_->SetUserId(id);
    self.userInfo_->Load();
    self.actionGroup_ = std::make_unique<ActionGroup>(id);
    ++self.userGeneration_;
    MetaGameLog::Log("change user to " + id);
    PlovyEventDispatch::Send(PlovyMetaGameNoticeType::plovymetagame_changeUserId, std::any(id));
}

void PlovyMetaGame::SetCustomInfoString(const std::string& text) {
    if (CheckInited()) Instance().userInfo_->SetCustomInfoString(text);
}

void PlovyMetaGame::SetCustomInfoObject(std::shared_ptr<IMetaData> object) {
    if (CheckInited()) Instance().userInfo_->SetCustomInfoObject(std::move(object));
}

void PlovyMetaGame::SaveInfo() { Instance().waitSaveInfo_ = true; }

void PlovyMetaGame::SaveInfoImmediate() {
    if (CheckInited()) Instance().userInfo_->Save();
}

Action::ActionPtr PlovyMetaGame::Store(Action::ActionPtr action) {
    auto* base = dynamic_cast<Action::ActionBase*>(action.get());
    if (base == nullptr) return nullptr;
    base->SetTransId(userInfo_->SeekTransId());
    base->SetVersion(versions_.ToString());
    actionGroup_->Add(action);
    return action;
}

namespace {

Action::ActionPtr MakeJsonAction(const std::string& name, const std::string& json) {
    if (name.empty() || json.empty()) return nullptr;
    return std::make_shared<Action::ActionJson>(name, json);
}

Action::ActionPtr MakeObjectAction(const std::string& name, const Json& data) {
    if (name.empty() || data.is_null()) return nullptr;
    return std::make_shared<Action::ActionObject>(name, data);
}

} // namespace

Action::ActionPtr PlovyMetaGame::PushActionJson(const std::string& name, const std::string& json) {
    if (!CheckInited()) return nullptr;
    Action::ActionPtr action;
    Guarded([&] {
        action = Instance().Store(MakeJsonAction(name, json));
        if (action) Instance().AddPushCommand(nullptr);
    });
    return action;
}

Action::ActionPtr PlovyMetaGame::PushActionObject(const std::string& name, const Json& data) {
    if (!CheckInited()) return nullptr;
    Action::ActionPtr action;
    Guarded([&] {
        action = Instance().Store(MakeObjectAction(name, data));
        if (action) Instance().AddPushCommand(nullptr);
    });
    return action;
}

Action::ActionPtr PlovyMetaGame::PushActionJsonImmediate(const std::string& name, const std::string& json,
                                                         MetaGameEvent<MetaGameMap> callback) {
    if (!CheckInited()) return nullptr;
    Action::ActionPtr action;
    Guarded([&] {
        action = Instance().Store(MakeJsonAction(name, json));
        Instance().AddPushCommand(std::move(callback));
    });
    return action;
}

Action::ActionPtr PlovyMetaGame::PushActionObjectImmediate(const std::string& name, const Json& data,
                                                           MetaGameEvent<MetaGameMap> callback) {
    if (!CheckInited()) return nullptr;
    Action::ActionPtr action;
    Guarded([&] {
        action = Instance().Store(MakeObjectAction(name, data));
        Instance().AddPushCommand(std::move(callback));
    });
    return action;
}

void PlovyMetaGame::AddPushCommand(MetaGameEvent<MetaGameMap> callback) {
    updateTimer_ = 0.0f;
    if (actionGroup_ && actionGroup_->Count() >= 1) {
        commandManager_->Add(CommandType::push, std::any(std::move(callback)));
    } else if (callback) {
        Guarded([&] { callback(0, std::nullopt, ""); });
    }
}

void PlovyMetaGame::DoPush(MetaGameEvent<MetaGameMap> callback) {
    if (!CheckInited()) return;
    Guarded([&] { Instance().AddPushCommand(std::move(callback)); });
}

void PlovyMetaGame::SendSingleActionJson(const std::string& name, const std::string& json,
                                         MetaGameEvent<MetaGameMap> callback) {
    if (!CheckInited()) return;
    PlovyMetaGame& self = Instance();
    self.AddPushCommand(nullptr);
    self.commandManager_->Add(CommandType::singleAction, std::any(std::move(callback)),
                              std::any(std::make_shared<Action::ActionJson>(name, json)));
}

void PlovyMetaGame::SendSingleActionObject(const std::string& name, const Json& data,
                                           MetaGameEvent<MetaGameMap> callback) {
    if (!CheckInited()) return;
    PlovyMetaGame& self = Instance();
    self.AddPushCommand(nullptr);
    self.commandManager_->Add(CommandType::singleAction, std::any(std::move(callback)),
                              std::any(Action::ActionPtr(std::make_shared<Action::ActionObject>(name, data))));
}

void PlovyMetaGame::GetUserInfo(MetaGameEvent<MetaGameMap> callback) {
    if (CheckInited()) Instance().commandManager_->Add(CommandType::getUserInfo, std::any(std::move(callback)));
}

void PlovyMetaGame::GetUserBuildings(MetaGameEvent<MetaGameMapList> callback) {
    if (CheckInited()) Instance().commandManager_->Add(CommandType::getUserBuildings, std::any(std::move(callback)));
}

void PlovyMetaGame::GetUserTreasureBoxes(MetaGameEvent<MetaGameMapList> callback) {
    if (CheckInited()) Instance().commandManager_->Add(CommandType::getTreasureBoxes, std::any(std::move(callback)));
}

void PlovyMetaGame::GetUserResidents(MetaGameEvent<MetaGameMapList> callback) {
    if (CheckInited()) Instance().commandManager_->Add(CommandType::getResidents, std::any(std::move(callback)));
}

void PlovyMetaGame::GetUserAllInfo(MetaGameEvent<MetaGameMap> callback) {
    if (CheckInited()) Instance().commandManager_->Add(CommandType::getUserAllInfo, std::any(std::move(callback)));
}

void PlovyMetaGame::GetCompareUserProfile(const MetaGameMap& body, MetaGameEvent<MetaGameMap> callback) {
    if (CheckInited()) {
        Instance().commandManager_->Add(CommandType::compareCurrentUserProfile, std::any(std::move(callback)),
                                        std::any(body));
    }
}

void PlovyMetaGame::GetUserCounter(MetaGameEvent<MetaGameMap> callback) {
    if (!CheckInited()) return;
    const double start = RealTime();
    MetaRequestPath path("v1/users/" + Services::EscapePathSegment(UserId()) + "/counter");
    path.AddKeyword("clientTime", std::to_string(Services::UtcClock::NowMilliseconds()));
    auto request = std::make_shared<std::weak_ptr<Http::HttpObject>>();
    *request = MetaGameHttpManager::Instance().StartRequest_Token(
        path.GetRequestUrl(), Http::HTTPMethodType::GET, nullptr,
        [start, callback, request](const MetaGameEnvelope* response, const std::string& message, int32_t code) {
            const std::shared_ptr<Http::HttpObject> sent = request->lock();
            Guarded([&] { Instance().CorrectionTime(start, sent ? sent->GetServerDataTime() : std::nullopt); });
            if (code == 0 && response != nullptr) {
                const Json data = response->data.value_or(Json());
                std::optional<MetaGameMap> map;
                if (data.is_object()) map.emplace(data.get_ref<const MetaGameMap&>());
                TryUpdateUserInfo(map ? &*map : nullptr);
                if (callback) Guarded([&] { callback(response->code, map, ""); });
            } else if (callback) {
                Guarded([&] { callback(code, std::nullopt, message); });
            }
        });
}

void PlovyMetaGame::CorrectionTime(double start, const std::optional<std::string>& date) {
    if (!date) return;
    const std::optional<int64_t> serverMs = ParseHttpDate(*date);
    if (!serverMs) return;
    double half = (RealTime() - start) * 0.5;
    if (half > 2.0) {
        MetaGameLog::LogError("The server return time exceeds 2 seconds.");
        half = 2.0;
    }
    serverTime_ = *serverMs + static_cast<int64_t>(half * 1000.0);
    startRunTime_ = start + half;
    isInitServerTime_ = true;
}

int64_t PlovyMetaGame::UTCServerTime() {
    const PlovyMetaGame& self = Instance();
    if (self.isInitServerTime_) {
        return self.serverTime_ + static_cast<int64_t>((RealTime() - self.startRunTime_) * 1000.0);
    }
    return Services::UtcClock::NowMilliseconds() + DataUtile::EpochMillisecondsSinceYearOne;
}

void PlovyMetaGame::TryUpdateUserInfo(const MetaGameMap* map) {
    if (map == nullptr || !IsInited()) return;
    const auto it = map->find("latestTransId");
    if (it == map->end()) return;
    Guarded([&] {
        MetaGameInfo& info = *Instance().userInfo_;
        if (!it->second.is_number_integer()) {
            MetaGameLog::LogError("latestTransId is not an integer.");
            return;
        }
        const int64_t server = it->second.get<int64_t>();
        MetaGameLog::LogFormat("UserInfo LocalTransId = {0}, serverTransId = {1}", info.TransId(), server);
        if (server >= info.TransId()) {
            info.SetTransId(server + 1);
            info.Save();
        }
    });
}

void PlovyMetaGame::ClearLocalData() {
    if (!CheckInited()) return;
    PlovyMetaGame& self = Instance();
    self.actionGroup_->Clear();
    self.userInfo_->Clear();
    self.commandManager_->Clear();
}

std::vector<Action::ActionPtr> PlovyMetaGame::GetActions() {
    const PlovyMetaGame& self = Instance();
    return self.actionGroup_ ? self.actionGroup_->GetValues() : std::vector<Action::ActionPtr>();
}

void PlovyMetaGame::RemoveActions(const std::vector<Action::ActionPtr>& actions) {
    if (!actions.empty() && Instance().actionGroup_) Instance().actionGroup_->RemoveList(actions);
}

void PlovyMetaGame::RemoveActions(std::span<const int64_t> transIds) {
    if (!transIds.empty() && Instance().actionGroup_) Instance().actionGroup_->RemoveList(transIds);
}

void PlovyMetaGame::RemoveConfirmed(const std::vector<Action::ActionPtr>& actions) {
    Instance().confirmedCount_ += actions.size();
    RemoveActions(actions);
}

void PlovyMetaGame::RemoveConfirmed(std::span<const int64_t> transIds) {
    PlovyMetaGame& self = Instance();
    for (int64_t id : transIds) {
        if (self.actionGroup_ && self.actionGroup_->Get(id)) ++self.confirmedCount_;
    }
    RemoveActions(transIds);
}

bool PlovyMetaGame::AddSending(const Action::ActionPtr& action) {
    return Instance().actionGroup_ && Instance().actionGroup_->AddSending(action);
}

bool PlovyMetaGame::ContainsSending(const Action::ActionPtr& action) {
    return Instance().actionGroup_ && Instance().actionGroup_->ContainsSending(action);
}

PlovyMetaGame::HandlerHandle PlovyMetaGame::AddPushActionErrorHandler(PushActionErrorHandler handler) {
    return Instance().onPushActionError_.Add(std::move(handler));
}

void PlovyMetaGame::RemovePushActionErrorHandler(HandlerHandle handle) { Instance().onPushActionError_.Remove(handle); }

void PlovyMetaGame::RaisePushActionError(int32_t code, const Json& data, const std::vector<Action::ActionPtr>& sent) {
    Instance().onPushActionError_.ForEach([&](PushActionErrorHandler& handler, HandlerHandle) {
        if (handler) Guarded([&] { handler(code, data, sent); });
    });
}

float PlovyMetaGame::SendingIntervalTime() { return Instance().sendingIntervalTime_; }
void PlovyMetaGame::SetSendingIntervalTime(float seconds) { Instance().sendingIntervalTime_ = seconds; }
uint64_t PlovyMetaGame::UserGeneration() { return Instance().userGeneration_; }

size_t PlovyMetaGame::PendingCount() {
    const PlovyMetaGame& self = Instance();
    return self.actionGroup_ ? self.actionGroup_->Count() : 0;
}

size_t PlovyMetaGame::ConfirmedCount() { return Instance().confirmedCount_; }

size_t PlovyMetaGame::CommandCount() {
    const PlovyMetaGame& self = Instance();
    const auto& running = self.commandManager_->Running();
    return self.commandManager_->QueuedCount() + (running && !running->IsDone() ? 1 : 0);
}

void PlovyMetaGame::ActionSignal(std::function<void(bool)> done) {
    Guarded([&] {
        if (actionGroup_ && actionGroup_->Count() > 0) {
            AddPushCommand([done](int32_t code, const std::optional<MetaGameMap>&, const std::string&) {
                done(code == 0);
            });
        } else {
            done(true);
        }
    });
}

void PlovyMetaGame::UpdateMetaGame() {
    if (!isInited_) return;
    Guarded([&] { UpdateTimer(); });
    Guarded([&] { UpdateSave(); });
    Guarded([&] { commandManager_->Update(); });
}

void PlovyMetaGame::UpdateTimer() {
    if (sendingIntervalTime_ < -0.99f) return;
    updateTimer_ += Platform::SdkPlatform::Frames().UnscaledDeltaTime();
    if (updateTimer_ >= sendingIntervalTime_) AddPushCommand(nullptr);
}

void PlovyMetaGame::UpdateSave() {
    if (!waitSaveInfo_) return;
    userInfo_->Save();
    waitSaveInfo_ = false;
}

bool PlovyMetaGame::isTrack() { return Instance().isTrack_; }
void PlovyMetaGame::SetTrack(bool track) { Instance().isTrack_ = track; }
void PlovyMetaGame::SetHttpTrack(bool track) { MetaGameHttpManager::Instance().IsTrackRequest = track; }

void PlovyMetaGame::Track(const std::string& action, const std::string& code, const std::string& message) const {
    if (isTrack_) PlovyTrackHelp::Track("PlovyMetaGame", action, code, message);
}

} // namespace Plovy::MetaGame
