#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include <httplib.h>

#include "tests/support/FakeServer.h"
#include "tests/sdk/services/metagame/MetaGameTestSupport.h"

using namespace Plovy;
using namespace Plovy::MetaGame;
using namespace Plovy::MetaGame::Testing;

namespace {

// Holds the first push before the server handles it, so the client can be killed before it hears the reply.
struct HeldFirstPush {
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false;
    bool released = false;

    DevServer::Server::Interceptor Hook() {
        return [this](const httplib::Request& request) -> std::optional<DevServer::ServiceAnswer> {
            if (request.method != "PATCH") return std::nullopt;
            std::unique_lock lock(mutex);
            if (arrived) return std::nullopt;
            arrived = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            return std::nullopt;
        };
    }
    bool WaitArrived() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return arrived; });
    }
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

// The devserver itself: made before the fork, serving only after it, so the child inherits no thread.
class MetaGameKillTest : public Plovy::Testing::SdkTest {
protected:
    void SetUp() override {
        MetaGameTest::DestroySyncManagers();
        SdkTest::SetUp();
    }
    void TearDown() override {
        MetaGameTest::DestroySyncManagers();
        SdkTest::TearDown();
    }
};

TEST_F(MetaGameKillTest, AProcessKilledMidPushResumesWithoutAnyActionSyncedTwice) {
    DevServer::Options options;
    options.dataDir = dataFolder / "server";
    DevServer::Server server(options);
    auto withState = [&](const std::function<void(DevServer::ServiceContext&)>& work) { server.WithState(work); };
    const ServerAccount account = LoginOnServer(withState, "device-1");
    HeldFirstPush held;
    server.SetInterceptor(held.Hook());
    const int port = Kestrune::Testing::FakeServer::UnusedPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The game: five actions, pushed until the push gets through; it is killed before it hears back.
        PlovyMetaGame::Init(MetaGameSetting{url}, nullptr);
        PlovyMetaGame::SetSendingIntervalTime(0.5f);
        PlovyMetaGame::SetUserId(account.userId);
        GrantToken(account.accessToken);
        for (int i = 0; i < 5; ++i) PlovyMetaGame::PushActionJson("buy", R"({"n":1})");
        Kestrune::Testing::PumpUntil([&] { Frame(0.1); }, [] { return false; }, std::chrono::seconds(30));
        _exit(0);
    }
    ASSERT_EQ(server.Start(port), port);
    ASSERT_TRUE(held.WaitArrived());
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    held.Release();
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([] {}, [&] { return SyncedIds(withState, account.userId).size() == 5; }));

    // The next start finds the unconfirmed actions and sends them with new ones; the server skips the old.
    PlovyMetaGame::Init(MetaGameSetting{url}, nullptr);
    PlovyMetaGame::SetSendingIntervalTime(-1.0f);
    EXPECT_EQ(PlovyMetaGame::UserId(), account.userId);
    EXPECT_EQ(PlovyMetaGame::PendingCount(), 5u);
    GrantToken(account.accessToken);
    PlovyMetaGame::PushActionJson("sell", "{}");
    Result pushed;
    PlovyMetaGame::PushActionJsonImmediate("sell", "{}", Into(pushed));
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(); }, [&] { return pushed.calls > 0; }));
    EXPECT_EQ(pushed.code, 0);
    EXPECT_EQ(PlovyMetaGame::PendingCount(), 0u);
    EXPECT_EQ(SyncedIds(withState, account.userId), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7}));
    server.Stop();
}

} // namespace
