#include "sdk/guild/GuildSDKManager.h"

#include <algorithm>

#include "sdk/core/log/PlovyTrackHelp.h"
#include "sdk/core/util/TypeName.h"
#include "sdk/guild/core/PlovyGuildEventDispatch.h"
#include "sdk/guild/modules/GuildActionModule.h"
#include "sdk/guild/modules/GuildActivityModule.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "sdk/guild/modules/GuildTradeModule.h"
#include "sdk/guild/rest/GuildRequest.h"

namespace Plovy::Guild {

namespace {

std::string ClassNameOf(const GuildModuleBase* module) {
    return module ? Http::ShortClassName(DemangledName(typeid(*module))) : std::string("???");
}

template <typename Event, typename... Args>
void RaiseGuarded(const Event& event, const std::string& key, const std::string& what, const Args&... args) {
    event.ForEach([&](const auto& handler) {
        try {
            handler(args...);
        } catch (...) {
            GuildDLog::LogException("[CallActionEvent]:key:" + key + ",action:" + what, DescribeCurrentException());
        }
    });
}

} // namespace

void GuildSDKManager::Init() {
    moduleMap_.clear();
    moduleTypes_ = GuildModuleFactroy::GetModuleMap("GuildDefault");
}

GuildSDKManager::~GuildSDKManager() = default;

void GuildSDKManager::InitSDK(const GuildSettingSetData& set) {
    GuildSDKManager& manager = Instance();
    if (manager.isInited_) return;
    manager.isInited_ = true;
    try {
        SetConfig(set);
        try {
            for (const auto& [type, creator] : manager.moduleTypes_) AddModule(creator ? creator() : nullptr);
        } catch (...) {
            GuildDLog::LogError(DescribeCurrentException());
        }
        GuildModuleBase* starting = nullptr;
        try {
            std::vector<GuildModuleType> keys;
            for (const auto& entry : manager.moduleMap_) keys.push_back(entry.first);
            for (GuildModuleType key : keys) {
                std::shared_ptr<GuildModuleBase> module = GetModule(key);
                starting = module.get();
                if (auto* process = dynamic_cast<IGuildProcess*>(module.get())) process->OnInit();
            }
        } catch (...) {
            GuildDLog::LogErrorFormat("{0}: {1}", ClassNameOf(starting), DescribeCurrentException());
        }
        GuildDLog::LogFormat("GuildSDK->InitSDK:Setting = {0}", DataConvert::ToJson(Setting()).value_or(""));
    } catch (...) {
        GuildDLog::LogErrorFormat("GrildSDKManager->InitSDK:{0}", DescribeCurrentException());
    }
    PlovyGuildEventDispatch::Send(PlovyGuildNoticeType::plovyguild_init);
}

void GuildSDKManager::UnInit() {
    if (GuildHttpManager::IsHaveInstance()) GuildHttpManager::Instance().ClearAllHttpRequest();
    DestroyInstance();
    UnitEvent();
}

void GuildSDKManager::UnitEvent() {
    OnReciveEvent.Clear();
    OnReciveAllMessage.Clear();
    OnReciveGuildMessage.Clear();
    OnReciveOtherGroupMessage.Clear();
    OnReciveC2CMessage.Clear();
    OnReciveNoticeMessage.Clear();
    OnReciveUpdateMessage.Clear();
    OnReciveGroupSystemMessage.Clear();
    OnReciveGuildSystemMessage.Clear();
    OnJoinedGuild.Clear();
    OnKickedGuild.Clear();
    OnKickOffline.Clear();
    OnTokenfail.Clear();
}

void GuildSDKManager::SetConfig(const GuildSettingSetData& set) {
    GuildDLog::LogFormat("Rest Guild config. data = {0}", DataConvert::ToJson(set).value_or(""));
    Setting().Copy(&set);
}

void GuildSDKManager::SetUser(const std::optional<std::string>& user) {
    Setting().UserID = user.value_or("");
    GuildDLog::LogFormat("SetUser:{0}", user);
}

std::string GuildSDKManager::GetTransId() {
    const auto& creator = Instance().creatTransIdDelgate_;
    return creator ? creator() : std::string();
}

void GuildSDKManager::SetModuleCreator(GuildModuleType type, GuildModuleCreator creator) {
    GuildModuleTable& table = Instance().moduleTypes_;
    auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == type; });
    if (found != table.end()) {
        found->second = std::move(creator);
    } else {
        table.emplace_back(type, std::move(creator));
    }
}

