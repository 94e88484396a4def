#include "sdk/services/metagame/command/UserCommands.h"

#include <algorithm>

#include "sdk/services/common/PathSegment.h"
#include "sdk/services/metagame/MetaGameVersion.h"
#include "sdk/services/metagame/PlovyMetaGame.h"

namespace Plovy::MetaGame::Command {

std::string_view CommandTypeName(CommandType type) {
    switch (type) {
    case CommandType::none: return "none";
    case CommandType::push: return "push";
    case CommandType::singleAction: return "singleAction";
    case CommandType::getUserInfo: return "getUserInfo";
    case CommandType::getUserBuildings: return "getUserBuildings";
    case CommandType::getTreasureBoxes: return "getTreasureBoxes";
    case CommandType::getResidents: return "getResidents";
    case CommandType::getUserAllInfo: return "getUserAllInfo";
    case CommandType::compareCurrentUserProfile: return "compareCurrentUserProfile";
    }
    return "unknown";
}

void CommandBase::RaiseDone(int32_t code, const Json& data, const std::string& message) {
    for (DoneHandler& handler : onCommandDone_) {
        Guarded([&] { handler(*this, code, data, message); });
    }
}

std::string LocalFailure(const std::string& text) {
    Http::HttpErrorObject record;
    record.errorStatus = 4;
    record.requestCode = 3;
    record.errorMessage = text;
    return record.ToString();
}

std::optional<MetaGameMap> ReadResult(const Json& data, const MetaGameMap*) {
    if (!data.is_object()) return std::nullopt;
    return data.get_ref<const MetaGameMap&>();
}

std::optional<MetaGameMapList> ReadResult(const Json& data, const MetaGameMapList*) {
    if (!data.is_array()) return std::nullopt;
    MetaGameMapList list;
    for (const Json& element : data) {
        if (!element.is_object()) return std::nullopt;
        list.push_back(element.get_ref<const MetaGameMap&>());
    }
    return list;
}

Json ResultToJson(const std::optional<MetaGameMap>& data) { return data ? Json(*data) : Json(); }

Json ResultToJson(const std::optional<MetaGameMapList>& data) {
    if (!data) return nullptr;
    Json list = Json::array();
    for (const MetaGameMap& map : *data) list.push_back(Json(map));
    return list;
}

namespace {

std::string UserPath(const std::string& suffix) {
    return "v1/users/" + Services::EscapePathSegment(PlovyMetaGame::UserId()) + suffix;
}

// An array member of 64-bit integers; missing or unreadable counts as empty.
std::vector<int64_t> IdList(const Json& data, const char* key) {
    std::vector<int64_t> ids;
    if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return ids;
    for (const Json& value : data[key]) {
        if (!value.is_number_integer()) return {};
        ids.push_back(value.get<int64_t>());
    }
    return ids;
}

} // namespace

UserCommandPush::UserCommandPush(MetaGameEvent<MetaGameMap> callback)
    : UserCommandBase("pushAction", std::move(callback)) {
    UpdateSending();
}

void UserCommandPush::UpdateSending() {
    sendList_.clear();
    const std::vector<Action::ActionPtr> pending = PlovyMetaGame::GetActions();
    if (pending.empty()) return;
    std::string version = pending.front()->GetVersion();
    for (const Action::ActionPtr& action : pending) {
        if (version.empty()) version = action->GetVersion();
        if (action->GetVersion() != version) continue;
        PlovyMetaGame::AddSending(action);
        sendList_.push_back(action);
    }
}

void UserCommandPush::OnStart() {
    std::vector<Action::ActionPtr> sent;
    for (const Action::ActionPtr& action : sendList_) {
        if (PlovyMetaGame::ContainsSending(action)) sent.push_back(action);
    }
    if (sent.empty()) {
        OnCommandComplete(0, std::nullopt, "");
        return;
    }
    std::stable_sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a->transId() < b->transId(); });
    Json body = Json::object();
    body["userId"] = PlovyMetaGame::ConvertUserId();
    body["versionInfo"] = MetaGameVersion(sendList_.front()->GetVersion()).ToJson();
    Json actions = Json::array();
    for (const Action::ActionPtr& action : sent) actions.push_back(Action::ActionToJson(*action));
    body["actions"] = std::move(actions);

    const uint64_t generation = PlovyMetaGame::UserGeneration();
    auto self = std::static_pointer_cast<UserCommandPush>(shared_from_this());
    MetaGameHttpManager::Instance().StartRequest_Token(
        MetaRequestPath("v1/actions").GetRequestUrl(), Http::HTTPMethodType::PATCH, &body,
        [self, sent, generation](const MetaGameEnvelope* response, const std::string& message, int32_t code) {
            // A reply for a user who is no longer current removes nothing.
            const bool sameUser = PlovyMetaGame::UserGeneration() == generation;
            if (code != 0 || response == nullptr) {
                PlovyMetaGame::RaisePushActionError(code, Json(), sent);
                self->OnCommandComplete(code, std::nullopt, message);
                return;
            }
            const Json data = response->data.value_or(Json());
            if (response->code == 0) {
                if (sameUser) PlovyMetaGame::RemoveConfirmed(sent);
            } else {
                if (sameUser && !data.is_null()) {
                    std::vector<int64_t> ids = IdList(data, "successTransIds");
                    const std::vector<int64_t> skipped = IdList(data, "skipTransIds");
                    ids.insert(ids.end(), skipped.begin(), skipped.end());
                    PlovyMetaGame::RemoveConfirmed(ids);
                }
                PlovyMetaGame::RaisePushActionError(response->code, data, sent);
            }
            self->OnCommandComplete(response->code, ReadResult(data, static_cast<const MetaGameMap*>(nullptr)),
                                    message);
        },
        60, false, false);
}

