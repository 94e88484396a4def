#include "sdk/services/metagame/command/CommandManager.h"

#include "sdk/services/metagame/MetaGameLog.h"
#include "sdk/services/metagame/command/UserCommands.h"

namespace Plovy::MetaGame::Command {

namespace {

template <typename T>
MetaGameEvent<T> CallbackOf(const std::any& callback) {
    if (!callback.has_value()) return nullptr;
    return std::any_cast<MetaGameEvent<T>>(callback);
}

} // namespace

CommandPtr CommandManager::Make(CommandType type, const std::any& callback, const std::any& body) const {
    switch (type) {
    case CommandType::push: return std::make_shared<UserCommandPush>(CallbackOf<MetaGameMap>(callback));
    case CommandType::singleAction:
        return std::make_shared<UserCommandSingleAction>(CallbackOf<MetaGameMap>(callback),
                                                         std::any_cast<Action::ActionPtr>(body));
    case CommandType::getUserInfo:
        return std::make_shared<UserCommandGetUserInfo>(CallbackOf<MetaGameMap>(callback));
    case CommandType::getUserBuildings:
        return std::make_shared<UserCommandGetUserBuildings>(CallbackOf<MetaGameMapList>(callback));
    case CommandType::getTreasureBoxes:
        return std::make_shared<UserCommandGetUserTreasureBoxes>(CallbackOf<MetaGameMapList>(callback));
    case CommandType::getResidents:
        return std::make_shared<UserCommandGetUserResidents>(CallbackOf<MetaGameMapList>(callback));
    case CommandType::getUserAllInfo:
        return std::make_shared<UserCommandUserAllInfo>(CallbackOf<MetaGameMap>(callback));
    case CommandType::compareCurrentUserProfile:
        return std::make_shared<UserCommandCompareProfile>(CallbackOf<MetaGameMap>(callback),
                                                           std::any_cast<MetaGameMap>(body));
    default: return nullptr;
    }
}

void CommandManager::Add(CommandType type, const std::any& callback, const std::any& body) {
    try {
        if (!body.has_value() && !cmdQue_.empty() && cmdQue_.back()->commandType() == type) {
            const CommandPtr& waiting = cmdQue_.back();
            if (auto* push = dynamic_cast<UserCommandPush*>(waiting.get())) push->UpdateSending();
            waiting->AddEvent(callback);
            return;
        }
        CommandPtr command = Make(type, callback, body);
        if (!command) {
            MetaGameLog::LogErrorFormat("PushCommand : error type. = {0}", CommandTypeName(type));
            return;
        }
        if (type == CommandType::push) {
            lastPushCommand_ = command;
        } else {
            command->SetFront(lastPushCommand_);
        }
        cmdQue_.push_back(std::move(command));
    } catch (...) {
        MetaGameLog::LogError(DescribeCurrentException());
    }
}

void CommandManager::Update() {
    if (!curCommand_) {
        if (cmdQue_.empty()) return;
        curCommand_ = Dequeue();
        curCommand_->DoCommand();
    }
    if (curCommand_ && curCommand_->IsDone()) {
        if (lastPushCommand_ && lastPushCommand_->CmdIndex() == curCommand_->CmdIndex()) lastPushCommand_.reset();
        curCommand_.reset();
    }
}

CommandPtr CommandManager::Dequeue() {
    if (cmdQue_.empty()) return nullptr;
    CommandPtr first = std::move(cmdQue_.front());
    cmdQue_.pop_front();
    return first;
}

void CommandManager::Clear() {
    std::list<CommandPtr> cancelled = std::move(cmdQue_);
    cmdQue_.clear();
    for (const CommandPtr& command : cancelled) Guarded([&] { command->CancelCommand(); });
    // A cancelled push must not fail every later command as their front.
    if (lastPushCommand_ && lastPushCommand_ != curCommand_) lastPushCommand_.reset();
}

} // namespace Plovy::MetaGame::Command
