#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/rest/MainHttpClient.h"
#include "sdk/core/sql/SQLDBManager.h"
#include "sdk/services/common/UtcClock.h"
#include "sdk/services/metagame/MetaGameHttpManager.h"
#include "sdk/services/metagame/PlovyMetaGame.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDevServer.h"
#include "tools/devserver/account/AccountBook.h"
#include "tools/devserver/metagame/MetaGameStore.h"

namespace Plovy::MetaGame::Testing {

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

inline void GrantToken(const std::string& token) {
    PlovyMetaGame::SetTokenDelgate([token](MetaGameEvent<std::string> done) { done(0, token, ""); });
}

// A device account of the server: its user id and a valid access token.
struct ServerAccount {
    std::string userId;
    std::string accessToken;
};

inline ServerAccount LoginOnServer(const std::function<void(const std::function<void(DevServer::ServiceContext&)>&)>& withState,
                                   const std::string& deviceId) {
    ServerAccount account;
    withState([&](DevServer::ServiceContext& context) {
        DevServer::AccountBook::Refusal refusal = DevServer::AccountBook::Refusal::None;
        if (auto tokens = context.accounts.LoginDevice(deviceId, "secret-" + deviceId, refusal)) {
            account = {tokens->userId, tokens->accessToken};
        }
    });
    return account;
}

// The ids of what a user synced, in order of arrival.
inline std::vector<int64_t> SyncedIds(const std::function<void(const std::function<void(DevServer::ServiceContext&)>&)>& withState,
                                      const std::string& user) {
    std::vector<int64_t> ids;
    withState([&](DevServer::ServiceContext& context) {
        for (const auto& action : DevServer::MetaGameStore(context.db).List(user)) ids.push_back(action.transId);
    });
    return ids;
}

// A fresh SDK per test with the sync's managers gone, against the devserver players run (scripted on top).
class MetaGameTest : public Plovy::Testing::SdkTest {
protected:
    void SetUp() override {
        DestroySync();
        SdkTest::SetUp();
        server = std::make_unique<Kestrune::Testing::ScriptedDevServer>();
        Services::UtcClock::SetSource([this] { return server->Now() * 1000; });
    }
    void TearDown() override {
        DestroySync();
        Services::UtcClock::SetSource(nullptr);
        SdkTest::TearDown();
        server.reset();
    }
    static void DestroySync() { DestroySyncManagers(); }

public:
    static void DestroySyncManagers() {
        PlovyMetaGame::DestroyInstance();
        MetaGameHttpManager::DestroyInstance();
        Http::MainHttpClient::DestroyInstance();
    }

protected:
    std::string Url() const { return server->BaseUrl(); }
    auto WithState() {
        return [this](const std::function<void(DevServer::ServiceContext&)>& work) { server->WithState(work); };
    }
    // Only requested pushes unless a test sets the timer.
    static void Start(const std::string& url) {
        PlovyMetaGame::Init(MetaGameSetting{url}, nullptr);
        PlovyMetaGame::SetSendingIntervalTime(-1.0f);
    }
    // Logs a device in on the server and makes it the sync's user with its token.
    ServerAccount SignIn(const std::string& deviceId) {
        ServerAccount account = LoginOnServer(WithState(), deviceId);
        PlovyMetaGame::SetUserId(account.userId);
        GrantToken(account.accessToken);
        return account;
    }
    std::vector<int64_t> Synced(const std::string& user) { return SyncedIds(WithState(), user); }
    // As after a restart of the game on the same data folder.
    static void Restart(const std::string& url) {
        DestroySync();
        SQL::SQLDBManager::CloseAll();
        Start(url);
    }
    bool RunUntil(const std::function<bool()>& done) {
        return Kestrune::Testing::PumpUntil([&] { Frame(); }, done);
    }
    static std::vector<int64_t> PendingIds() {
        std::vector<int64_t> ids;
        for (const auto& action : PlovyMetaGame::GetActions()) ids.push_back(action->transId());
        return ids;
    }

    std::unique_ptr<Kestrune::Testing::ScriptedDevServer> server;
};

} // namespace Plovy::MetaGame::Testing
