#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/devserver/ServiceAnswer.h"

namespace DevServer {

class SqliteDb;

// The meta-game actions users synced, in order of arrival; each transaction id of a user is stored once.
class MetaGameStore {
public:
    struct Action {
        int64_t transId = 0;
        std::string actionName;
        int64_t timestamp = 0;
        std::string actionData; // JSON text, empty for none
    };
    // What a push did with each action.
    struct PushOutcome {
        std::vector<int64_t> successTransIds;
        std::vector<int64_t> skipTransIds;
        std::vector<int64_t> refusedTransIds;
    };

    static void CreateTables(SqliteDb& db);
    explicit MetaGameStore(SqliteDb& db) : db_(db) {}

    // Stores the actions in the order given: an id the user synced before is skipped, an action without a
    // positive integer "transId" and a text "actionName" is refused.
    PushOutcome Push(const std::string& userId, const Json& actions);
    std::vector<Action> List(const std::string& userId) const;
    // The highest transaction id the user synced, 0 for none.
    int64_t LatestTransId(const std::string& userId) const;

private:
    SqliteDb& db_;
};

} // namespace DevServer
