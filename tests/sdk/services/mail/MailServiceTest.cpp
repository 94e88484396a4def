#include <gtest/gtest.h>

#include <limits>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/mail/MailManager.h"
#include "tests/sdk/services/support/ServicesTest.h"
#include "sdk/services/mail/MailHttpManager.h"
#include "tools/devserver/mail/MailBox.h"
#include "tools/devserver/mail/MailEndpoints.h"

namespace Plovy::Testing {
namespace {

using DevServer::ServiceAnswer;
using Mail::MailManager;

// What one mail callback received.
template <typename T>
struct Got {
    std::optional<T> result;
    std::string message;
    int32_t code = -100;
    bool called = false;

    Mail::MailManager::Callback<T> Record() {
        return [this](const T* value, const std::string& text, int32_t c) {
            result = value ? std::optional<T>(*value) : std::nullopt;
            message = text;
            code = c;
            called = true;
        };
    }
};

class MailServiceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        StartSdk("device");
        ASSERT_EQ(LoginAndWait(), 0);
        user = LoggedInUserId();
    }
    std::string PutMail(const std::string& title, std::vector<DevServer::MailBox::Reward> rewards = {}) {
        std::string id;
        server->WithState([&](DevServer::ServiceContext& context) {
            DevServer::MailBox box(context.db, context.nowSeconds());
            id = box.Put({user, title, "body", std::move(rewards)});
        });
        return id;
    }
    template <typename T>
    void Wait(Got<T>& got) {
        ASSERT_TRUE(RunUntil([&] { return got.called; }));
    }
    Kestrune::Testing::RecordedRequest Last() { return server->Requests().back(); }

    std::string user;
};

TEST_F(MailServiceTest, EveryCallSendsItsMethodPathAndBody) {
    const std::string mail = PutMail("Hello", {{"1001", 5}});
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> call;
        const char* method;
        std::string path;
        Json body;  // the members beside userId and clientData; null: no body
    };
    auto done = [](std::function<void()> finished) {
        return [finished](const auto*, const std::string&, int32_t) { finished(); };
    };
    const std::vector<Case> cases = {
        {"list", [&](auto f) { MailManager::GetMailList(done(f)); }, "POST", "/api/v1/mails/list", Json::object()},
        {"claim", [&](auto f) { MailManager::GetMailReward({mail}, done(f)); }, "POST", "/api/v1/mails/reward/receive",
         {{"mailIds", {mail}}}},
        {"read", [&](auto f) { MailManager::MarkMailAsRead(mail, 1, done(f)); }, "PATCH", "/api/v1/mails/read",
         {{"mailId", mail}, {"mailScope", 1}}},
        {"delete", [&](auto f) { MailManager::DeleteMails({mail}, done(f)); }, "DELETE", "/api/v1/mails",
         {{"mails", {mail}}}},
        {"announcements", [&](auto f) { MailManager::GetAnnouncements(2, done(f)); }, "GET",
         "/users/" + user + "/announcements", nullptr},
        {"config", [&](auto f) { MailManager::GetConfig(done(f)); }, "POST", "/api/v1/config", Json::object()},
    };
    for (const Case& c : cases) {
        bool finished = false;
        c.call([&] { finished = true; });
        ASSERT_TRUE(RunUntil([&] { return finished; })) << c.name;
        const auto request = Last();
        EXPECT_EQ(request.method, c.method) << c.name;
        EXPECT_EQ(request.path, c.path) << c.name;
        EXPECT_EQ(request.Header("SDKVersion"), "2.0") << c.name;
        const bool signedCall = std::string(c.name) != "config";
        EXPECT_EQ(request.Header("Authorization").has_value(), signedCall) << c.name;
        if (signedCall) {
            EXPECT_EQ(request.Header("Authorization"),
                      "Bearer " + *Account::PlovyAccount::account()->accountData().accessToken)
                << c.name;
        }
        if (c.body.is_null()) {
            EXPECT_TRUE(request.body.empty()) << c.name;
            continue;
        }
        Json body = Json::parse(request.body);
        const std::string expectedUser = std::string(c.name) == "config" ? "" : user;
        EXPECT_EQ(body["userId"], expectedUser) << c.name;
        EXPECT_EQ(body["clientData"]["deviceId"], "device-1") << c.name;
        EXPECT_EQ(body["clientData"]["protocolVersion"], "3") << c.name;
        for (const auto& [key, value] : c.body.items()) EXPECT_EQ(body[key], value) << c.name << " " << key;
        EXPECT_EQ(body.size(), c.body.size() + 2) << c.name;
    }
}