void GuildSDKManager::AddModule(const std::shared_ptr<GuildModuleBase>& module) {
    if (!module) {
        GuildDLog::LogError("Guildmanager:Cant not add null.");
        return;
    }
    GuildSDKManager& manager = Instance();
    if (GetModule(module->type())) {
        GuildDLog::LogErrorFormat("Guildmanager->AddModule:already module in map.{0}", ModuleTypeName(module->type()));
        return;
    }
    try {
        manager.moduleMap_.emplace_back(module->type(), module);
        if (auto* events = dynamic_cast<IReciveEvent*>(module.get())) {
            GuildSDKManager* self = &manager;
            // Stays subscribed after a release; a forgotten manager is not called.
            events->OnReciveMessageEvent.Add([self](const MesssageEventBase& event) {
                if (IsHaveInstance() && &Instance() == self) self->OnReciveMessageEventCall(event);
            });
        }
        if (auto* settings = dynamic_cast<IGuildSetting*>(module.get())) settings->SetConfig(manager.setting_);
        if (auto* process = dynamic_cast<IGuildProcess*>(module.get())) process->OnAdd();
    } catch (...) {
        GuildDLog::LogErrorFormat("{0}: {1}", ClassNameOf(module.get()), DescribeCurrentException());
    }
}

void GuildSDKManager::ReleaseAllModule() {
    GuildSDKManager& manager = Instance();
    try {
        std::vector<GuildModuleType> keys;
        for (const auto& entry : manager.moduleMap_) keys.push_back(entry.first);
        for (GuildModuleType key : keys) {
            std::shared_ptr<GuildModuleBase> module = GetModule(key);
            if (auto* process = dynamic_cast<IGuildProcess*>(module.get())) process->OnRelease();
            std::erase_if(manager.moduleMap_, [&](const auto& entry) { return entry.first == key; });
        }
    } catch (...) {
        GuildDLog::LogErrorFormat("{0}: {1}", "RemoveAllModule", DescribeCurrentException());
    }
}

std::shared_ptr<GuildModuleBase> GuildSDKManager::GetModule(GuildModuleType type) {
    for (const auto& [key, module] : Instance().moduleMap_) {
        if (key == type) return module;
    }
    return nullptr;
}

std::vector<std::shared_ptr<GuildModuleBase>> GuildSDKManager::GetModuleList() {
    std::vector<std::shared_ptr<GuildModuleBase>> modules;
    for (const auto& entry : Instance().moduleMap_) modules.push_back(entry.second);
    return modules;
}

GuildInfo* GuildSDKManager::InfoModule() { return dynamic_cast<GuildInfo*>(GetModule(GuildModuleType::guildInfo).get()); }
GuildInteractive* GuildSDKManager::InteractiveModule() {
    return dynamic_cast<GuildInteractive*>(GetModule(GuildModuleType::guildInterAction).get());
}
GuildControl* GuildSDKManager::ControlModule() {
    return dynamic_cast<GuildControl*>(GetModule(GuildModuleType::guildControl).get());
}
GuildActionModule* GuildSDKManager::ActionModule() {
    return dynamic_cast<GuildActionModule*>(GetModule(GuildModuleType::guildAction).get());
}
GuildTradeModule* GuildSDKManager::TradeModule() {
    return dynamic_cast<GuildTradeModule*>(GetModule(GuildModuleType::guildTrade).get());
}
GuildActivityModule* GuildSDKManager::ActivityModule() {
    return dynamic_cast<GuildActivityModule*>(GetModule(GuildModuleType::guildActivity).get());
}

