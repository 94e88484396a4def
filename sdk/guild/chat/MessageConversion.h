#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/guild/messaging/MessagingSdk.h"
#include "sdk/guild/records/ChatRecords.h"

namespace Plovy::Guild {

// The chat message of a messaging-service record or of a guild-server message; `guildId` is the user's own
// guild, whose group's messages are of the category GuildMessage. Chat texts are merged into text messages.
class MessageConversion {
public:
    // 0 text, 3 action, 8 group report, any other kind unknow.
    static GuildMessageType GetMsgType(int32_t kind);
    static std::optional<GuildMessageEntity> GetActionMsg(const Messaging::MessagingMessage* record,
                                                          const std::string& guildId);
    static std::optional<GuildMessageEntity> ConverServerMsgToLocalMsg(const GuildServerMessageEntity* message,
                                                                       const std::string& guildId);
};

} // namespace Plovy::Guild