TEST_F(MailServiceTest, AnnouncementQueriesLeaveEmptyValuesOutEscapeIdsAndKeepTheDeviceOutOfTheLog) {
    MailManager::Setting().storeChannel = "";
    Got<Mail::AnnouncementList> got;
    MailManager::GetAnnouncements(0, got.Record());
    Wait(got);
    const std::string query = Last().query;
    std::vector<std::string> keys;
    for (size_t start = 0; start < query.size();) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        keys.push_back(query.substr(start, query.find('=', start) - start));
        start = end + 1;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"systemLanguage", "appVersion", "deviceModel", "customData"}));
    for (const LogLine& line : log->Lines()) EXPECT_EQ(line.text.find("device-1"), std::string::npos) << line.text;

    MailManager::Setting().playerId = "a b/c";
    auto request = MailManager::MarkAnnouncementAsRead("x?y", [](const auto*, const std::string&, int32_t) {});
    EXPECT_EQ(request->Url(), server->BaseUrl() + "/users/a%20b%2Fc/announcements/x%3Fy?action=read");
}

TEST_F(MailServiceTest, ClaimResultsPairWithTheRequestedIdsByIndex) {
    const std::string first = PutMail("First", {{"1001", 5}});
    const std::string second = PutMail("Second", {{"1002", 1}});
    Got<Mail::MailList> listed;
    MailManager::GetMailList(listed.Record());
    Wait(listed);
    ASSERT_EQ(listed.result->size(), 2u);

    server->Script("POST", "/api/v1/mails/reward/receive",
                   ServiceAnswer::Ok({{"rewards", Json::parse(R"([{"code":0,"data":{"customRewards":"r1"}},
                                                               {"code":40901},{"code":0}])")}}));
    Got<Mail::MailRewardList> claimed;
    MailManager::GetMailReward({first, second}, claimed.Record());
    Wait(claimed);
    EXPECT_EQ(claimed.code, 0);
    ASSERT_EQ(claimed.result->size(), 2u);  // the third entry pairs with no id
    const Mail::MailRewardObject& granted = (*claimed.result)[0];
    EXPECT_EQ(granted.code, 0);
    EXPECT_EQ(granted.rewards, "r1");
    ASSERT_TRUE(granted.mail);
    EXPECT_TRUE(granted.mail->claimed);
    EXPECT_EQ(granted.mail, (*listed.result)[0]);  // the caller's record itself
    const Mail::MailRewardObject& refused = (*claimed.result)[1];
    EXPECT_EQ(refused.code, 40901);
    EXPECT_FALSE(refused.mail->claimed);  // a refused claim grants nothing and stays claimable

    Got<Mail::MailRewardList> unknown;
    MailManager::GetMailReward({"never-listed"}, unknown.Record());
    Wait(unknown);
    ASSERT_EQ(unknown.result->size(), 1u);
    EXPECT_FALSE((*unknown.result)[0].mail);
    EXPECT_EQ((*unknown.result)[0].code, DevServer::MailBox::kNoSuchMail);

    server->Script("POST", "/api/v1/mails/reward/receive", ServiceAnswer::Envelope(50001, "down", Json::object()));
    Got<Mail::MailRewardList> failed;
    MailManager::GetMailReward({second}, failed.Record());
    Wait(failed);
    EXPECT_EQ(failed.code, 50001);
    ASSERT_TRUE(failed.result);
    EXPECT_TRUE(failed.result->empty());
}

TEST_F(MailServiceTest, AMailFromTheServerIsListedClaimedAndClampedToTheBag) {
    const std::string mail = PutMail("Gift", {{"1001", 5'000'000'000ull}});
    Got<Mail::MailList> listed;
    MailManager::GetMailList(listed.Record());
    Wait(listed);
    ASSERT_EQ(listed.result->size(), 1u);
    const Mail::MailData& record = *(*listed.result)[0];
    EXPECT_EQ(record.mailTitle, "Gift");
    ASSERT_EQ(record.rewards.size(), 1u);
    EXPECT_EQ(record.rewards[0].count, 5'000'000'000ull);
    EXPECT_EQ(record.rewards[0].BagCount(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(record.rewards[0].ItemId(), 1001);

    Got<Mail::MailRewardList> claimed;
    MailManager::GetMailReward({mail}, claimed.Record());
    Wait(claimed);
    EXPECT_EQ((*claimed.result)[0].code, 0);
    Got<Mail::MailRewardList> again;
    MailManager::GetMailReward({mail}, again.Record());
    Wait(again);
    EXPECT_EQ((*again.result)[0].code, DevServer::MailBox::kAlreadyClaimed);

    Got<std::shared_ptr<Mail::MailData>> read;
    MailManager::MarkMailAsRead("not-cached", 1, read.Record());
    Wait(read);
    EXPECT_EQ(read.code, 0);
    EXPECT_FALSE(read.result);
}

TEST(MailRewardTest, CountsOutsideTheRangeAreHeldToIt) {
    const std::pair<const char*, uint64_t> cases[] = {
        {"7", 7}, {"-5", 0}, {"1e30", std::numeric_limits<uint64_t>::max()}, {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
        {"2.5", 2}, {"\"9\"", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Mail::ReadRewardCount(Json::parse(text)), expected) << text;
    Mail::MailReward reward;
    reward.id = "12x";
    EXPECT_FALSE(reward.ItemId());
}

TEST_F(MailServiceTest, ListAnswersReplaceTheCacheOnlyWhenTheyCarryMails) {
    PutMail("Kept");
    Got<Mail::MailList> first;
    MailManager::GetMailList(first.Record());
    Wait(first);
    ASSERT_EQ(MailManager::CachedMailCount(), 1u);

    server->Script("POST", "/api/v1/mails/list", ServiceAnswer::Envelope(0, "ok"));
    Got<Mail::MailList> noData;
    MailManager::GetMailList(noData.Record());
    Wait(noData);
    EXPECT_EQ(noData.code, 0);
    EXPECT_FALSE(noData.result);
    EXPECT_EQ(MailManager::CachedMailCount(), 1u);

    server->Script("POST", "/api/v1/mails/list", ServiceAnswer::Ok({{"mails", Json::array()}}));
    Got<Mail::MailList> empty;
    MailManager::GetMailList(empty.Record());
    Wait(empty);
    ASSERT_TRUE(empty.result);
    EXPECT_TRUE(empty.result->empty());
    EXPECT_EQ(MailManager::CachedMailCount(), 0u);
}

TEST_F(MailServiceTest, MailRequestsWaitForTheMetaGameSignalButTheConfigDoesNot) {
    PlovyEventDispatch::SignalEnd pending;
    PlovyEventDispatch::SetSignal(PlovySDKSignalKey::plovySignal_MetaGameActionClear,
                                  [&](PlovyEventDispatch::SignalEnd end) { pending = std::move(end); });
    Got<Mail::MailList> listed;
    MailManager::GetMailList(listed.Record());
    Got<Mail::GetConfigResponse> config;
    MailManager::GetConfig(config.Record());
    Wait(config);
    EXPECT_EQ(config.result->jsonStr, "{}");
    EXPECT_FALSE(listed.called);
    EXPECT_TRUE(server->RequestsTo("/api/v1/mails/list").empty());

    ASSERT_TRUE(pending);
    pending(false);
    Wait(listed);
    EXPECT_EQ(listed.code, 4);
    EXPECT_NE(listed.message.find("Metagame synchronization failure."), std::string::npos);
    EXPECT_TRUE(server->RequestsTo("/api/v1/mails/list").empty());
}

TEST_F(MailServiceTest, AMailBoxIsOnlyOpenedWithItsOwnersToken) {
    std::string other;
    server->WithState([&](DevServer::ServiceContext& context) {
        DevServer::AccountBook::Refusal refusal;
        other = context.accounts.LoginDevice("device-2", "secret-2", refusal)->userId;
        DevServer::MailBox(context.db, context.nowSeconds()).Put({other, "Theirs", "body", {{"1001", 9}}});
    });
    MailManager::Setting().userId = other;
    Got<Mail::MailRewardList> claimed;
    MailManager::GetMailReward({"mail-1"}, claimed.Record());
    Wait(claimed);
    EXPECT_EQ(claimed.code, DevServer::MailEndpoints::kNotThisUser);
    EXPECT_TRUE(claimed.result->empty());

    // Without a token to be had the request is not sent at all.
    MailManager::Setting().userId = user;
    Mail::MailHttpManager::Instance().SetTokenProvider(
        [](Account::PlovyTokenCallback callback) { callback(4, std::nullopt, std::nullopt); });
    const size_t sent = server->Requests().size();
    Got<Mail::MailList> listed;
    MailManager::GetMailList(listed.Record());
    Wait(listed);
    EXPECT_EQ(listed.code, 4);
    EXPECT_NE(listed.message.find("token error."), std::string::npos);
    EXPECT_EQ(server->Requests().size(), sent);
}

TEST_F(MailServiceTest, TheUserIdFollowsTheBusUnlessEmpty) {
    PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetUserId, std::string());
    EXPECT_EQ(MailManager::Setting().userId, user);
    PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetUserId, std::string("42"));
    EXPECT_EQ(MailManager::Setting().userId, "42");
    EXPECT_EQ(MailManager::Setting().playerId, "42");
    Mail::MailSetting other;
    other.serverUrl = "http://127.0.0.1:1";
    MailManager::Init(other);  // a second Init changes nothing
    EXPECT_EQ(MailManager::ServerUrl(), server->BaseUrl());
}

} // namespace
} // namespace Plovy::Testing