UserCommandSingleAction::UserCommandSingleAction(MetaGameEvent<MetaGameMap> callback, Action::ActionPtr action)
    : UserCommandBase("singleAction", std::move(callback)), actionData_(std::move(action)) {}

void UserCommandSingleAction::OnStart() {
    Json body = Json::object();
    body["userId"] = PlovyMetaGame::ConvertUserId();
    body["actions"] = Json::array();
    if (actionData_) body["actions"].push_back(Action::ActionToJson(*actionData_));
    PlovyMetaGame::Versions().FillVersionToBody(&body);
    MetaRequestPath path("v1/actions");
    path.AddKeyword("action", "sync");
    auto self = std::static_pointer_cast<UserCommandSingleAction>(shared_from_this());
    MetaGameHttpManager::Instance().StartRequest_Token(
        path.GetRequestUrl(), Http::HTTPMethodType::PATCH, &body,
        [self](const MetaGameEnvelope* response, const std::string& message, int32_t code) {
            self->CompleteWithReply(response, message, code);
        });
}

template <typename T>
void UserQueryCommand<T>::OnStart() {
    auto self = std::static_pointer_cast<UserQueryCommand<T>>(this->shared_from_this());
    MetaGameHttpManager::Instance().StartRequest_Token(
        MetaRequestPath(UserPath(suffix_)).GetRequestUrl(), Http::HTTPMethodType::GET, nullptr,
        [self](const MetaGameEnvelope* response, const std::string& message, int32_t code) {
            self->OnReply(response, code);
            self->CompleteWithReply(response, message, code);
        });
}

template class UserQueryCommand<MetaGameMap>;
template class UserQueryCommand<MetaGameMapList>;

void UserCommandGetUserInfo::OnReply(const MetaGameEnvelope* response, int32_t code) {
    if (code != 0 || response == nullptr || !response->data || !response->data->is_object()) return;
    const MetaGameMap map = response->data->get_ref<const MetaGameMap&>();
    PlovyMetaGame::TryUpdateUserInfo(&map);
}

UserCommandCompareProfile::UserCommandCompareProfile(MetaGameEvent<MetaGameMap> callback, MetaGameMap body)
    : UserCommandBase("compareUserProfile", std::move(callback)), bodyData_(std::move(body)) {}

void UserCommandCompareProfile::OnStart() {
    const Json body(bodyData_);
    auto self = std::static_pointer_cast<UserCommandCompareProfile>(shared_from_this());
    MetaGameHttpManager::Instance().StartRequest_Token(
        MetaRequestPath(UserPath("/profile")).GetRequestUrl(), Http::HTTPMethodType::POST, &body,
        [self](const MetaGameEnvelope* response, const std::string& message, int32_t code) {
            self->CompleteWithReply(response, message, code);
        });
}

UserCommandUserAllInfo::UserCommandUserAllInfo(MetaGameEvent<MetaGameMap> callback)
    : UserCommandBase("userAllInfo", std::move(callback)) {
    cmdList_.push_back(std::make_shared<UserCommandGetUserInfo>());
    cmdList_.push_back(std::make_shared<UserCommandGetUserBuildings>());
    cmdList_.push_back(std::make_shared<UserCommandGetUserResidents>());
}

void UserCommandUserAllInfo::OnStart() {
    std::weak_ptr<UserCommandUserAllInfo> weak = std::static_pointer_cast<UserCommandUserAllInfo>(shared_from_this());
    for (const std::shared_ptr<CommandBase>& command : cmdList_) {
        command->AddDoneHandler([weak](ICommand& sub, int32_t code, const Json& data, const std::string& message) {
            if (auto self = weak.lock()) self->OnCompleteOnce(sub, code, data, message);
        });
    }
    for (const std::shared_ptr<CommandBase>& command : cmdList_) command->DoCommand();
}

void UserCommandUserAllInfo::OnCompleteOnce(ICommand& command, int32_t code, const Json& data,
                                            const std::string& message) {
    if (code != 0) {
        allCode_ = code;
        errorMsg_ += fmt::format("[cmd={}, code={}, msg={}]", CommandTypeName(command.commandType()), code, message);
    } else if (!data.is_null()) {
        allInfoData_[command.Key()] = data;
    } else {
        MetaGameLog::LogError("Cant Add null info.");
    }
    if (++completeCount_ == static_cast<int>(cmdList_.size())) OnCommandComplete(allCode_, allInfoData_, errorMsg_);
}

} // namespace Plovy::MetaGame::Command
