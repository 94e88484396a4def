/*
 * Checks the guild information cache against the test server: loads shared by several waiters, a
 * composite load with one failing member, clearing while loads run, and member lookups that may
 * skip the server. The fixture logs in and creates a guild first, so the tests start inside a
 * one-person guild whose id sits in the shared settings. Server answers arrive only while frames
 * are pumped through Await, RunUntil or Frame, so a check placed before that sees the load still
 * in flight.
 */
#include <gtest/gtest.h>

#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "tests/sdk/guild/support/GuildTest.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;

// What the waiters of one load were told, in order.
struct Waiters {
    std::vector<std::string> calls;
    CacheDoneDelgate Waiter(const std::string& name) {
        // The lambda keeps a pointer to this object, so a Waiters must outlive the loads it is
        // given to. A code of 0 without an error gives "first:0"; a non-empty error is added after
        // another colon.
        return [this, name](int32_t code, const std::optional<std::string>& error, const std::any&) {
            calls.push_back(name + ":" + std::to_string(code) + (error && !error->empty() ? ":" + *error : ""));
        };
    }
};

class GuildCacheTest : public GuildTest {
protected:
    void SetUp() override {
        GuildTest::SetUp();
        ASSERT_EQ(StartAndLoginGuild(), 0);
        GuildCreatRequestData create;
        create.guildName = "Cachers";
        GotEvent<GuildCreatResponse> created;
        GuildSDKManager::ControlModule()->CreatGuild(create, created.Record());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // guild.
        ASSERT_TRUE(Await(created));
        guild = GuildSDKManager::Setting().Guild();
        ASSERT_FALSE(guild.empty());
    }

    GuildInfo& info() { return *GuildSDKManager::InfoModule(); }
    std::string guild;
};

TEST_F(GuildCacheTest, TwoWaitersShareOneRequestAndALoadedEntryLoadsAgain) {
    Waiters waiters;
    info().CacheGuildSiginInfo(waiters.Waiter("first"));
    // The entry is already loading here, so this call joins the running load instead of sending a
    // second request.
    info().CacheGuildSiginInfo(waiters.Waiter("second"));
    EXPECT_EQ(info().SigninInfoObject->state(), ObjectState::cacheing);
    ASSERT_TRUE(RunUntil([&] { return waiters.calls.size() == 2; }));
    EXPECT_EQ(waiters.calls, (std::vector<std::string>{"first:0", "second:0"}));
    EXPECT_EQ(server->RequestsTo("/guild/mySignInfo").size(), 1u);
    EXPECT_TRUE(info().SigninInfoObject->IsCached());

    // A direct call on a loaded entry asks the server again, unlike CacheAllInfo, which skips
    // loaded entries.
    info().CacheGuildSiginInfo(waiters.Waiter("third"));
    ASSERT_TRUE(RunUntil([&] { return waiters.calls.size() == 3; }));
    EXPECT_EQ(server->RequestsTo("/guild/mySignInfo").size(), 2u);
}

TEST_F(GuildCacheTest, CompositeReportsAFailedMemberAndKeepsItUnloaded) {
    // The scripted answer serves one request; the later load gets the server's normal answer.
    server->Script("GET", "/guild/mySignInfo", DevServer::ServiceAnswer::Envelope(50001, "down", Json::object()));
    Waiters waiters;
    info().CacheAllInfo(waiters.Waiter("all"));
    ASSERT_TRUE(RunUntil([&] { return !waiters.calls.empty(); }));
    EXPECT_EQ(waiters.calls, std::vector<std::string>{"all:50001:(50001)"}) << "a failed member fails the load";
    EXPECT_EQ(info().CacheObjests->state(), ObjectState::none);
    EXPECT_TRUE(info().GuildInfoObject->IsCached());
    EXPECT_TRUE(info().MembersMapObject->IsCached());
    EXPECT_FALSE(info().SigninInfoObject->IsCached());

    // The next load asks only for what is missing, and then succeeds.
    const size_t before = GuildRequests().size();
    info().CacheAllInfo(waiters.Waiter("again"));
    ASSERT_TRUE(RunUntil([&] { return waiters.calls.size() == 2; }));
    EXPECT_EQ(waiters.calls.back(), "again:0");
    // Only the sign-in entry was left unloaded, so the retry costs one request.
    EXPECT_EQ(GuildRequests().size(), before + 1);

    // All loaded: the composite ends inside the call.
    info().CacheAllInfo(waiters.Waiter("loaded"));
    EXPECT_EQ(waiters.calls.back(), "loaded:0");

    // A reset reloads everything but the members.
    info().CacheObjests->RestState();
    EXPECT_TRUE(info().MembersMapObject->IsCached());
    EXPECT_FALSE(info().GuildInfoObject->IsCached());
}

TEST_F(GuildCacheTest, ClearDuringALoadTellsTheWaitersOnceAndDropsTheAnswer) {
    Waiters waiters;
    info().CacheGuildInfo(waiters.Waiter("entry"));
    info().CacheAllInfo(waiters.Waiter("all"));
    info().ClearCache();
    // Both waiters are told inside ClearCache, before any frame runs. The single entry reports
    // -1000 and the composite -100, with the entry's waiter first.
    EXPECT_EQ(waiters.calls, (std::vector<std::string>{"entry:-1000:Clear!", "all:-100:Clear!"}));
    // These frames give a late answer time to arrive, which would show up as a third call or a
    // filled guild name.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(waiters.calls.size(), 2u) << "the disposed request never answers";
    EXPECT_EQ(info().GuildInfoObject->state(), ObjectState::none);
    EXPECT_EQ(info().GuildInfoObject->typeObject->guildName, "");
}

TEST_F(GuildCacheTest, MemberLookupsAnswerFromTheMapOrTheServer) {
    const std::string self = GuildSDKManager::Setting().UserID;
    GotEvent<GuildMemberInfo> fetched;
    // False means the map had no such member and a server request was started; the callback then
    // waits for its answer.
    EXPECT_FALSE(info().GetMemberFromCache(self, fetched.Record()));
    EXPECT_EQ(fetched.calls, 0);
    ASSERT_TRUE(Await(fetched));
    // The fetched member was stored in the map, which is what lets the next lookup answer locally.
    ASSERT_NE(info().GetMemberInfoOnlyCache(self), nullptr);

    GotEvent<GuildMemberInfo> cached;
    EXPECT_TRUE(info().GetMemberFromCache(self, cached.Record()));
    EXPECT_EQ(cached.calls, 1) << "answered before returning";
    EXPECT_EQ(cached.event->typeData()->userId, self);

    // This record has no user id and the next one belongs to nobody on the server. After the load
    // only the guild's creator may remain, hence the size of 1.
    info().AddMemberToCache(std::make_shared<GuildMemberInfo>());
    auto gone = std::make_shared<GuildMemberInfo>();
    gone->userId = "gone";
    info().AddMemberToCache(gone);
    GotEvent<MemberListData> list;
    info().CacheMemberList(list.Record());
    ASSERT_TRUE(Await(list));
    EXPECT_EQ(info().GetMemberInfoOnlyCache("gone"), nullptr) << "a members load replaces the whole map";
    EXPECT_EQ(info().cacheMembers()->size(), 1u);
}

} // namespace
} // namespace Plovy::Testing
