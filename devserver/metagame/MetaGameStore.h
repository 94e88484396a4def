#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;

namespace Kestrune::DevServer {

// One action as the server keeps it.
struct SyncedAction {
    std::string userId;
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

// The meta-game server's state in SQLite: every action a user synced, in order of arrival, each transaction
// id of a user stored once. Safe for concurrent use.
class MetaGameStore {
public:
    // Opens or creates "metagame.db" in the folder. Throws std::runtime_error when it cannot.
    explicit MetaGameStore(const std::filesystem::path& folder);
    ~MetaGameStore();
    MetaGameStore(const MetaGameStore&) = delete;
    MetaGameStore& operator=(const MetaGameStore&) = delete;

    // Stores the actions in the order given. An id the user has synced before is skipped; an action without
    // a positive "transId" or a "actionName" text is refused.
    PushOutcome Push(const std::string& userId, const nlohmann::json& actions);
    // The user's actions in order of arrival.
    std::vector<SyncedAction> List(const std::string& userId) const;
    // The highest transaction id the user has synced, 0 for none.
    int64_t LatestTransId(const std::string& userId) const;

private:
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

} // namespace Kestrune::DevServer
