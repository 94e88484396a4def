#pragma once

#include <any>
#include <list>

#include "sdk/services/metagame/command/ICommand.h"

namespace Plovy::MetaGame::Command {

// The queue of server calls: one command at a time, in the order queued. Commands queued while a push waits
// or runs depend on it; consecutive requests of one type merge into the waiting command.
class CommandManager {
public:
    // `callback` is a MetaGameEvent of the command's result type (or empty); `body` is the single action
    // (an ActionPtr) or the profile map (a MetaGameMap).
    void Add(CommandType type, const std::any& callback, const std::any& body = {});
    // Once per frame: starts the first queued command when none runs, and lets go of a finished one.
    void Update();
    CommandPtr Dequeue();
    // Cancels every queued command; the running one finishes.
    void Clear();

    size_t QueuedCount() const { return cmdQue_.size(); }
    const CommandPtr& Running() const { return curCommand_; }

private:
    CommandPtr Make(CommandType type, const std::any& callback, const std::any& body) const;

    std::list<CommandPtr> cmdQue_;
    CommandPtr curCommand_;
    CommandPtr lastPushCommand_;
};

} // namespace Plovy::MetaGame::Command
