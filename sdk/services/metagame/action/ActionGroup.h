#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sdk/services/metagame/MetaGameDataMap.h"
#include "sdk/services/metagame/action/ActionData.h"
#include "sdk/services/metagame/action/IAction.h"

namespace Plovy::MetaGame {

// One user's pending actions: in memory by transaction id, each also a row of the user's action table until
// the server has confirmed it, and the marks of the actions a push has taken.
class ActionGroup {
public:
    // Opens the user's table (created when missing) and loads every row.
    explicit ActionGroup(const std::string& userId);

    // The number of stored rows.
    size_t Count() const { return dataDB_.Count(); }
    Action::ActionPtr Get(int64_t transId) const;
    // A repeated transaction id is refused with an error line.
    void Add(Action::ActionPtr action);
    void Remove(int64_t transId);
    void RemoveList(std::span<const int64_t> transIds);
    void RemoveList(const std::vector<Action::ActionPtr>& actions);
    // Drops every action and every row; the marks stay.
    void Clear();

    bool AddSending(const Action::ActionPtr& action);
    bool ContainsSending(const Action::ActionPtr& action) const;
    void RemoveSending(std::span<const int64_t> transIds);
    void RemoveSending(const std::vector<Action::ActionPtr>& actions);

    // The pending actions in store order.
    std::vector<Action::ActionPtr> GetValues() const;

    // "ActionTable_" and the user id ("default" for none). Ids of other characters than ASCII letters and
    // digits are written as "_x" and the hexadecimal of their bytes, so a table name never carries them.
    static std::string GetActionTableName(const std::string& userId);
    static bool RenameActionTable(const std::string& fromUserId, const std::string& toUserId);

private:
    // Insertion order, with an index by transaction id.
    std::list<Action::ActionPtr> actionList_;
    std::map<int64_t, std::list<Action::ActionPtr>::iterator> actionIndex_;
    MetaGameDataMap<ActionData> dataDB_;
    std::map<int64_t, Action::ActionPtr> sendingMap_;
};

} // namespace Plovy::MetaGame
