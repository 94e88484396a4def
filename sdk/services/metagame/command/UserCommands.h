#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/services/metagame/action/IAction.h"
#include "sdk/services/metagame/command/UserCommandBase.h"

namespace Plovy::MetaGame::Command {

// Sends the pending actions of one version map, in ascending transaction id, and removes what the server
// confirmed.
class UserCommandPush final : public UserCommandBase<MetaGameMap> {
public:
    explicit UserCommandPush(MetaGameEvent<MetaGameMap> callback);
    CommandType commandType() const override { return CommandType::push; }
    // Takes the pending actions again (on creation and on every merge).
    void UpdateSending();
    const std::vector<Action::ActionPtr>& sendList() const { return sendList_; }

protected:
    void OnStart() override;

private:
    std::vector<Action::ActionPtr> sendList_;
};

// One action that is not stored, sent with the query "action=sync".
class UserCommandSingleAction final : public UserCommandBase<MetaGameMap> {
public:
    UserCommandSingleAction(MetaGameEvent<MetaGameMap> callback, Action::ActionPtr action);
    CommandType commandType() const override { return CommandType::singleAction; }

protected:
    void OnStart() override;

private:
    Action::ActionPtr actionData_;
};

// A GET of the user's server state under "v1/users/{id}" + suffix.
template <typename T>
class UserQueryCommand : public UserCommandBase<T> {
public:
    UserQueryCommand(std::string key, std::string suffix, MetaGameEvent<T> callback)
        : UserCommandBase<T>(std::move(key), std::move(callback)), suffix_(std::move(suffix)) {}

protected:
    void OnStart() override;
    virtual void OnReply(const MetaGameEnvelope*, int32_t) {}

private:
    std::string suffix_;
};

class UserCommandGetUserInfo final : public UserQueryCommand<MetaGameMap> {
public:
    explicit UserCommandGetUserInfo(MetaGameEvent<MetaGameMap> callback = nullptr)
        : UserQueryCommand("base", "", std::move(callback)) {}
    CommandType commandType() const override { return CommandType::getUserInfo; }

protected:
    void OnReply(const MetaGameEnvelope* response, int32_t code) override;
};

class UserCommandGetUserBuildings final : public UserQueryCommand<MetaGameMapList> {
public:
    explicit UserCommandGetUserBuildings(MetaGameEvent<MetaGameMapList> callback = nullptr)
        : UserQueryCommand("buildings", "/buildings", std::move(callback)) {}
    CommandType commandType() const override { return CommandType::getUserBuildings; }
};

class UserCommandGetUserTreasureBoxes final : public UserQueryCommand<MetaGameMapList> {
public:
    explicit UserCommandGetUserTreasureBoxes(MetaGameEvent<MetaGameMapList> callback = nullptr)
        : UserQueryCommand("treasureBoxes", "/treasureBoxes", std::move(callback)) {}
    CommandType commandType() const override { return CommandType::getTreasureBoxes; }
};

class UserCommandGetUserResidents final : public UserQueryCommand<MetaGameMapList> {
public:
    explicit UserCommandGetUserResidents(MetaGameEvent<MetaGameMapList> callback = nullptr)
        : UserQueryCommand("residents", "/residents", std::move(callback)) {}
    CommandType commandType() const override { return CommandType::getResidents; }
};

// The profile comparison: POST of the caller's map.
class UserCommandCompareProfile final : public UserCommandBase<MetaGameMap> {
public:
    UserCommandCompareProfile(MetaGameEvent<MetaGameMap> callback, MetaGameMap body);
    CommandType commandType() const override { return CommandType::compareCurrentUserProfile; }

protected:
    void OnStart() override;

private:
    MetaGameMap bodyData_;
};

// The user record, buildings and residents at once; the result maps "base", "buildings" and "residents" for
// the parts that succeeded.
class UserCommandUserAllInfo final : public UserCommandBase<MetaGameMap> {
public:
    explicit UserCommandUserAllInfo(MetaGameEvent<MetaGameMap> callback);
    CommandType commandType() const override { return CommandType::getUserAllInfo; }

protected:
    void OnStart() override;

private:
    void OnCompleteOnce(ICommand& command, int32_t code, const Json& data, const std::string& message);

    std::vector<std::shared_ptr<CommandBase>> cmdList_;
    MetaGameMap allInfoData_;
    int completeCount_ = 0;
    int32_t allCode_ = 0;
    std::string errorMsg_;
};

} // namespace Plovy::MetaGame::Command
