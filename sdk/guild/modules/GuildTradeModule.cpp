/*
 * Builds the two guild shop calls, a listing and a purchase, and passes each to Send with its
 * path, path parts, event type and callback.
 */
#include "sdk/guild/modules/GuildTradeModule.h"

namespace Plovy::Guild {

GuildTradeModule::HttpObjectRef GuildTradeModule::GetGuildShopItemList(MessageDelgate<GuildShopItemList> onComplete) {
    // The listing has no body, hence the nullopt where BuyShopItem passes its JSON.
    return Send<GuildShopItemList>(Http::HTTPMethodType::GET, RequestPathObject("team/" + GuildPathId() + "/product"),
                                   std::nullopt, {GuildPathId()}, MessageEventType::tradeShopItemList, std::move(onComplete));
}

GuildTradeModule::HttpObjectRef GuildTradeModule::BuyShopItem(const std::optional<std::string>& buyItemId, int32_t buyCount,
                                                              MessageDelgate<GuildShopBuyItemResponse> onComplete) {
    // The path and the part list both use this one escaped id, so the two agree.
    const std::optional<std::string> item = Escaped(buyItemId);
    GuildShopBuyItemRequest body;
    body.number = buyCount;
    return Send<GuildShopBuyItemResponse>(Http::HTTPMethodType::POST,
                                          RequestPathObject("team/" + GuildPathId() + "/product/" + item.value_or("")),
                                          DataConvert::ToJson(body), {GuildPathId(), item},
                                          MessageEventType::tradeShopBuyItem, std::move(onComplete));
}

} // namespace Plovy::Guild
