#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/guild/modules/GuildModuleBase.h"
#include "sdk/guild/records/ActivityRecords.h"

namespace Plovy::Guild {

// The guild shop: its goods with their refresh times, and buying a quantity of one good.
class GuildTradeModule : public GuildSettingModule {
public:
    using HttpObjectRef = std::shared_ptr<Http::HttpObject>;

    GuildTradeModule() { SetType(GuildModuleType::guildTrade); }

    virtual HttpObjectRef GetGuildShopItemList(MessageDelgate<GuildShopItemList> onComplete);
    // The quantity is sent as it is.
    virtual HttpObjectRef BuyShopItem(const std::optional<std::string>& buyItemId, int32_t buyCount,
                                      MessageDelgate<GuildShopBuyItemResponse> onComplete);
};

class GuildTradeDefaultModule final : public GuildTradeModule, public IGuildProcess {};

} // namespace Plovy::Guild