bool GuildSDKManager::IsIMLogin() {
    GuildInteractive* chat = InteractiveModule();
    return chat && chat->IsLogin();
}

void GuildSDKManager::Login(const std::optional<PlovyCustomJsonData>& info, MessageDelgate<GuildSetting> onComplete) {
    GuildSDKManager& manager = Instance();
    auto refuse = [&](int32_t code, const std::string& message) {
        MessageEventData<GuildSetting> event(MessageEventType::guildLogin);
        event.code = code;
        event.eventMsg = message;
        if (onComplete) onComplete(event);
    };
    if (manager.loginState_ == GuildLoginState::logining || manager.loginState_ == GuildLoginState::succ) {
        refuse(-1, std::string("Cant call Login. LoginState = ") + LoginStateName(manager.loginState_));
        return;
    }
    if (Setting().UserID.empty()) {
        GuildDLog::LogError("Setting.UserID is null.");
        refuse(-2, "Setting.UserID is null.");
        return;
    }
    manager.loginState_ = GuildLoginState::logining;
    if (!manager.accountTokenProvider_) {
        manager.SendLogin(info, onComplete, std::nullopt);  // the server refuses a login it cannot check
        return;
    }
    GuildSDKManager* self = &manager;
    manager.accountTokenProvider_([self, info, onComplete](int32_t code, const std::optional<std::string>& token,
                                                           const std::optional<std::string>&) {
        if (!IsHaveInstance() || &Instance() != self) return;
        self->SendLogin(info, onComplete, code == 0 ? token : std::nullopt);
    });
}

void GuildSDKManager::SendLogin(const std::optional<PlovyCustomJsonData>& info,
                                const MessageDelgate<GuildSetting>& onComplete, std::optional<std::string> accessToken) {
    Json body = Json::object();
    body["userId"] = Setting().UserID;
    if (info) body["userDesc"] = Json(*info);
    GuildHttpResponseEvent<GuildSettingResponse> answer =
        [onComplete](int32_t code, const GuildSettingResponse* response, const std::optional<std::string>& message) {
            SetLoginData(code, response);
            MessageEventData<GuildSetting> event(MessageEventType::guildLogin);
            event.code = code;
            event.eventMsg = message;
            event.data = Setting();
            if (onComplete) onComplete(event);
        };
    BaseResponse::StartRequest<GuildSettingResponse>(RequestPathObject("login").GetRequestUrl(), Http::HTTPMethodType::POST,
                                                     DataConvert::Dump(body), std::move(answer), false,
                                                     accessToken.value_or(""));
}

void GuildSDKManager::SetLoginData(int32_t code, const GuildSettingResponse* response) {
    GuildSDKManager& manager = Instance();
    if (code != 0 || !response) {
        manager.loginState_ = GuildLoginState::fail;
        return;
    }
    GuildSetting& setting = Setting();
    setting.GuildID = response->guildId;
    setting.UserSig = response->userSig.value_or("");
    setting.token = response->token.value_or("");
    setting.channelMap.Clear();
    if (response->channels) {
        for (const auto* list : {&response->channels->languageChannels, &response->channels->serviceChannels}) {
            for (const ChannelObject& channel : *list) setting.channelMap.AddOrUpdate(std::make_shared<ChannelObject>(channel));
        }
    }
    manager.loginState_ = GuildLoginState::succ;
    PlovyGuildEventDispatch::Send(PlovyGuildNoticeType::plovyguild_loginSuccess);
}

