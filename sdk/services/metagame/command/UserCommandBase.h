#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/rest/HttpErrorObject.h"
#include "sdk/services/metagame/MetaGameEvent.h"
#include "sdk/services/metagame/MetaGameHttpManager.h"
#include "sdk/services/metagame/MetaGameLog.h"
#include "sdk/services/metagame/command/ICommand.h"

namespace Plovy::MetaGame::Command {

// Numbers every command (sub-commands included) and reports its completion to the queue's listeners.
class CommandBase : public ICommand, public std::enable_shared_from_this<CommandBase> {
public:
    // (the command, code, data as JSON, message)
    using DoneHandler = std::function<void(ICommand&, int32_t, const Json&, const std::string&)>;

    int32_t CmdIndex() const override { return cmdIndex_; }
    void AddDoneHandler(DoneHandler handler) { onCommandDone_.push_back(std::move(handler)); }

protected:
    CommandBase() : cmdIndex_(sIndex++) {}
    void RaiseDone(int32_t code, const Json& data, const std::string& message);

private:
    static inline int32_t sIndex = 1;
    const int32_t cmdIndex_;
    std::vector<DoneHandler> onCommandDone_;
};

// The error record's text of a command that failed without a request.
std::string LocalFailure(const std::string& text);

// The reply's data as a map or a list of maps; none when it has another shape.
std::optional<MetaGameMap> ReadResult(const Json& data, const MetaGameMap*);
std::optional<MetaGameMapList> ReadResult(const Json& data, const MetaGameMapList*);
Json ResultToJson(const std::optional<MetaGameMap>& data);
Json ResultToJson(const std::optional<MetaGameMapList>& data);

// A command with result type T: it starts once, fails at once when the push in front of it failed, and
// completes once, calling every callback added to it.
template <typename T>
class UserCommandBase : public CommandBase {
public:
    UserCommandBase(std::string key, MetaGameEvent<T> callback) : key_(std::move(key)) {
        if (callback) onComplete_.push_back(std::move(callback));
    }

    const std::string& Key() const override { return key_; }
    bool IsDone() const override { return isDone_; }
    bool IsSuccess() const override { return isSuccess_; }
    void SetFront(CommandPtr front) override { frontCmd_ = std::move(front); }

    bool AddEvent(const std::any& handler) override {
        if (!handler.has_value()) return true;
        const auto* typed = std::any_cast<MetaGameEvent<T>>(&handler);
        if (typed == nullptr) {
            MetaGameLog::LogErrorFormat("AddEvent : error callback type for {0}.", key_);
            return false;
        }
        if (*typed) onComplete_.push_back(*typed);
        return true;
    }

    void DoCommand() override {
        if (isStart_) return;
        isStart_ = true;
        if (!frontCmd_ || frontCmd_->IsSuccess()) {
            OnStart();
        } else {
            OnCommandComplete(-2, std::nullopt, LocalFailure("The pre-command has failed."));
        }
    }
    void CancelCommand() override { OnCommandComplete(-1, std::nullopt, LocalFailure("user cancel.")); }
    void Rest() { isStart_ = false; }

    void OnCommandComplete(int32_t code, const std::optional<T>& data, const std::string& message) {
        if (isDone_) return;
        isDone_ = true;
        isSuccess_ = code == 0;
        RaiseDone(code, ResultToJson(data), message);
        std::vector<MetaGameEvent<T>> callbacks = std::move(onComplete_);
        onComplete_.clear();
        for (MetaGameEvent<T>& callback : callbacks) {
            Guarded([&] { callback(code, data, message); });
        }
    }

protected:
    virtual void OnStart() {}

    // A reply of the REST layer: the envelope's code, data and message when there is one, else the error.
    void CompleteWithReply(const MetaGameEnvelope* response, const std::string& message, int32_t code) {
        if (code == 0 && response != nullptr) {
            const Json data = response->data.value_or(Json());
            OnCommandComplete(response->code, ReadResult(data, static_cast<const T*>(nullptr)),
                              response->message.value_or(""));
        } else {
            OnCommandComplete(code, std::nullopt, message);
        }
    }

private:
    std::string key_;
    bool isDone_ = false;
    bool isSuccess_ = false;
    bool isStart_ = false;
    CommandPtr frontCmd_;
    std::vector<MetaGameEvent<T>> onComplete_;
};

} // namespace Plovy::MetaGame::Command
