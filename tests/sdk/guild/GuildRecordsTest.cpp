/*
 * Checks the guild client's records and small helpers on their own, without a login or a request.
 * Most tests build a record from JSON or by hand and look at defaults, at what is written back or
 * at the object a lookup returns. A few write to state shared by the whole process, namely the
 * session settings and the clock source, which is why the fixture drops both after each test.
 */
#include <gtest/gtest.h>

#include "sdk/core/json/DataConvert.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/core/ChannelMap.h"
#include "sdk/guild/core/GuildClock.h"
#include "sdk/guild/core/ValueTool.h"
#include "sdk/guild/records/ActionRecords.h"
#include "sdk/guild/records/ActivityRecords.h"
#include "sdk/guild/records/GuildRecords.h"
#include "sdk/guild/rest/GuildResponse.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

namespace Plovy::Testing {
namespace {

using namespace Plovy::Guild;

class GuildRecordsTest : public SdkTest {
protected:
    void TearDown() override {
        GuildSDKManager::DestroyInstance();
        // A null source puts the device clock back, so a fixed time can't leak into the next test.
        GuildClock::SetSource(nullptr);
        SdkTest::TearDown();
    }
};

template <typename T>
T RoundTrip(const T& record) {
    // value() throws if either conversion gave nothing, so a failed conversion fails the test
    // instead of being compared as a default record.
    return DataConvert::FromJson<T>(DataConvert::ToJson(record).value()).value();
}

TEST_F(GuildRecordsTest, RecordsRoundTripAndKeepTheirDefaultsForMissingKeys) {
    const auto action = BaseData::FromJson<ActionData>(R"({"actionId":"a1","actionData":"{}"})").value();
    EXPECT_EQ(action.actionStatus, ActionStatus::unfinished);
    EXPECT_EQ(action.actionType, ActionType::none);
    EXPECT_EQ(RoundTrip(action).actionId, "a1");

    const auto member = BaseData::FromJson<GuildMemberInfo>(R"({"userId":"u"})").value();
    EXPECT_EQ(member.permissionLevel, -1);
    // The default is three zeros, but a list in the JSON replaces it whole: four entries give a
    // size of 4, neither cut to three nor appended to the zeros.
    EXPECT_EQ(BaseData::FromJson<GuildSigninInfo>("{}")->donateCount, (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(BaseData::FromJson<GuildSigninInfo>(R"({"donateCount":[1,2,3,4]})")->donateCount.size(), 4u);
    EXPECT_EQ(BaseData::FromJson<ActivityInfo>(R"({"activityId":3})")->startTime, 0);
    // An absent list and an empty one stay distinguishable: no key leaves the optional unset,
    // while "[]" sets it to an empty list.
    EXPECT_FALSE(BaseData::FromJson<GuildShopItemList>("{}")->goods.has_value());
    EXPECT_TRUE(BaseData::FromJson<GuildShopItemList>(R"({"goods":[]})")->goods->empty());
    EXPECT_FALSE(BaseData::FromJson<GuildSettingResponse>(R"({"token":"t"})")->guildId.has_value());

    GuildInfoData info;
    info.guildName = "Owls";
    // The largest unsigned 64-bit value, which would not survive a detour through a signed integer
    // or a double.
    info.guildShowId = 18446744073709551615ull;
    info.permissionItems = {{{1, std::vector<int32_t>{1, 2}}}};
    const GuildInfoData back = RoundTrip(info);
    EXPECT_EQ(back.guildShowId, info.guildShowId);
    // Never set above, so this is the record's own default after the round trip.
    EXPECT_EQ(back.guildLevel, 1);
    EXPECT_EQ(back.permissionItems->at(0).permissionTags, (std::vector<int32_t>{1, 2}));

    EXPECT_EQ(DataConvert::ToJson(GuildShopBuyItemRequest{{}, 3}), R"({"number":3})");
    EXPECT_EQ(DataConvert::ToJson(HelpAssistanceActionListData::Request({"a", "b"}, {1, 2})),
              R"({"items":[{"actionId":"a","transId":1},{"actionId":"b","transId":2}]})");
    EXPECT_EQ(DataConvert::ToJson(DefaultResponse<EmptyData>{{}, 0, "ok", EmptyData{}}), R"({"code":0,"message":"ok","data":{}})");
}

// Next moves towards the end of the list and Previous towards its front. With the levels 5, 4, 3
// the next of 5 is index 1 and the previous of 4 is index 0; a step past either end gives null, as
// does an unknown level.
TEST_F(GuildRecordsTest, PermissionLevelsStepThroughTheListIncludingItsFirstEntry) {
    GuildInfoData info;
    EXPECT_EQ(info.GetNextPermissionLevel(5), nullptr) << "no items";
    info.permissionItems = std::vector<GuildInfoData::GuildPermissionItem>{{5, {}}, {4, {}}, {3, {}}};
    // The lookups return pointers into this vector and are compared by address, so the list must
    // not be changed or copied from here on.
    const auto& items = *info.permissionItems;
    EXPECT_EQ(info.GetNextPermissionLevel(5), &items[1]);
    EXPECT_EQ(info.GetNextPermissionLevel(3), nullptr);
    EXPECT_EQ(info.GetPreviousPermissionLevel(3), &items[1]);
    EXPECT_EQ(info.GetPreviousPermissionLevel(4), &items[0]) << "the first level is reachable";
    EXPECT_EQ(info.GetPreviousPermissionLevel(5), nullptr);
    EXPECT_EQ(info.GetPermissionItem(7), nullptr);
    EXPECT_EQ(info.PermissionIndexOf(&items[2]), 2);
    GuildInfoData::GuildPermissionItem copy = items[2];
    EXPECT_EQ(info.PermissionIndexOf(&copy), -1) << "the same object, not an equal one";
}

TEST_F(GuildRecordsTest, UpdateBodyHoldsOnlyTheSetFields) {
    UpdateGuildInfoRequest request;
    EXPECT_EQ(DataConvert::Dump(Json(request.GetBody())), "{}");
    // Empty text and zero count as set, so both have to appear in the body.
    request.guildNotice = "";
    request.guildOpenType = 0;
    EXPECT_EQ(DataConvert::Dump(Json(request.GetBody())), R"({"guildNotice":"","guildOpenType":0})");
}

// The record remembers one parsed payload, that of the class asked for last. Asking again for the
// same class returns the same object, and asking for another class replaces it.
TEST_F(GuildRecordsTest, PayloadsParseOnceForTheSameClass) {
    ActionData action;
    action.actionData = R"({"permissionLevel":2})";
    auto first = action.GetActionData<ActionData_PermissionChanged>();
    ASSERT_NE(first, nullptr);
    // The payload names neither of these two keys, so they keep the defaults of the class.
    EXPECT_EQ(first->userId2, "");
    EXPECT_EQ(first->permissionLevel2, -1);
    EXPECT_EQ(action.GetActionData<ActionData_PermissionChanged>(), first);
    EXPECT_NE(action.GetActionData<ActionData_KickMember>(), nullptr);
    EXPECT_NE(action.GetActionData<ActionData_PermissionChanged>(), first) << "another class in between parses again";
    action.actionData.clear();
    // A record without payload text gives null rather than an object full of defaults.
    ActionData empty;
    EXPECT_EQ(empty.GetActionData<ActionData_PermissionChanged>(), nullptr);
}

TEST_F(GuildRecordsTest, LocalActionsCarryTheDeviceTimeAndTheSession) {
    // Integer division drops the rest of the day: 63,900,000,000 / 86,400 is 739,583 whole days,
    // which multiplied back gives 63,899,971,200, a midnight.
    constexpr int64_t kMidnight = 63'900'000'000 / 86400 * 86400;
    GuildClock::SetSource([] { return kMidnight; });
    GuildSDKManager::Setting().UserID = "u1";
    GuildSDKManager::Setting().GuildID = "g1";
    const ActionData action = ActionData::GetLocalActionData();
    // An offset of some hours added to the fixed midnight would leave a remainder here.
    EXPECT_EQ(action.createTime % 86400, 0);
    EXPECT_EQ(action.actionId, "-1");
    EXPECT_EQ(action.userId, "u1");
    EXPECT_EQ(action.guildId, "g1");
    GuildClock::SetSource(nullptr);
    const int64_t now = ActionData::GetLocalActionData().createTime;
    // The bound is the number of seconds from the start of year 1 to the start of 1970. A time
    // counted from 1970 would be far below it.
    EXPECT_GT(now, 62'135'596'800) << "counted from the year 1";
}

TEST_F(GuildRecordsTest, ChannelMapKeepsTypesInFirstUseOrder) {
    ChannelMap map;
    auto channel = [](const std::string& group, const std::string& type) {
        auto object = std::make_shared<ChannelObject>();
        object->groupId = group;
        object->channelType = type;
        return object;
    };
    // The third channel has no group id and the fourth is null; both are skipped without an error,
    // which leaves g1 and g2.
    map.AddList({channel("g1", "world"), channel("g2", "guild"), channel("", "world"), nullptr});
    EXPECT_EQ(map.Count(), 2u);
    // The group id is the key, so g1 moves from "world" to "c2c" instead of being added a second
    // time, and the count stays at 2.
    map.AddOrUpdate(channel("g1", "c2c"));
    EXPECT_EQ(map.GetChannelTypes(), (std::vector<std::string>{"world", "guild", "c2c"}));
    EXPECT_TRUE(map.GetChannelList("world").items.empty()) << "an emptied list stays";
    EXPECT_EQ(map["g1"]->channelType, "c2c");
    // An unknown type gives an empty list marked by this name, so callers need no null check.
    EXPECT_EQ(map.GetChannelList("nope").channelType, "EmptyList");
    map.Remove("g2");
    EXPECT_EQ(map["g2"], nullptr);
    EXPECT_EQ(map.Count(), 1u);
}

TEST_F(GuildRecordsTest, NumberTextsNeverFail) {
    EXPECT_EQ(ValueTool::IntValue(""), 0);
    EXPECT_EQ(ValueTool::LongValue(std::nullopt), 0);
    // Empty or absent text counts as 0 without a log line; only text that is present but
    // unreadable is logged.
    EXPECT_FALSE(log->Contains("Conver str"));
    EXPECT_EQ(ValueTool::IntValue("x"), 0);
    EXPECT_EQ(log->Matching("Conver str to number! str = x").size(), 1u);
    // Does not fit into 32 bits, so it shows that the long variant does not go through the int
    // one.
    EXPECT_EQ(ValueTool::LongValue("-9000000000"), -9'000'000'000);
    EXPECT_FLOAT_EQ(ValueTool::FloatValue("1.5"), 1.5f);
}

} // namespace
} // namespace Plovy::Testing