void GuildSDKManager::SetLoginData(const std::string& json) {
    std::optional<DefaultResponse<GuildSettingResponse>> response =
        DataConvert::FromJsonNoLog<DefaultResponse<GuildSettingResponse>>(json);
    if (!response) {
        SetLoginData(4, nullptr);
        return;
    }
    SetLoginData(response->code, response->data ? &*response->data : nullptr);
}

void GuildSDKManager::LoginAll(const std::optional<PlovyCustomJsonData>& info, MessageDelgate<GuildSetting> onComplete) {
    Login(info, [onComplete](const MessageEventData<GuildSetting>& event) {
        GuildInteractive* chat = InteractiveModule();
        if (event.code != 0 || !chat) {
            if (onComplete) onComplete(event);
            return;
        }
        MessageEventData<GuildSetting> result = event;
        chat->Login([onComplete, result](const MessageEventData<InteractiveSystemMessage>& chatEvent) mutable {
            result.eventMsg = chatEvent.eventMsg;
            result.code = chatEvent.code;
            if (onComplete) onComplete(result);
        });
    });
}

void GuildSDKManager::LoginOut(MessageDelgate<> onComplete) {
    auto finish = [onComplete](int32_t code, const std::optional<std::string>& message) {
        RestLoginData();
        MesssageEventBase event(MessageEventType::logout);
        event.code = code;
        event.eventMsg = "0|" + message.value_or("");
        if (onComplete) onComplete(event);
    };
    GuildInteractive* chat = InteractiveModule();
    if (!chat) {
        finish(0, std::nullopt);
        return;
    }
    chat->Logout([finish](const MesssageEventBase& event) { finish(event.code, event.eventMsg); });
}

void GuildSDKManager::RestLoginData() {
    GuildSetting& setting = Setting();
    setting.GuildID = "";
    setting.UserSig.clear();
    setting.token.clear();
    if (GuildInfo* info = InfoModule()) info->ClearCache();
    Instance().loginState_ = GuildLoginState::none;
}

void GuildSDKManager::StopAllRequest() {
    if (GuildHttpManager::IsHaveInstance()) GuildHttpManager::Instance().ClearAllHttpRequest();
}

void GuildSDKManager::SendEvent(const MesssageEventBase& event) { Instance().OnReciveMessageEventCall(event); }

void GuildSDKManager::SendCommand(GuildModuleBase* module, const GuildOperation* operation,
                                  const std::optional<std::map<std::string, Json>>& arguments, OperationReport report) {
    const std::string type = module ? ModuleTypeName(module->type()) : std::string();
    const std::string name = operation ? operation->name : std::string();
    GuildDLog::LogFormat("SendCommand: module={0}, method={1}", type, name);
    if (!module || !operation) return;
    try {
        OperationArguments list;
        for (const std::string& parameter : operation->parameters) {
            std::optional<Json> value;
            if (arguments) {
                if (auto found = arguments->find(parameter); found != arguments->end()) value = found->second;
            }
            list.push_back(std::move(value));
        }
        operation->invoke(*module, list, std::move(report));
    } catch (...) {
        GuildDLog::LogErrorFormat("SendCommand:pType = {0}, pMethodName = {1},,erro = {2}", type, name, DescribeCurrentException());
    }
}

std::shared_ptr<Http::HttpObject> GuildSDKManager::GetLanguageData(const std::string& languageId,
                                                                   const std::string& languageKey,
                                                                   MessageDelgate<GetLanguageDataResponse> onComplete) {
    RequestPathObject path("multiLanguage");
    path.AddKeyword("languageKey", languageKey);
    path.AddKeyword("multiLanguageId", languageId);
    GuildHttpResponseEvent<GetLanguageDataResponse> answer =
        [onComplete](int32_t code, const GetLanguageDataResponse* response, const std::optional<std::string>& message) {
            MessageEventData<GetLanguageDataResponse> event(MessageEventType::getLanguageData);
            event.code = code;
            if (response) event.data = *response;
            event.eventMsg = message;
            if (onComplete) onComplete(event);
        };
    return BaseResponse::StartGetResponse<GetLanguageDataResponse>(path.GetRequestUrl(), std::move(answer), false);
}

