/*
 * Runs the operations of the guild modules against the test server and pins, row by row, the HTTP
 * method, path, query and body that reach it, together with the event type that the callback
 * reports. Each table goes through Check, which starts one operation, waits for its callback and
 * then compares the newest recorded guild request with the row. SetUp logs in and fixes the guild
 * id to "g-7", so expected paths can be written out as plain text. Check ignores the reported
 * code, so a row also passes when the server refuses the operation, as long as request and event
 * type fit. The last test covers calls that must not send anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/guild/modules/GuildActionModule.h"
#include "sdk/guild/modules/GuildActivityModule.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildTradeModule.h"
#include "tests/sdk/guild/support/GuildTest.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;
using HttpObjectRef = std::shared_ptr<Http::HttpObject>;

// One module operation and the request the server must see.
struct Expected {
    // Shown through SCOPED_TRACE, so that a failure inside the shared loop names the row it
    // belongs to.
    std::string name;
    // Starts the operation; `done` runs once its callback came, with the reported event type and code.
    std::function<HttpObjectRef(std::function<void(MessageEventType, int32_t)> done)> start;
    std::string method;
    // Compared as plain text with the recorded path, in which an ampersand inside an id stays as
    // it is: user "u&2" is expected as ".../member/u&2".
    std::string path;
    // Also compared as text, so the order of the parameters and their escaping count: the keyword
    // "dra gon" has to arrive as "keyword=dra+gon", ahead of startIndex and count.
    std::string query;
    std::string body;  // JSON, or empty for no body
    // Not unique to an operation: JoinGuild and QuickJoinGuild both report Join, so this alone
    // does not prove that the right call was made.
    MessageEventType type;
};

// Turns the untyped `done` into the typed delegate an operation takes, dropping the event's
// payload. R can't be deduced from the argument, so each call site names the result type. The
// lambda holds its own copy of `done`, because the callback runs after the `start` function of the
// row has returned.
template <typename R>
MessageDelgate<R> Report(std::function<void(MessageEventType, int32_t)> done) {
    return [done](const MessageEventData<R>& event) { done(event.type, event.code); };
}

// A logged-in guild client with a guild id known in advance, plus the loop that plays a table of
// rows.
class GuildModuleRequestTest : public GuildTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it clears the guild singletons and prepares the
        // server that the login below talks to.
        GuildTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no table is played
        // without a login.
        ASSERT_EQ(StartAndLoginGuild(), 0);
        // Written straight into the client's settings, with no join request behind it. Operations
        // that take no guild argument read it from there and so build their paths with "g-7".
        GuildSDKManager::Setting().GuildID = "g-7";
    }

    // Runs each operation alone and compares the one request it caused.
    void Check(const std::vector<Expected>& table) {
        // Rows share one session and run in the order of the table, so a row whose answer changes
        // the session belongs behind the rows that depend on the old state.
        for (const Expected& row : table) {
            SCOPED_TRACE(row.name);
            // Taken before the start, so that the difference below counts the requests of this row
            // alone, without those of earlier rows.
            const size_t before = GuildRequests().size();
            bool called = false;
            MessageEventType type = MessageEventType::none;
            // The lambda refers to locals of this iteration, so the loop must not go on to the
            // next row before the callback has come.
            HttpObjectRef request = row.start([&](MessageEventType reported, int32_t) {
                called = true;
                type = reported;
            });
            // A null handle means that nothing was started and no callback will follow, so waiting
            // would be pointless.
            ASSERT_NE(request, nullptr);
            // Callbacks are delivered while frames run, not inside the call, so frames have to be
            // pumped before `type` holds anything but none.
            ASSERT_TRUE(RunUntil([&] { return called; }));
            EXPECT_EQ(type, row.type);
            // GuildRequests builds a new vector on each call. Keeping it in a local keeps the
            // reference `seen` valid until the end of the iteration.
            const auto after = GuildRequests();
            // Must be fatal, because back() is only meaningful if this row added a request; with
            // none added it would show the request of an earlier row. A second request, such as a
            // repeat, fails here too.
            ASSERT_EQ(after.size(), before + 1);
            const auto& seen = after.back();
            EXPECT_EQ(seen.method, row.method);
            EXPECT_EQ(seen.path, row.path);
            EXPECT_EQ(seen.query, row.query);
            // An empty expectation is handled apart, since an empty text is not valid JSON and
            // could not be parsed.
            if (row.body.empty()) {
                EXPECT_EQ(seen.body, "");
            } else {
                // Both sides are parsed, so whitespace does not matter. The raw text is printed on
                // failure, because the row holds only the expected form.
                EXPECT_EQ(Json::parse(seen.body), Json::parse(row.body)) << seen.body;
            }
        }
    }
};

// Covers reading and updating guild, member and ranking data. Calls about the own guild use "g-7"
// from the session, while GetGuildMembers takes the guild as an argument and asks for "g-2"
// instead.
TEST_F(GuildModuleRequestTest, InformationOperations) {
    GuildInfo& info = *GuildSDKManager::InfoModule();
    UpdateGuildInfoRequest update;
    // Empty text and zero are chosen on purpose: both count as set and must be sent, while the
    // fields left untouched must be absent, so the body has exactly these two keys.
    update.guildNotice = "";
    update.guildOpenType = 0;
    // An empty keyword is left out of the query, but a start index of 0 is sent. GetUserInfoList
    // repeats its key for each user, so {"a", "b"} becomes "peerId=a&peerId=b" and an empty list
    // gives no query at all. CacheMemberList asks for the session's guild from index 0 with a
    // count of 9999, and reports the same event type as GetGuildMembers.
    Check({
        {"GetGuildList", [&](auto d) { return info.GetGuildList("dra gon", 0, 20, Report<GuildListData>(d)); },
         "GET", "/guild/teams", "keyword=dra+gon&startIndex=0&count=20", "", MessageEventType::infoGuildList},
        {"GetGuildList without keyword", [&](auto d) { return info.GetGuildList("", 5, 10, Report<GuildListData>(d)); },
         "GET", "/guild/teams", "startIndex=5&count=10", "", MessageEventType::infoGuildList},
        {"GetSelfGuildInfo", [&](auto d) { return info.GetSelfGuildInfo(Report<GuildInfoData>(d)); },
         "GET", "/guild/team/g-7", "", "", MessageEventType::getInfoGuild},
        {"UpdateGuildInfo", [&](auto d) { return info.UpdateGuildInfo(update, Report<UpdateGuildInfoResponse>(d)); },
         "PUT", "/guild/team/g-7", "", R"({"guildNotice":"","guildOpenType":0})", MessageEventType::updateInfoGuild},
        {"GetGuildMembers", [&](auto d) { return info.GetGuildMembers("g-2", 1, 30, Report<MemberListData>(d)); },
         "GET", "/guild/team/g-2/member", "startIndex=1&count=30", "", MessageEventType::getMembers},
        {"CacheMemberList", [&](auto d) { return info.CacheMemberList(Report<MemberListData>(d)); },
         "GET", "/guild/team/g-7/member", "startIndex=0&count=9999", "", MessageEventType::getMembers},
        {"GetTargetUserInfo", [&](auto d) { return info.GetTargetUserInfo("u&2", Report<GuildMemberInfo>(d)); },
         "GET", "/guild/team/g-7/member/u&2", "", "", MessageEventType::targetUserInfo},
        {"GetSelfUserInfo", [&](auto d) { return info.GetSelfUserInfo(Report<GuildMemberInfo>(d)); },
         "GET", "/guild/team/g-7/member/" + GuildSDKManager::Setting().UserID, "", "", MessageEventType::targetUserInfo},
        {"GetGuildSigninInfo", [&](auto d) { return info.GetGuildSigninInfo(Report<GuildSigninInfo>(d)); },
         "GET", "/guild/mySignInfo", "", "", MessageEventType::getSigninInfo},
        {"GetUserInfoList", [&](auto d) { return info.GetUserInfoList({"a", "b"}, Report<UserInfoList>(d)); },
         "GET", "/guild/userSimpleInfo", "peerId=a&peerId=b", "", MessageEventType::actionInfo},
        {"GetUserInfoList empty", [&](auto d) { return info.GetUserInfoList({}, Report<UserInfoList>(d)); },
         "GET", "/guild/userSimpleInfo", "", "", MessageEventType::actionInfo},
        {"GetHelpMessage", [&](auto d) { return info.GetHelpMessage(Report<HelpYouMessage>(d)); },
         "GET", "/guild/helpMsg", "", "", MessageEventType::getHelpMessage},
        {"GetMemberRankingWeeklyEngagementPoint",
         [&](auto d) {
             // Page number and page size are two plain integers that are easily swapped, so they
             // differ here: 2 and 50 must become "pageNum=2&pageSize=50".
             return info.GetMemberRankingWeeklyEngagementPoint(
                 2, 50, Report<MemberRankingList<MemberRankInfoWeeklyEngagement>>(d));
         },
         "GET", "/guild/team/g-7/user-ranking-list", "type=weeklyEngagementPoints&pageNum=2&pageSize=50", "",
         MessageEventType::getMemberRanking},
        {"GetMemberRankingWeeklyPVPScore",
         [&](auto d) {
             // Uses the same path and event type as the weekly ranking above; the `type` parameter
             // is what tells the two requests apart, and it has to match the record type given to
             // Report.
             return info.GetMemberRankingWeeklyPVPScore(1, 10, Report<MemberRankingList<MemberRankInfoPVPScore>>(d));
         },
         "GET", "/guild/team/g-7/user-ranking-list", "type=pvpScore&pageNum=1&pageSize=10", "",
         MessageEventType::getMemberRanking},
        {"GetGuildLogList", [&](auto d) { return info.GetGuildLogList(Report<GuildLogListResponse>(d)); },
         "GET", "/guild/logs", "guildId=g-7", "", MessageEventType::getGuildLogList},
        // Last: its answer (no guild at the server) clears the client's guild id.
        {"GetMyGuildSetting", [&](auto d) { return info.GetMyGuildSetting(Report<GetMyTeamRespose>(d)); },
         "GET", "/guild/myTeam", "", "", MessageEventType::getGuildSetting},
    });
    // Guild() is empty although SetUp stored "g-7", so a row added behind the last one could no
    // longer expect paths with that id.
    EXPECT_EQ(GuildSDKManager::Setting().Guild(), "");
}

// Several pairs share a path and differ in the method alone: POST on ".../allApplyAction" accepts
// all applicants and DELETE refuses them, and the same holds for a single applicant under
// ".../applyAction/". Likewise a POST on ".../member/u-3" removes a player, while QuitGuild sends
// DELETE with the own user id.
TEST_F(GuildModuleRequestTest, MembershipOperations) {
    GuildControl& control = *GuildSDKManager::ControlModule();
    // Two fields are set, yet the expected body has all seven keys, with "" for the texts and 0
    // for the request level. Creating a guild thus sends defaults, unlike UpdateGuildInfo, which
    // leaves unset fields out.
    GuildCreatRequestData create;
    create.guildName = "Night Owls";
    create.guildOpenType = 1;
    // Read before any row runs, so the path expected from QuitGuild does not depend on what
    // earlier answers do to the session.
    const std::string self = GuildSDKManager::Setting().UserID;
    // The rows behind QuitGuild name their guild themselves ("g-8") or need none, so they do not
    // rely on the session's guild id after the quit. ChangePermission passes a negative level
    // through unchanged: user "u-6" with -2 ends in "/duty/u-6/-2".
    Check({
        {"ApplyJoin", [&](auto d) { return control.ApplyJoin("u&9", Report<GuildApplyJoinResponse>(d)); },
         "POST", "/guild/team/g-7/applyAction/u&9", "", "", MessageEventType::applyJoin},
        {"AllApplyJoin", [&](auto d) { return control.AllApplyJoin(Report<GuildAllApplyJoinResponse>(d)); },
         "POST", "/guild/team/g-7/allApplyAction", "", "", MessageEventType::allApplyJoin},
        {"AllRefuseJoin", [&](auto d) { return control.AllRefuseJoin(Report<GuildAllRefuseJoinResponse>(d)); },
         "DELETE", "/guild/team/g-7/allApplyAction", "", "", MessageEventType::allRefuseJoin},
        {"RemovePlayer", [&](auto d) { return control.RemovePlayer("u-3", Report<GuildRemovePlayerResponse>(d)); },
         "POST", "/guild/team/g-7/member/u-3", "", "", MessageEventType::Remove},
        {"RefuseJoin", [&](auto d) { return control.RefuseJoin("u-4", Report<GuildRefuseJoinResponse>(d)); },
         "DELETE", "/guild/team/g-7/applyAction/u-4", "", "", MessageEventType::refuseJoin},
        {"HandOverPlayer", [&](auto d) { return control.HandOverPlayer("u-5", Report<GuildHandOverPlayerResponse>(d)); },
         "POST", "/guild/team/g-7/owner/u-5", "", "", MessageEventType::handOver},
        {"ChangePermission", [&](auto d) { return control.ChangePermission("u-6", -2, Report<GuildChangePermissionResponse>(d)); },
         "POST", "/guild/team/g-7/duty/u-6/-2", "", "", MessageEventType::permissionChanged},
        {"QuitGuild", [&](auto d) { return control.QuitGuild(Report<GuildQuitResponse>(d)); },
         "DELETE", "/guild/team/g-7/member/" + self, "", "", MessageEventType::Quit},
        {"JoinGuild", [&](auto d) { return control.JoinGuild("g-8", Report<GuildJoinResponse>(d)); },
         "POST", "/guild/team/g-8/applyAction", "", "", MessageEventType::Join},
        {"CancelJoinGuild", [&](auto d) { return control.CancelJoinGuild("g-8", Report<GuildCancleResponse>(d)); },
         "POST", "/guild/team/g-8/cancelApply", "", "", MessageEventType::cancelJoin},
        {"QuickJoinGuild", [&](auto d) { return control.QuickJoinGuild(Report<GuildQuickJoinResponse>(d)); },
         "POST", "/guild/team/quick-join", "", "", MessageEventType::Join},
        {"CreatGuild", [&](auto d) { return control.CreatGuild(create, Report<GuildCreatResponse>(d)); },
         "POST", "/guild/team", "",
         R"({"guildName":"Night Owls","guildContext":"","guildLogo":"","guildNotice":"","guildLanguage":"",)"
         R"("guildRequestLevel":0,"guildOpenType":1})",
         MessageEventType::Creat},
    });
}

// Custom actions carry their data as JSON text inside a JSON string, hence the doubled escaping in
// the expected bodies. SendItemHelp(42) writes the id as text ("42") under type 201, while
// SendAssistanceHelp(9, 3) keeps both ids as numbers under type 204. SendCustomActionByGroup puts
// the given group "world-1" in the path where the other two use the session's guild.
TEST_F(GuildModuleRequestTest, ActionOperations) {
    GuildActionModule& action = *GuildSDKManager::ActionModule();
    // In the list calls an empty action id and a count of 0 mean "no filter" and are left out.
    // GetActionList also drops types that are not positive: {0, 201, -1, 203} leaves
    // "actionType=201&actionType=203". GetItemHelpList adds type 201 by itself.
    // HelpAssistanceActionList pairs its two lists by position, so "p" goes with 11 and "q" with
    // 12.
    Check({
        {"GetJoinRequestList none", [&](auto d) { return action.GetJoinRequestList("", 0, Report<ActionList>(d)); },
         "GET", "/guild/team/g-7/applicationList", "", "", MessageEventType::actionList},
        {"GetJoinRequestList", [&](auto d) { return action.GetJoinRequestList("a-1", 20, Report<ActionList>(d)); },
         "GET", "/guild/team/g-7/applicationList", "actionId=a-1&count=20", "", MessageEventType::actionList},
        {"GetActionList types", [&](auto d) { return action.GetActionList({0, 201, -1, 203}, 0, "a-2", 0, Report<ActionList>(d)); },
         "GET", "/guild/team/g-7/action", "actionId=a-2&actionType=201&actionType=203", "", MessageEventType::actionList},
        {"GetItemHelpList", [&](auto d) { return action.GetItemHelpList(ActionStatus::finished, "", 5, Report<ActionList>(d)); },
         "GET", "/guild/team/g-7/action", "actionStatus=2&count=5&actionType=201", "", MessageEventType::actionList},
        {"GetActionInfo", [&](auto d) { return action.GetActionInfo({"x", "y"}, Report<ActionList>(d)); },
         "GET", "/guild/team/g-7/actionList", "actionId=x&actionId=y", "", MessageEventType::actionInfo},
        {"SendItemHelp", [&](auto d) { return action.SendItemHelp(42, Report<SendCustomActionDataResponse>(d)); },
         "POST", "/guild/team/g-7/customMsg", "", R"({"actionType":201,"actionData":"{\"id\":\"42\"}"})",
         MessageEventType::sendCustomAction},
        {"SendAssistanceHelp", [&](auto d) { return action.SendAssistanceHelp(9, 3, Report<SendCustomActionDataResponse>(d)); },
         "POST", "/guild/team/g-7/customMsg", "", R"({"actionType":204,"actionData":"{\"id\":9,\"eggId\":3}"})",
         MessageEventType::sendCustomAction},
        {"SendCustomActionByGroup",
         [&](auto d) { return action.SendCustomActionByGroup(10000, "{}", "world-1", Report<SendCustomActionDataResponse>(d)); },
         "POST", "/guild/team/world-1/customMsg", "", R"({"actionType":10000,"actionData":"{}"})",
         MessageEventType::sendCustomAction},
        {"HelpPlayerItem", [&](auto d) { return action.HelpPlayerItem("a-3", Report<EmptyData>(d)); },
         "POST", "/guild/team/g-7/itemAction/a-3", "", "", MessageEventType::itemHelpActionHelp},
        {"HelpYourselfList", [&](auto d) { return action.HelpYourselfList(Report<HelpYourselfList>(d)); },
         "GET", "/guild/team/g-7/helper", "", "", MessageEventType::itemHelpActionHelp},
        {"DaySignIn", [&](auto d) { return action.DaySignIn(Report<SignInDataResponse>(d)); },
         "POST", "/guild/team/g-7/sign", "", "", MessageEventType::signInAction},
        {"WeekSignIn", [&](auto d) { return action.WeekSignIn(Report<SignInDataResponse>(d)); },
         "POST", "/guild/team/g-7/weekSign", "", "", MessageEventType::weekSignInAction},
        {"GetGiftBoxList", [&](auto d) { return action.GetGiftBoxList(Report<ActionGiftBoxList>(d)); },
         "GET", "/guild/team/g-7/gift", "", "", MessageEventType::getGiftBoxList},
        {"GiftBoxReceiveAward", [&](auto d) { return action.GiftBoxReceiveAward("b-1", Report<ActionGiftBoxReward>(d)); },
         "POST", "/guild/team/g-7/gift/b-1", "", "", MessageEventType::giftBoxReceiveAward},
        {"GiveLikeToAction", [&](auto d) { return action.GiveLikeToAction("a-4", Report<GiveLikeToAction>(d)); },
         "POST", "/guild/team/g-7/action/a-4/praise", "", "", MessageEventType::giveLikeToAction},
        {"GiveLikeToPlayer", [&](auto d) { return action.GiveLikeToPlayer("a-5", "u-1", Report<GiveLikeToPlayer>(d)); },
         "POST", "/guild/team/g-7/action/a-5/helper/u-1/praise", "", "", MessageEventType::giveLikeToPlayer},
        {"DonateToGuild", [&](auto d) { return action.DonateToGuild(1, Report<ActionDonateToGuild>(d)); },
         "POST", "/guild/team/g-7/donate", "", R"({"caseId":1})", MessageEventType::donateToGuild},
        {"HelpAssistanceHelpAction", [&](auto d) { return action.HelpAssistanceHelpAction("a-6", Report<EmptyData>(d)); },
         "POST", "/guild/team/g-7/action/a-6/assist", "", "", MessageEventType::helpAssistanceHelpAction},
        {"HelpAssistanceActionList",
         [&](auto d) { return action.HelpAssistanceActionList({"p", "q"}, {11, 12}, Report<HelpAssistanceActionListData>(d)); },
         "POST", "/guild/teams/g-7/assists", "",
         R"({"items":[{"actionId":"p","transId":11},{"actionId":"q","transId":12}]})",
         MessageEventType::helpAssistanceActionList},
    });
}

// Activity calls send the guild id as `guildId` in the query or the body, while the shop calls
// have it in the path. The three season calls for activity 4 and season 2 share one path and are
// told apart by the method: GET views the rewards, PATCH opens and POST settles a battle.
TEST_F(GuildModuleRequestTest, ActivityAndShopOperations) {
    GuildActivityModule& activity = *GuildSDKManager::ActivityModule();
    GuildTradeModule& shop = *GuildSDKManager::TradeModule();
    // The boss id is sent twice on settlement, once in the query and once in the body, so both
    // places show 5.
    BossActivityBattleData battle;
    battle.bossId = 5;
    battle.damage = 9000;
    battle.fightSecond = 61;
    battle.extraData = "x";
    // Zero is a real value here. GuildActivityList and GetActivityInfo use the same path, and only
    // `activityId` separates them, so dropping an id of 0 would turn the second request into the
    // first. BuyShopItem sends a number of 0 as well.
    Check({
        {"GuildActivityList", [&](auto d) { return activity.GuildActivityList(Report<ActivityListData>(d)); },
         "GET", "/guild/activity", "guildId=g-7", "", MessageEventType::activityList},
        {"GetActivityInfo 0", [&](auto d) { return activity.GetActivityInfo(0, Report<ActivityInfoData>(d)); },
         "GET", "/guild/activity", "guildId=g-7&activityId=0", "", MessageEventType::activityInfo},
        {"GetActivityContributionRanking",
         [&](auto d) { return activity.GetActivityContributionRanking(3, Report<ActivityContributionRankingData>(d)); },
         "GET", "/guild/activity/contribution-list", "guildId=g-7&activityId=3", "", MessageEventType::activityRanking},
        {"SubmitActivityItem", [&](auto d) { return activity.SubmitActivityItem(3, Report<SubmitActiveItemData>(d)); },
         "POST", "/guild/activity/item", "", R"({"guildId":"g-7","activityId":3})", MessageEventType::submitActivityItem},
        {"GetActivityReward", [&](auto d) { return activity.GetActivityReward(3, 2, Report<GetActivityBoxData>(d)); },
         "POST", "/guild/activity/user/gift", "", R"({"guildId":"g-7","activityId":3,"giftId":2})",
         MessageEventType::activityReward},
        {"BossActivityList", [&](auto d) { return activity.BossActivityList(Report<BossActivityList>(d)); },
         "GET", "/guild/activities", "guildId=g-7", "", MessageEventType::bossActivityList},
        {"BossActivityRewardView",
         [&](auto d) { return activity.BossActivityRewardView(4, 2, 8, Report<BossActivityRewardViewResponse>(d)); },
         "GET", "/guild/activities/4/seasons/2", "guildId=g-7&bossId=8", "", MessageEventType::BossActivityRewardView},
        {"BossActivityOpen", [&](auto d) { return activity.BossActivityOpen(4, 2, true, Report<OpenActivityResponse>(d)); },
         "PATCH", "/guild/activities/4/seasons/2", "guildId=g-7", R"({"enabled":true})", MessageEventType::BossActivityOpen},
        {"BossActivityBattleSettlement",
         [&](auto d) { return activity.BossActivityBattleSettlement(4, 2, battle, Report<BattleSettlementResponse>(d)); },
         "POST", "/guild/activities/4/seasons/2", "guildId=g-7&action=reward&bossId=5",
         R"({"bossId":5,"damage":9000,"fightSecond":61,"extraData":"x"})", MessageEventType::BossActivityOpen},
        {"GetGuildShopItemList", [&](auto d) { return shop.GetGuildShopItemList(Report<GuildShopItemList>(d)); },
         "GET", "/guild/team/g-7/product", "", "", MessageEventType::tradeShopItemList},
        {"BuyShopItem", [&](auto d) { return shop.BuyShopItem("p&1", 0, Report<GuildShopBuyItemResponse>(d)); },
         "POST", "/guild/team/g-7/product/p&1", "", R"({"number":0})", MessageEventType::tradeShopBuyItem},
    });
}

// Takes one call from each of the five modules. A missing value is reported through the callback
// with code 4, while lists of unequal length are refused by a null return.
TEST_F(GuildModuleRequestTest, MissingRequiredValuesSendNothingAndAnswerFour) {
    // Four of the calls below need the session's guild id, which is now missing.
    // SendCustomActionByGroup takes its group as an argument and gets an empty one instead.
    GuildSDKManager::Setting().GuildID = "";
    const size_t before = GuildRequests().size();
    std::vector<int32_t> codes;
    // One recorder serves five result types, since Report strips the type. It refers to `codes`,
    // which has to outlive the frames run below.
    auto record = [&](MessageEventType, int32_t code) { codes.push_back(code); };
    std::vector<HttpObjectRef> requests = {
        GuildSDKManager::InfoModule()->GetTargetUserInfo("u-1", Report<GuildMemberInfo>(record)),
        GuildSDKManager::ControlModule()->QuitGuild(Report<GuildQuitResponse>(record)),
        GuildSDKManager::ActionModule()->SendCustomActionByGroup(1, "{}", "", Report<SendCustomActionDataResponse>(record)),
        GuildSDKManager::ActivityModule()->GuildActivityList(Report<ActivityListData>(record)),
        GuildSDKManager::TradeModule()->BuyShopItem("p", 1, Report<GuildShopBuyItemResponse>(record)),
    };
    // The refused calls still return a handle, so a caller can't tell from the return value that
    // nothing was sent and has to wait for the callback.
    for (const auto& request : requests) EXPECT_NE(request, nullptr);
    // No frame has run yet. Callers can therefore finish their own work after the call before the
    // callback touches anything.
    EXPECT_TRUE(codes.empty()) << "never inside the call";
    // A single frame is enough to deliver all five answers.
    Frame();
    // The parentheses matter: this is five elements of value 4, whereas braces would give the two
    // elements 5 and 4.
    EXPECT_EQ(codes, std::vector<int32_t>(5, 4));
    EXPECT_EQ(GuildRequests().size(), before);

    // Two action ids against one transaction id can't be paired by position, so the call gives up
    // before it makes a request object.
    EXPECT_EQ(GuildSDKManager::ActionModule()->HelpAssistanceActionList({"a", "b"}, {1}, Report<HelpAssistanceActionListData>(record)),
              nullptr);
    // The earlier answers needed one frame; running three gives a late callback the chance to show
    // up and fail the count.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(codes.size(), 5u) << "unequal arrays: no request and no callback";
}

} // namespace
} // namespace Plovy::Testing
