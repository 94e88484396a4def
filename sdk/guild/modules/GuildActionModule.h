/*
 * Declares the calls with which a client works on its guild's actions. Most take their arguments
 * plus a typed MessageDelgate and return a shared handle to the HTTP request, so the answer
 * arrives through the delegate and not through the return value. The handle can be empty when no
 * request was made, so callers must test it before use. The operations are virtual, which lets a
 * subclass replace single ones, while GuildActionDefault takes them unchanged.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/records/ActionRecords.h"

namespace Plovy::Guild {

// The guild's actions: lists and details, custom actions, help and assistance, likes, sign-in, gift boxes
// and donations.
class GuildActionModule : public GuildSettingModule {
public:
    using HttpObjectRef = std::shared_ptr<Http::HttpObject>;

    // Runs after the base constructor and also for subclasses, so a replacement module keeps the
    // guildAction type without setting it again.
    GuildActionModule() { SetType(GuildModuleType::guildAction); }

    virtual HttpObjectRef GetJoinRequestList(const std::string& lastActionId, int32_t count, MessageDelgate<ActionList> onComplete);
    // A subclass that overrides one GetActionList overload hides the other one for calls made
    // through the subclass, unless it brings it back with a using declaration.
    virtual HttpObjectRef GetActionList(const std::vector<int32_t>& types, int32_t status, const std::string& lastActionId,
                                        int32_t count, MessageDelgate<ActionList> onComplete);
    // Overload resolution prefers this form for a braced list of one value: {3} becomes the
    // int32_t 3, while {3, 5} can only match the vector form. An empty {} also lands here, as type
    // 0, so pass an explicit std::vector<int32_t>{} to mean no types.
    virtual HttpObjectRef GetActionList(int32_t type, int32_t status, const std::string& lastActionId, int32_t count,
                                        MessageDelgate<ActionList> onComplete);
    virtual HttpObjectRef GetItemHelpList(ActionStatus status, const std::string& lastActionId, int32_t count,
                                          MessageDelgate<ActionList> onComplete);
    virtual HttpObjectRef GetAssistanceHelpActionList(ActionStatus status, const std::string& lastActionId, int32_t count,
                                                      MessageDelgate<ActionList> onComplete);
    virtual HttpObjectRef GetGiftBoxActionList(ActionStatus status, const std::string& lastActionId, int32_t count,
                                               MessageDelgate<ActionList> onComplete);
    virtual HttpObjectRef GetActionInfo(const std::vector<std::string>& actionIdList, MessageDelgate<ActionList> onComplete);

    virtual HttpObjectRef SendItemHelp(int32_t caseId, MessageDelgate<SendCustomActionDataResponse> onComplete);
    virtual HttpObjectRef HelpPlayerItem(const std::optional<std::string>& actionId, MessageDelgate<EmptyData> onComplete);
    // The Guild:: prefix is needed because the method has the same name as the answer type and
    // hides it inside the class. GiveLikeToAction and GiveLikeToPlayer need it for the same
    // reason.
    virtual HttpObjectRef HelpYourselfList(MessageDelgate<Guild::HelpYourselfList> onComplete);
    virtual HttpObjectRef SendCustomActionByGroup(int32_t actionType, const std::string& jsonData,
                                                  const std::optional<std::string>& groupID,
                                                  MessageDelgate<SendCustomActionDataResponse> onComplete);
    virtual HttpObjectRef SendCustomGuildAction(int32_t actionType, const std::string& jsonData,
                                                MessageDelgate<SendCustomActionDataResponse> onComplete);
    virtual HttpObjectRef SendCustomGroupAction(const ActionDataRequest& actionRequest, const std::optional<std::string>& groupID,
                                                MessageDelgate<SendCustomActionDataResponse> onComplete);
    // The same request type as the overload above, for callers that have no group id to name.
    virtual HttpObjectRef SendCustomGroupAction(const ActionDataRequest& actionRequest,
                                                MessageDelgate<SendCustomActionDataResponse> onComplete);
    virtual HttpObjectRef DaySignIn(MessageDelgate<SignInDataResponse> onComplete);
    virtual HttpObjectRef WeekSignIn(MessageDelgate<SignInDataResponse> onComplete);
    virtual HttpObjectRef GetGiftBoxList(MessageDelgate<ActionGiftBoxList> onComplete);
    virtual HttpObjectRef GiftBoxReceiveAward(const std::optional<std::string>& giftId, MessageDelgate<ActionGiftBoxReward> onComplete);
    virtual HttpObjectRef GiveLikeToAction(const std::optional<std::string>& actionId,
                                           MessageDelgate<Guild::GiveLikeToAction> onComplete);
    // Both ids have the same type, so the compiler doesn't notice when they are swapped; the
    // action comes first.
    virtual HttpObjectRef GiveLikeToPlayer(const std::optional<std::string>& actionId, const std::optional<std::string>& userId,
                                           MessageDelgate<Guild::GiveLikeToPlayer> onComplete);
    virtual HttpObjectRef DonateToGuild(int32_t caseId, MessageDelgate<ActionDonateToGuild> onComplete);
    virtual HttpObjectRef SendAssistanceHelp(uint64_t singleId, int32_t configId,
                                             MessageDelgate<SendCustomActionDataResponse> onComplete);
    virtual HttpObjectRef HelpAssistanceHelpAction(const std::optional<std::string>& actionId, MessageDelgate<EmptyData> onComplete);
    // None, without a request or a callback, when the two arrays differ in length.
    virtual HttpObjectRef HelpAssistanceActionList(const std::vector<std::string>& actionIds, const std::vector<int64_t>& transIds,
                                                   MessageDelgate<HelpAssistanceActionListData> onComplete);

private:
    // The rest must bring its own leading slash: with a guild path id of 7, "/x" gives "team/7/x",
    // but "x" gives "team/7x". The id is read at each call, so a path built earlier doesn't follow
    // a change of guild.
    std::string TeamPath(const std::string& rest) const { return "team/" + GuildPathId() + rest; }
};

// Adds no code of its own; it joins the module with IGuildProcess so that one object can be used
// through either base. Being final, it can't be extended, so variants derive from
// GuildActionModule.
class GuildActionDefault final : public GuildActionModule, public IGuildProcess {};

} // namespace Plovy::Guild