void GuildSDKManager::OnReciveMessageEventCall(const MesssageEventBase& event) {
    GuildDLog::LogJson("OnReciveMessageEventCall", event);
    try {
        switch (event.type) {
        case MessageEventType::onReciveNewMessage:
            if (event.data.has_value()) OnReciveNewMessage(std::any_cast<const GuildMessageEntity&>(event.data));
            break;
        case MessageEventType::onSystemTipMessage:
            if (event.data.has_value()) OnReciveSystemTip(std::any_cast<const GroupSystemMessageEntity&>(event.data));
            break;
        case MessageEventType::onMessageUpdate:
            if (event.data.has_value())
                RaiseMessage(OnReciveUpdateMessage, "OnReciveUpdateMessage", std::any_cast<const GuildMessageEntity&>(event.data));
            break;
        default: OnReciveSystemEvent(event); break;
        }
    } catch (...) {
        GuildDLog::LogException("[OnReciveMessageEventCall+NewMessage]:" + DataConvert::ToJson(event).value_or(""),
                                DescribeCurrentException());
    }
}

void GuildSDKManager::OnReciveSystemEvent(const MesssageEventBase& event) {
    try {
        OnReciveEvent.Raise(event);
        if (event.type == MessageEventType::onTokenfail) OnTokenfail.Raise();
        if (event.type == MessageEventType::onKickOffline) OnKickOffline.Raise();
    } catch (...) {
        GuildDLog::LogException("[OnReciveMessageEventCall+AllEvent]:" + DataConvert::ToJson(event).value_or(""),
                                DescribeCurrentException());
    }
}

void GuildSDKManager::OnReciveSystemTip(const GroupSystemMessageEntity& tip) {
    try {
        if (tip.groupId && *tip.groupId == Setting().Guild()) {
            OnReciveGuildSystemMessage.Raise(tip);
        } else {
            OnReciveGroupSystemMessage.Raise(tip);
        }
    } catch (...) {
        GuildDLog::LogException("[OnReciveSystemMessageCall]:groupId=" + tip.groupId.value_or(""), DescribeCurrentException());
    }
}

void GuildSDKManager::OnReciveNewMessage(GuildMessageEntity message) {
    try {
        if (message.sender) message.isAdmin = *message.sender == ExtraSetting().SystemNoticeUser;
    } catch (...) {
        GuildDLog::LogError(DescribeCurrentException());
    }
    const ActionData* action = message.type == GuildMessageType::action && message.actionElem && message.actionElem->actionData
                                   ? &*message.actionElem->actionData
                                   : nullptr;
    switch (message.categoryType) {
    case MessageCategoryType::P2PMessage:
        message.channelType = ChannelType::c2c;
        if (action) OnReciveC2CAction(*action);
        if (!message.isAdmin) {
            RaiseMessage(OnReciveC2CMessage, "OnC2CMessageRecive", message);
        } else if (!action || action->actionType != ActionType::updateChatMessage) {
            RaiseMessage(OnReciveNoticeMessage, "OnReciveNoticeMessage", message);
        }
        break;
    case MessageCategoryType::OtherGroupMessage: {
        ChannelRef channel = message.groupID ? Setting().channelMap[*message.groupID] : nullptr;
        message.channelType = channel ? std::optional<std::string>(channel->channelType) : std::nullopt;
        RaiseMessage(OnReciveOtherGroupMessage, "OnOtherGroupMessage", message);
        break;
    }
    case MessageCategoryType::GuildMessage:
        message.channelType = ChannelType::guild;
        if (action) OnReciveGroupAction(*action);
        RaiseMessage(OnReciveGuildMessage, "OnReciveGuildMessage", message);
        break;
    default: break;
    }
    RaiseMessage(OnReciveAllMessage, "OnReciveAllMessage", message);
}

