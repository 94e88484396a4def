#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Plovy::MetaGame::Command {

enum class CommandType : int32_t {
    none = 0,
    push = 1,
    singleAction = 2,
    getUserInfo = 3,
    getUserBuildings = 4,
    getTreasureBoxes = 5,
    getResidents = 6,
    getUserAllInfo = 7,
    compareCurrentUserProfile = 8,
};

std::string_view CommandTypeName(CommandType type);

// One server call of the queue.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual int32_t CmdIndex() const = 0;
    virtual const std::string& Key() const = 0;
    virtual CommandType commandType() const = 0;
    virtual bool IsSuccess() const = 0;
    virtual bool IsDone() const = 0;
    virtual void DoCommand() = 0;
    virtual void CancelCommand() = 0;
    virtual void SetFront(std::shared_ptr<ICommand> front) = 0;
    // Adds a MetaGameEvent of the command's result type; a handler of another type is logged and dropped.
    // False when the handler was not added.
    virtual bool AddEvent(const std::any& handler) = 0;
};

using CommandPtr = std::shared_ptr<ICommand>;

} // namespace Plovy::MetaGame::Command
