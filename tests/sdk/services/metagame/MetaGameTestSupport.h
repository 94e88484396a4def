#pragma once

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "devserver/metagame/MetaGameEndpoints.h"
#include "sdk/core/rest/MainHttpClient.h"
#include "sdk/services/metagame/MetaGameHttpManager.h"
#include "sdk/services/metagame/PlovyMetaGame.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"
#include "tests/support/Pump.h"

namespace Plovy::MetaGame::Testing {

// The meta-game endpoints of the local server over a store in `folder`, on a loopback ephemeral port. The
// port is bound at once; with `listen` off it is served only from Listen (so a test can fork before any
// thread starts).
class MetaGameServer {
public:
    explicit MetaGameServer(const std::filesystem::path& folder,
                            Kestrune::DevServer::MetaGameEndpoints::AfterPush afterPush = nullptr, bool listen = true)
        : store(folder) {
        Kestrune::DevServer::MetaGameEndpoints{store, nullptr, std::move(afterPush)}.Mount(server_, "");
        // No kept-alive connection holds the server's stop.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (listen) Listen();
    }
    ~MetaGameServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    void Listen() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<int64_t> SyncedIds(const std::string& user) const {
        std::vector<int64_t> ids;
        for (const auto& action : store.List(user)) ids.push_back(action.transId);
        return ids;
    }

    Kestrune::DevServer::MetaGameStore store;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// What one sync callback received.
struct Result {
    int32_t code = -100;
    std::optional<MetaGameMap> data;
    std::string message;
    int calls = 0;
};

inline MetaGameEvent<MetaGameMap> Into(Result& result) {
    return [&result](int32_t code, const std::optional<MetaGameMap>& data, const std::string& message) {
        result.code = code;
        result.data.reset();
        if (data) result.data.emplace(*data);
        result.message = message;
        ++result.calls;
    };
}

inline void GrantToken() {
    PlovyMetaGame::SetTokenDelgate([](MetaGameEvent<std::string> done) { done(0, std::string("token-1"), ""); });
}

// A fresh SDK per test with the sync's managers gone; Start initialises the sync against a server base.
class MetaGameTest : public Plovy::Testing::SdkTest {
protected:
    void SetUp() override {
        DestroySync();
        SdkTest::SetUp();
    }
    void TearDown() override {
        DestroySync();
        SdkTest::TearDown();
    }
    static void DestroySync() {
        PlovyMetaGame::DestroyInstance();
        MetaGameHttpManager::DestroyInstance();
        Http::MainHttpClient::DestroyInstance();
    }
    // Only requested pushes unless a test sets the timer.
    void Start(const std::string& url) {
        PlovyMetaGame::Init(MetaGameSetting{url}, nullptr);
        PlovyMetaGame::SetSendingIntervalTime(-1.0f);
    }
    // As after a restart of the game on the same data folder.
    void Restart(const std::string& url) {
        DestroySync();
        SQL::SQLDBManager::CloseAll();
        Start(url);
    }
    bool RunUntil(const std::function<bool()>& done) {
        return Kestrune::Testing::PumpUntil([&] { Frame(); }, done);
    }
    std::vector<int64_t> PendingIds() const {
        std::vector<int64_t> ids;
        for (const auto& action : PlovyMetaGame::GetActions()) ids.push_back(action->transId());
        return ids;
    }
};

} // namespace Plovy::MetaGame::Testing
