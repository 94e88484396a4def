/*
 * Makes the feature modules callable by name, with JSON arguments in and JSON results out. Of
 * picks the operations for a module type and Find searches them by name; the operation found casts
 * the module, converts its arguments by position and calls the method with a delegate that turns
 * the event into a code, a message and JSON text. The parameter names in each entry are matched to
 * the arguments by order alone, so they must stay in step with the indexes used in the lambda
 * beside them.
 */
#include "sdk/guild/modules/GuildOperations.h"

#include <map>

#include "sdk/core/json/DataConvert.h"
#include "sdk/guild/modules/GuildActionModule.h"
#include "sdk/guild/modules/GuildActivityModule.h"
#include "sdk/guild/modules/GuildControl.h"
#include "sdk/guild/modules/GuildInfo.h"
#include "sdk/guild/modules/GuildInteractive.h"
#include "sdk/guild/modules/GuildTradeModule.h"

namespace Plovy::Guild {

namespace {

using Args = OperationArguments;

// Reads one argument, giving T{} when the index is past the end, the slot is empty or the value is
// JSON null. With the single argument "abc", GetGuildList is called with keyword "abc", start 0
// and count 0. An exception from get is not caught here and leaves through the operation's call.
template <typename T>
T Arg(const Args& arguments, size_t index) {
    if (index >= arguments.size() || !arguments[index] || arguments[index]->is_null()) return T{};
    return arguments[index]->get<T>();
}

// Keeps a missing text as nullopt, distinct from an empty one, where Arg<std::string> would turn
// both into an empty string.
std::optional<std::string> Text(const Args& arguments, size_t index) {
    if (index >= arguments.size() || !arguments[index] || arguments[index]->is_null()) return std::nullopt;
    return arguments[index]->get<std::string>();
}

// Wraps a report as a typed callback. The code is passed on unchanged, a missing message becomes
// empty text, and missing data or a failed conversion becomes "{}", so the receiver gets a JSON
// object text in those cases too.
template <typename R>
MessageDelgate<R> Answer(OperationReport report) {
    // Captures the report by value because the event may arrive after the operation's call has
    // returned.
    return [report](const MessageEventData<R>& event) {
        const R* data = event.typeData();
        if (report) report(event.code, event.eventMsg.value_or(""), data ? DataConvert::ToJson(*data).value_or("{}") : "{}");
    };
}

// A send's answer carries the sent message.
MessageDelgate<> MessageAnswer(OperationReport report) {
    return [report](const MesssageEventBase& event) {
        std::string json = "{}";
        // The pointer form of any_cast returns null instead of throwing when the data is empty or
        // of another type. An event without a GuildMessageEntity is therefore reported with "{}"
        // and its own code.
        if (const auto* message = std::any_cast<GuildMessageEntity>(&event.data)) json = DataConvert::ToJson(*message).value_or("{}");
        if (report) report(event.code, event.eventMsg.value_or(""), json);
    };
}

// Hides the module type M behind a common signature, so operations of different modules fit one
// GuildOperation type. The call itself is captured by value and lives as long as the entry.
template <typename M, typename Call>
GuildOperation Op(std::string name, std::vector<std::string> parameters, Call call) {
    return {std::move(name), std::move(parameters), [call](GuildModuleBase& module, const Args& arguments, OperationReport report) {
                // A cast to a reference throws std::bad_cast when the module is not an M, so the
                // caller must pass a module of the type under which the operation was found.
                call(dynamic_cast<M&>(module), arguments, std::move(report));
            }};
}

// Guild ids are read with Text, so a missing id reaches the module as nullopt, while missing
// numbers become 0.
std::vector<GuildOperation> InfoOperations() {
    return {
        Op<GuildInfo>("GetGuildList", {"pKeyword", "pStartIndex", "pCount"}, [](GuildInfo& m, const Args& a, OperationReport r) {
            m.GetGuildList(Arg<std::string>(a, 0), Arg<int32_t>(a, 1), Arg<int32_t>(a, 2), Answer<GuildListData>(r));
        }),
        Op<GuildInfo>("GetSelfGuildInfo", {}, [](GuildInfo& m, const Args&, OperationReport r) { m.GetSelfGuildInfo(Answer<GuildInfoData>(r)); }),
        Op<GuildInfo>("GetGuildInfo", {"pGuildID"},
                      [](GuildInfo& m, const Args& a, OperationReport r) { m.GetGuildInfo(Text(a, 0), Answer<GuildInfoData>(r)); }),
        Op<GuildInfo>("GetSelfGuildMembers", {"pStartIndex", "pCount"}, [](GuildInfo& m, const Args& a, OperationReport r) {
            m.GetSelfGuildMembers(Arg<int32_t>(a, 0), Arg<int32_t>(a, 1), Answer<MemberListData>(r));
        }),
        Op<GuildInfo>("GetGuildMembers", {"pGuildID", "pStartIndex", "pCount"}, [](GuildInfo& m, const Args& a, OperationReport r) {
            m.GetGuildMembers(Text(a, 0), Arg<int32_t>(a, 1), Arg<int32_t>(a, 2), Answer<MemberListData>(r));
        }),
        Op<GuildInfo>("GetMyGuildSetting", {}, [](GuildInfo& m, const Args&, OperationReport r) { m.GetMyGuildSetting(Answer<GetMyTeamRespose>(r)); }),
        Op<GuildInfo>("GetGuildSigninInfo", {}, [](GuildInfo& m, const Args&, OperationReport r) { m.GetGuildSigninInfo(Answer<GuildSigninInfo>(r)); }),
    };
}

std::vector<GuildOperation> ControlOperations() {
    return {
        Op<GuildControl>("CreatGuild", {"pData"}, [](GuildControl& m, const Args& a, OperationReport r) {
            // The whole request is one argument, converted from a JSON object; when it is missing,
            // a default-constructed request is passed.
            m.CreatGuild(Arg<GuildCreatRequestData>(a, 0), Answer<GuildCreatResponse>(r));
        }),
        Op<GuildControl>("JoinGuild", {"pGuildID"},
                         [](GuildControl& m, const Args& a, OperationReport r) { m.JoinGuild(Text(a, 0), Answer<GuildJoinResponse>(r)); }),
        Op<GuildControl>("CancelJoinGuild", {"pGuildID"}, [](GuildControl& m, const Args& a, OperationReport r) {
            m.CancelJoinGuild(Text(a, 0), Answer<GuildCancleResponse>(r));
        }),
        Op<GuildControl>("QuitGuild", {}, [](GuildControl& m, const Args&, OperationReport r) { m.QuitGuild(Answer<GuildQuitResponse>(r)); }),
        Op<GuildControl>("ApplyJoin", {"targetId"}, [](GuildControl& m, const Args& a, OperationReport r) {
            m.ApplyJoin(Text(a, 0), Answer<GuildApplyJoinResponse>(r));
        }),
        Op<GuildControl>("RefuseJoin", {"targetId"}, [](GuildControl& m, const Args& a, OperationReport r) {
            m.RefuseJoin(Text(a, 0), Answer<GuildRefuseJoinResponse>(r));
        }),
        Op<GuildControl>("RemovePlayer", {"pUserID"}, [](GuildControl& m, const Args& a, OperationReport r) {
            m.RemovePlayer(Text(a, 0), Answer<GuildRemovePlayerResponse>(r));
        }),
        Op<GuildControl>("HandOverPlayer", {"pTargetUserID"}, [](GuildControl& m, const Args& a, OperationReport r) {
            m.HandOverPlayer(Text(a, 0), Answer<GuildHandOverPlayerResponse>(r));
        }),
        Op<GuildControl>("ChangePermission", {"userId", "permissionLevel"}, [](GuildControl& m, const Args& a, OperationReport r) {
            // A missing level becomes 0 and is not told apart from a level of 0 that was given:
            // the arguments ["u1"] and ["u1", 0] lead to the same call.
            m.ChangePermission(Text(a, 0), Arg<int32_t>(a, 1), Answer<GuildChangePermissionResponse>(r));
        }),
    };
}

std::vector<GuildOperation> ActionOperations() {
    return {
        Op<GuildActionModule>("GetJoinRequestList", {"lastActionId", "count"}, [](GuildActionModule& m, const Args& a, OperationReport r) {
            // Leaving out both arguments passes an empty last id and a count of 0 to the module.
            m.GetJoinRequestList(Arg<std::string>(a, 0), Arg<int32_t>(a, 1), Answer<ActionList>(r));
        }),
        Op<GuildActionModule>("DaySignIn", {}, [](GuildActionModule& m, const Args&, OperationReport r) { m.DaySignIn(Answer<SignInDataResponse>(r)); }),
        Op<GuildActionModule>("WeekSignIn", {}, [](GuildActionModule& m, const Args&, OperationReport r) { m.WeekSignIn(Answer<SignInDataResponse>(r)); }),
        Op<GuildActionModule>("DonateToGuild", {"caseId"}, [](GuildActionModule& m, const Args& a, OperationReport r) {
            m.DonateToGuild(Arg<int32_t>(a, 0), Answer<ActionDonateToGuild>(r));
        }),
    };
}

// The sends and the group join and quit take an untyped callback and so use MessageAnswer; the
// history, the channel list and the channel join have typed data and use Answer.
std::vector<GuildOperation> ChatOperations() {
    return {
        Op<GuildInteractive>("SendGuildText", {"pText"}, [](GuildInteractive& m, const Args& a, OperationReport r) {
            m.SendGuildText(Arg<std::string>(a, 0), MessageAnswer(r));
        }),
        Op<GuildInteractive>("SendC2CText", {"pText", "targetId"}, [](GuildInteractive& m, const Args& a, OperationReport r) {
            // The text comes first and the target second, in the order of the names above;
            // swapping the indexes would still compile, since both are strings.
            m.SendC2CText(Arg<std::string>(a, 0), Arg<std::string>(a, 1), MessageAnswer(r));
        }),
        Op<GuildInteractive>("JoinGroup", {"pGroupId"},
                             [](GuildInteractive& m, const Args& a, OperationReport r) { m.JoinGroup(Arg<std::string>(a, 0), MessageAnswer(r)); }),
        Op<GuildInteractive>("QuitGroup", {"pGroupId"},
                             [](GuildInteractive& m, const Args& a, OperationReport r) { m.QuitGroup(Arg<std::string>(a, 0), MessageAnswer(r)); }),
        Op<GuildInteractive>("GetGuildHistoryMessageList", {"pCount", "pLastMsgID"}, [](GuildInteractive& m, const Args& a, OperationReport r) {
            m.GetGuildHistoryMessageList(Arg<int32_t>(a, 0), Arg<std::string>(a, 1), Answer<MessageListData>(r));
        }),
        Op<GuildInteractive>("GetChannelList", {}, [](GuildInteractive& m, const Args&, OperationReport r) { m.GetChannelList(Answer<ChannelGroup>(r)); }),
        Op<GuildInteractive>("JoinChannel", {"pGroupId"}, [](GuildInteractive& m, const Args& a, OperationReport r) {
            m.JoinChannel(Arg<std::string>(a, 0), Answer<JoinChannelResponse>(r));
        }),
    };
}

std::vector<GuildOperation> ActivityOperations() {
    return {
        Op<GuildActivityModule>("GuildActivityList", {}, [](GuildActivityModule& m, const Args&, OperationReport r) {
            m.GuildActivityList(Answer<ActivityListData>(r));
        }),
    };
}

std::vector<GuildOperation> TradeOperations() {
    return {
        Op<GuildTradeModule>("GetGuildShopItemList", {}, [](GuildTradeModule& m, const Args&, OperationReport r) {
            m.GetGuildShopItemList(Answer<GuildShopItemList>(r));
        }),
        Op<GuildTradeModule>("BuyShopItem", {"buyItemId", "buyCount"}, [](GuildTradeModule& m, const Args& a, OperationReport r) {
            // A missing item id stays nullopt and a missing count becomes 0; neither is rejected
            // at this level.
            m.BuyShopItem(Text(a, 0), Arg<int32_t>(a, 1), Answer<GuildShopBuyItemResponse>(r));
        }),
    };
}

} // namespace

// The table is built on the first call, and C++ guarantees that this happens once even with
// several threads. It is const afterwards, so references to it stay valid until the program's
// statics are destroyed.
const std::vector<GuildOperation>& GuildOperations::Of(GuildModuleType type) {
    static const std::map<GuildModuleType, std::vector<GuildOperation>> table = {
        {GuildModuleType::guildInfo, InfoOperations()},       {GuildModuleType::guildControl, ControlOperations()},
        {GuildModuleType::guildInterAction, ChatOperations()}, {GuildModuleType::guildAction, ActionOperations()},
        {GuildModuleType::guildTrade, TradeOperations()},      {GuildModuleType::guildActivity, ActivityOperations()},
    };
    // Gives unknown types a lasting empty list to refer to, since a reference to a temporary would
    // dangle after the return.
    static const std::vector<GuildOperation> none;
    auto found = table.find(type);
    return found == table.end() ? none : found->second;
}

// Returns a pointer into the static table, which the caller must not delete, or null when the type
// has no operations or none has this name. The comparison is case-sensitive: "getguildlist" does
// not find "GetGuildList".
const GuildOperation* GuildOperations::Find(GuildModuleType type, std::string_view name) {
    // The loop must bind by reference; with a copy, the returned address would point to a
    // destroyed local.
    for (const GuildOperation& operation : Of(type)) {
        if (operation.name == name) return &operation;
    }
    return nullptr;
}

} // namespace Plovy::Guild
