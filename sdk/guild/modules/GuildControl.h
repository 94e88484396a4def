/*
 * Declares the membership operations and the two private templates that most of them go through.
 * Post and Delete fix the verb and send no body, so an operation supplies only its path, required
 * values, event type and delegate. The answer type R runs through the whole call and fixes what
 * the delegate receives. An operation that needs a body, or a success hook on a POST, calls Send
 * itself.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/records/GuildRecords.h"

namespace Plovy::Guild {

// Who belongs to a guild and with which rights: create, apply, cancel, quit, and the management operations.
// The module checks no rights itself.
class GuildControl : public GuildSettingModule {
public:
    using HttpObjectRef = std::shared_ptr<Http::HttpObject>;

    GuildControl() { SetType(GuildModuleType::guildControl); }

    virtual HttpObjectRef ApplyJoin(const std::optional<std::string>& targetId, MessageDelgate<GuildApplyJoinResponse> onComplete);
    virtual HttpObjectRef AllApplyJoin(MessageDelgate<GuildAllApplyJoinResponse> onComplete);
    virtual HttpObjectRef AllRefuseJoin(MessageDelgate<GuildAllRefuseJoinResponse> onComplete);
    virtual HttpObjectRef RemovePlayer(const std::optional<std::string>& pUserID, MessageDelgate<GuildRemovePlayerResponse> onComplete);
    virtual HttpObjectRef RefuseJoin(const std::optional<std::string>& targetId, MessageDelgate<GuildRefuseJoinResponse> onComplete);
    virtual HttpObjectRef HandOverPlayer(const std::optional<std::string>& pTargetUserID,
                                         MessageDelgate<GuildHandOverPlayerResponse> onComplete);
    virtual HttpObjectRef ChangePermission(const std::optional<std::string>& userId, int32_t permissionLevel,
                                           MessageDelgate<GuildChangePermissionResponse> onComplete);
    // On success the client is in no guild any more.
    virtual HttpObjectRef QuitGuild(MessageDelgate<GuildQuitResponse> onComplete);
    // Unlike JoinGuild, this one makes the client a member at once: the guild id in the answer is
    // stored as the client's own.
    virtual HttpObjectRef QuickJoinGuild(MessageDelgate<GuildQuickJoinResponse> onComplete);
    // An application: the client joins only when a manager accepts it.
    virtual HttpObjectRef JoinGuild(const std::optional<std::string>& pGuildID, MessageDelgate<GuildJoinResponse> onComplete);
    virtual HttpObjectRef CancelJoinGuild(const std::optional<std::string>& pGuildID, MessageDelgate<GuildCancleResponse> onComplete);
    virtual HttpObjectRef CreatGuild(const GuildCreatRequestData& pData, MessageDelgate<GuildCreatResponse> onComplete);

private:
    // The required values are separate from the finished path, because a missing id can no longer
    // be recognised once it has been joined into a string.
    template <typename R>
    HttpObjectRef Post(const std::string& path, const std::vector<std::optional<std::string>>& required,
                       MessageEventType type, MessageDelgate<R> onComplete) {
        return Send<R>(Http::HTTPMethodType::POST, RequestPathObject(path), std::nullopt, required, type, std::move(onComplete));
    }
    // The extra onSuccess hook is for work on the client's own state, as in QuitGuild, and is
    // apart from the caller's delegate. Callers must name R explicitly: a lambda can be converted
    // to std::function<void(const R*)>, but R can't be deduced from it.
    template <typename R>
    HttpObjectRef Delete(const std::string& path, const std::vector<std::optional<std::string>>& required,
                         MessageEventType type, MessageDelgate<R> onComplete, std::function<void(const R*)> onSuccess = {}) {
        return Send<R>(Http::HTTPMethodType::DELETE, RequestPathObject(path), std::nullopt, required, type,
                       std::move(onComplete), std::move(onSuccess));
    }
};

// Brings GuildControl and IGuildProcess together without adding behaviour; being final, it leaves
// GuildControl as the class to derive from.
class GuildControlDefault final : public GuildControl, public IGuildProcess {};

} // namespace Plovy::Guild
