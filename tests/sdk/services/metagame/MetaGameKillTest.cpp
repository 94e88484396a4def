#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "sdk/core/sql/SQLDBManager.h"
#include "tests/sdk/services/metagame/MetaGameTestSupport.h"

using namespace Plovy;
using namespace Plovy::MetaGame;
using namespace Plovy::MetaGame::Testing;

namespace {

// Holds the first push after the server stored it, so the client can be killed before it hears the reply.
struct HeldFirstPush {
    std::mutex mutex;
    std::condition_variable changed;
    bool stored = false;
    bool released = false;

    Kestrune::DevServer::MetaGameEndpoints::AfterPush Hook() {
        return [this](const std::string&, const Kestrune::DevServer::PushOutcome&) -> std::optional<nlohmann::json> {
            std::unique_lock lock(mutex);
            if (stored) return std::nullopt;
            stored = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            return std::nullopt;
        };
    }
    bool WaitStored() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return stored; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

class MetaGameKillTest : public MetaGameTest {};

TEST_F(MetaGameKillTest, AProcessKilledMidPushResumesWithoutAnyActionSyncedTwice) {
    HeldFirstPush held;
    MetaGameServer server(dataFolder / "server", held.Hook(), false);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game: five actions, one push, frames until it is killed.
        Start(server.BaseUrl());
        PlovyMetaGame::SetUserId("42");
        GrantToken();
        for (int i = 0; i < 5; ++i) PlovyMetaGame::PushActionJson("buy", R"({"n":1})");
        Kestrune::Testing::PumpUntil([&] { Frame(); }, [] { return false; }, std::chrono::seconds(30));
        _exit(0);
    }
    server.Listen();
    ASSERT_TRUE(held.WaitStored());
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    held.Release();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(server.SyncedIds("42"), (std::vector<int64_t>{1, 2, 3, 4, 5}));

    // The next start finds the unconfirmed actions and sends them with new ones; the server skips the old.
    Start(server.BaseUrl());
    EXPECT_EQ(PlovyMetaGame::UserId(), "42");
    EXPECT_EQ(PendingIds(), (std::vector<int64_t>{1, 2, 3, 4, 5}));
    GrantToken();
    PlovyMetaGame::PushActionJson("sell", "{}");
    Result pushed;
    PlovyMetaGame::PushActionJsonImmediate("sell", "{}", Into(pushed));
    ASSERT_TRUE(RunUntil([&] { return pushed.calls > 0; }));
    EXPECT_EQ(pushed.code, 0);
    EXPECT_TRUE(PendingIds().empty());
    EXPECT_EQ(server.SyncedIds("42"), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
