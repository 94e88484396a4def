/*
 * Keeps one user's pending actions in step in memory and in a database table named after the user.
 * Construction loads the table; from then on lookups and listings use memory, while additions and
 * removals change both. The transaction id is the key everywhere, including in a separate map that
 * marks actions as being sent and is not written to the table.
 */
#include "sdk/services/metagame/action/ActionGroup.h"

#include "sdk/core/sql/SQLDBManager.h"
#include "sdk/services/metagame/MetaGameHelper.h"
#include "sdk/services/metagame/MetaGameLog.h"
#include "sdk/services/metagame/action/ActionBase.h"

namespace Plovy::MetaGame {

namespace {

// Compares ASCII ranges directly, so the result does not depend on the locale. An empty id would
// pass, which is why GetActionTableName handles it first.
bool IsPlainId(const std::string& id) {
    for (unsigned char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

std::vector<SQL::SQLValue> Keys(std::span<const int64_t> ids) {
    std::vector<SQL::SQLValue> keys;
    keys.reserve(ids.size());
    for (int64_t id : ids) keys.emplace_back(id);
    return keys;
}

std::vector<int64_t> IdsOf(const std::vector<Action::ActionPtr>& actions) {
    std::vector<int64_t> ids;
    for (const Action::ActionPtr& action : actions) {
        if (action) ids.push_back(action->transId());
    }
    return ids;
}

} // namespace

bool RenameMetaGameTable(std::string_view from, std::string_view to) {
    if (from.empty() || to.empty()) return false;
    const std::shared_ptr<SQL::SQLDBObject> db = SQL::SQLDBManager::GetDB(MetaGameDataMap<ActionData>::defaultDB);
    return db && db->RenameTable(from, to);
}

// Id "42" gives ActionTable_42, while "a-b" takes the escaped form. A plain id cannot contain an
// underscore, so the "__x" prefix keeps escaped names apart from plain ones. Changing this mapping
// would leave stored actions behind under their old table name.
std::string ActionGroup::GetActionTableName(const std::string& userId) {
    if (userId.empty()) return "ActionTable_default";
    if (IsPlainId(userId)) return "ActionTable_" + userId;
    return "ActionTable__x" + MetaGameHelper::GetX2String(userId);
}

bool ActionGroup::RenameActionTable(const std::string& fromUserId, const std::string& toUserId) {
    return RenameMetaGameTable(GetActionTableName(fromUserId), GetActionTableName(toUserId));
}

ActionGroup::ActionGroup(const std::string& userId) : dataDB_(GetActionTableName(userId)) {
    for (const std::shared_ptr<ActionData>& row : dataDB_.GetRows()) {
        // When rows share a transId, the first one returned wins and later ones are not loaded.
        if (!row || actionIndex_.contains(row->transId)) continue;
        actionList_.push_back(Action::ToActionJson(*row));
        // The index stores positions in the list, so the list type must keep iterators valid while
        // other entries are added or erased.
        actionIndex_[row->transId] = std::prev(actionList_.end());
    }
}

Action::ActionPtr ActionGroup::Get(int64_t transId) const {
    const auto it = actionIndex_.find(transId);
    return it == actionIndex_.end() ? nullptr : *it->second;
}

void ActionGroup::Add(Action::ActionPtr action) {
    if (!action) return;
    const int64_t id = action->transId();
    // A duplicate id is logged and dropped before anything changes, so the earlier action and its
    // row stay as they were.
    if (actionIndex_.contains(id)) {
        MetaGameLog::LogErrorFormat("action: the samekey. transId = {0}", id);
        return;
    }
    auto row = std::make_shared<ActionData>();
    if (const auto* base = dynamic_cast<const Action::ActionBase*>(action.get())) {
        *row = base->ToData();
    } else {
        row->transId = id;
        row->actionName = action->actionName();
        row->timestamp = action->timestamp();
        row->version = action->GetVersion();
        // Null data is stored as empty text, which ToActionJson reads back as null.
        row->stringData = action->actionData().is_null() ? "" : DataConvert::Dump(action->actionData());
    }
    // The move comes after the row is filled, because base points into this action; the id was
    // copied earlier for the same reason.
    actionList_.push_back(std::move(action));
    actionIndex_[id] = std::prev(actionList_.end());
    dataDB_.Add(std::move(row));
}

void ActionGroup::Remove(int64_t transId) {
    if (const auto it = actionIndex_.find(transId); it != actionIndex_.end()) {
        actionList_.erase(it->second);
        actionIndex_.erase(it);
    }
    // Runs even when the id is not in memory, so a row that was never loaded can still be deleted.
    dataDB_.Remove(SQL::SQLValue(transId));
}

// Clears the sending marks as well as the actions. Ids unknown in memory are skipped there, yet
// their keys still go to the database in the one batch.
void ActionGroup::RemoveList(std::span<const int64_t> transIds) {
    RemoveSending(transIds);
    for (int64_t id : transIds) {
        if (const auto it = actionIndex_.find(id); it != actionIndex_.end()) {
            actionList_.erase(it->second);
            actionIndex_.erase(it);
        }
    }
    const std::vector<SQL::SQLValue> keys = Keys(transIds);
    dataDB_.RemoveList(keys);
}

void ActionGroup::RemoveList(const std::vector<Action::ActionPtr>& actions) {
    const std::vector<int64_t> ids = IdsOf(actions);
    RemoveList(ids);
}

void ActionGroup::Clear() {
    actionList_.clear();
    actionIndex_.clear();
    dataDB_.Clear();
}

bool ActionGroup::AddSending(const Action::ActionPtr& action) {
    if (!action) return false;
    // emplace never replaces an entry: adding id 7 twice gives true, then false, until
    // RemoveSending erases 7. The mark follows the id, so another object with the same id also
    // counts as being sent.
    return sendingMap_.emplace(action->transId(), action).second;
}

bool ActionGroup::ContainsSending(const Action::ActionPtr& action) const {
    return action && sendingMap_.contains(action->transId());
}

void ActionGroup::RemoveSending(std::span<const int64_t> transIds) {
    Guarded([&] {
        for (int64_t id : transIds) sendingMap_.erase(id);
    });
}

void ActionGroup::RemoveSending(const std::vector<Action::ActionPtr>& actions) {
    const std::vector<int64_t> ids = IdsOf(actions);
    RemoveSending(ids);
}

// Returns a snapshot in list order that shares ownership of the actions, so a caller can remove
// actions from the group while looping over it.
std::vector<Action::ActionPtr> ActionGroup::GetValues() const {
    return {actionList_.begin(), actionList_.end()};
}

} // namespace Plovy::MetaGame