void GuildSDKManager::RaiseMessage(const GuildMulticast<const GuildMessageEntity&>& event, const std::string& key,
                                   const GuildMessageEntity& message) {
    event.ForEach([&](const auto& handler) {
        try {
            handler(message);
        } catch (...) {
            // The message's text stays out of the log: where it is and who sent it.
            GuildDLog::LogException("[CallReciveMessage]:key:" + key + ",msg:msgID=" + message.msgID.value_or("") +
                                        ", sender=" + message.sender.value_or(""),
                                    DescribeCurrentException());
        }
    });
}

void GuildSDKManager::OnReciveGroupAction(const ActionData& action) {
    GuildDLog::LogFormat("[OnReciveGroupAction]:actionId={0}, actionType={1}, actionData={2}", action.actionId,
                         ActionTypeName(action.actionType), action.actionData);
    GuildInfo* info = InfoModule();
    if (!info) return;
    switch (action.actionType) {
    case ActionType::applyJoinRequest:
        if (auto payload = action.GetActionData<ActionData_JoinMemberResponse>(); payload && payload->info)
            info->AddMemberToCache(std::make_shared<GuildMemberInfo>(*payload->info));
        break;
    case ActionType::kickPlayer: info->RemoveUserFromCache(action.userId); break;
    case ActionType::permissionChanged: {
        auto payload = action.GetActionData<ActionData_PermissionChanged>();
        std::shared_ptr<GuildMemberInfo> member = info->GetMemberInfoOnlyCache(action.userId);
        if (payload && member) {
            member->permissionLevel = payload->permissionLevel;
            if (auto second = info->GetMemberInfoOnlyCache(payload->userId2)) second->permissionLevel = payload->permissionLevel2;
        } else {
            GuildDLog::LogFormat("PermissionChanged.data={0}, member={1}", DataConvert::ToJson(action).value_or(""),
                                 member ? member->userId : std::string("Null"));
            info->CacheMembers(nullptr);
        }
        break;
    }
    case ActionType::guildLevelUp: info->CacheGuildInfo(nullptr); break;
    default: break;
    }
}

void GuildSDKManager::OnReciveC2CAction(const ActionData& action) {
    GuildDLog::LogFormat("[OnReciveC2CAction]:actionId={0}, actionType={1}, actionData={2}", action.actionId,
                         ActionTypeName(action.actionType), action.actionData);
    const std::string what = DataConvert::ToJson(action).value_or("");
    if (action.actionType == ActionType::kickPlayer) {
        if (GuildInfo* info = InfoModule()) info->ClearCache();
        RaiseGuarded(OnKickedGuild, "kickPlayer", what, action);
        Setting().GuildID = "";
    } else if (action.actionType == ActionType::applyJoinRequest) {
        Setting().GuildID = action.guildId;
        RaiseGuarded(OnJoinedGuild, "applyJoinRequest", what, action);
    }
}

Http::HttpEvent<int32_t>& GuildSDKManager::OnHttpTimeTooLong() { return GuildHttpManager::Instance().OnHttpTimeTooLong; }
Http::HttpEvent<Http::HttpObject&>& GuildSDKManager::OnHttpStartEvent() {
    return GuildHttpManager::Instance().OnHttpStartEvent;
}
Http::HttpEvent<Http::HttpObject&>& GuildSDKManager::OnHttpFinishedEvent() {
    return GuildHttpManager::Instance().OnHttpFinishedEvent;
}

void GuildSDKManager::SetHttpTrack(bool track) { GuildHttpManager::Instance().IsTrackRequest = track; }

void GuildSDKManager::Track(const std::string& action, const std::string& code, const std::string& message) {
    if (isTrack_) PlovyTrackHelp::Track("PlovyGuild", action, code, message);
}

} // namespace Plovy::Guild
