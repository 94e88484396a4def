/*
 * Maps each membership operation to one HTTP request whose verb and path carry the command; only
 * CreatGuild adds a body. Management calls address the client's own guild through GuildPathId,
 * while JoinGuild and CancelJoinGuild address the guild the caller names. Three operations also
 * pass Send a hook that updates the stored guild id: QuickJoinGuild and CreatGuild take it from
 * the answer, and QuitGuild resets it. Later paths built from the client's guild depend on that
 * update.
 */
#include "sdk/guild/modules/GuildControl.h"

namespace Plovy::Guild {

namespace {

// Stores the answer's guild id as the client's (empty when the answer has none).
template <typename R>
std::function<void(const R*)> TakeGuildId() {
    // Captures nothing and goes through GuildSDKManager, so it doesn't depend on the module
    // object. A null answer leaves the stored id as it was. R needs a guildId member, or the
    // template doesn't compile.
    return [](const R* answer) {
        if (answer) GuildSDKManager::SetGuildID(answer->guildId);
    };
}

} // namespace

GuildControl::HttpObjectRef GuildControl::ApplyJoin(const std::optional<std::string>& targetId,
                                                    MessageDelgate<GuildApplyJoinResponse> onComplete) {
    // The value is escaped before it becomes a path segment, so a slash in an id can't add another
    // segment. value_or lets the path be built when there is no id, while the optional itself goes
    // into the required list, where an absent id can still be told from a present one. With guild
    // 7 and target 42 the path is "team/7/applyAction/42".
    const std::optional<std::string> target = Escaped(targetId);
    return Post<GuildApplyJoinResponse>("team/" + GuildPathId() + "/applyAction/" + target.value_or(""),
                                        {GuildPathId(), target}, MessageEventType::applyJoin, std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::AllApplyJoin(MessageDelgate<GuildAllApplyJoinResponse> onComplete) {
    return Post<GuildAllApplyJoinResponse>("team/" + GuildPathId() + "/allApplyAction", {GuildPathId()},
                                           MessageEventType::allApplyJoin, std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::AllRefuseJoin(MessageDelgate<GuildAllRefuseJoinResponse> onComplete) {
    // The path equals that of AllApplyJoin; only the verb separates refusing all applications from
    // accepting them. ApplyJoin and RefuseJoin differ in the same way, so changing a verb here
    // reverses the meaning.
    return Delete<GuildAllRefuseJoinResponse>("team/" + GuildPathId() + "/allApplyAction", {GuildPathId()},
                                              MessageEventType::allRefuseJoin, std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::RemovePlayer(const std::optional<std::string>& pUserID,
                                                       MessageDelgate<GuildRemovePlayerResponse> onComplete) {
    const std::optional<std::string> user = Escaped(pUserID);
    // A POST on the member path removes another player, whereas QuitGuild sends a DELETE on the
    // same path with the client's own user id.
    return Post<GuildRemovePlayerResponse>("team/" + GuildPathId() + "/member/" + user.value_or(""), {GuildPathId(), user},
                                           MessageEventType::Remove, std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::RefuseJoin(const std::optional<std::string>& targetId,
                                                     MessageDelgate<GuildRefuseJoinResponse> onComplete) {
    const std::optional<std::string> target = Escaped(targetId);
    return Delete<GuildRefuseJoinResponse>("team/" + GuildPathId() + "/applyAction/" + target.value_or(""),
                                           {GuildPathId(), target}, MessageEventType::refuseJoin, std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::HandOverPlayer(const std::optional<std::string>& pTargetUserID,
                                                         MessageDelgate<GuildHandOverPlayerResponse> onComplete) {
    const std::optional<std::string> target = Escaped(pTargetUserID);
    return Post<GuildHandOverPlayerResponse>("team/" + GuildPathId() + "/owner/" + target.value_or(""),
                                             {GuildPathId(), target}, MessageEventType::handOver, std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::ChangePermission(const std::optional<std::string>& userId, int32_t permissionLevel,
                                                           MessageDelgate<GuildChangePermissionResponse> onComplete) {
    const std::optional<std::string> user = Escaped(userId);
    // The level is the last path segment and goes out unchecked: user 42 and level 2 in guild 7
    // give "team/7/duty/42/2".
    return Post<GuildChangePermissionResponse>(
        "team/" + GuildPathId() + "/duty/" + user.value_or("") + "/" + std::to_string(permissionLevel),
        {GuildPathId(), user}, MessageEventType::permissionChanged, std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::QuitGuild(MessageDelgate<GuildQuitResponse> onComplete) {
    // The client leaves by deleting its own member entry, so the user id comes from the module and
    // not from the caller. The hook then resets the guild id held by GuildSDKManager; without it
    // IsInGuild and later guild paths would still rely on the guild just left.
    const std::optional<std::string> user = Escaped(UserId());
    return Delete<GuildQuitResponse>("team/" + GuildPathId() + "/member/" + user.value_or(""), {GuildPathId(), user},
                                     MessageEventType::Quit, std::move(onComplete),
                                     [](const GuildQuitResponse*) { GuildSDKManager::SetGuildID(""); });
}

GuildControl::HttpObjectRef GuildControl::QuickJoinGuild(MessageDelgate<GuildQuickJoinResponse> onComplete) {
    // The required list is empty because the server picks the guild. The id becomes known only
    // with the answer, which is why TakeGuildId is passed along. Send is called directly, as Post
    // has no parameter for such a hook.
    return Send<GuildQuickJoinResponse>(Http::HTTPMethodType::POST, RequestPathObject("team/quick-join"), std::nullopt, {},
                                        MessageEventType::Join, std::move(onComplete), TakeGuildId<GuildQuickJoinResponse>());
}

GuildControl::HttpObjectRef GuildControl::JoinGuild(const std::optional<std::string>& pGuildID,
                                                    MessageDelgate<GuildJoinResponse> onComplete) {
    const std::optional<std::string> guild = Escaped(pGuildID);
    // No target segment follows applyAction here, which sets an application apart from the
    // ApplyJoin path. No hook stores the guild id, since an application doesn't yet make the
    // client a member.
    return Post<GuildJoinResponse>("team/" + guild.value_or("") + "/applyAction", {guild}, MessageEventType::Join,
                                   std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::CancelJoinGuild(const std::optional<std::string>& pGuildID,
                                                          MessageDelgate<GuildCancleResponse> onComplete) {
    const std::optional<std::string> guild = Escaped(pGuildID);
    return Post<GuildCancleResponse>("team/" + guild.value_or("") + "/cancelApply", {guild}, MessageEventType::cancelJoin,
                                     std::move(onComplete));
}

GuildControl::HttpObjectRef GuildControl::CreatGuild(const GuildCreatRequestData& pData,
                                                     MessageDelgate<GuildCreatResponse> onComplete) {
    // Needs Send directly for two reasons: it has a body, and it must store the id of the new
    // guild. The required list is empty, since there is no guild to name yet.
    return Send<GuildCreatResponse>(Http::HTTPMethodType::POST, RequestPathObject("team"), DataConvert::ToJson(pData), {},
                                    MessageEventType::Creat, std::move(onComplete), TakeGuildId<GuildCreatResponse>());
}

} // namespace Plovy::Guild
