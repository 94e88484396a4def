// The meta-game and economy events of the builder.
#include <fmt/format.h>

#include "sdk/services/analytics/VyxLists.h"
#include "sdk/services/analytics/VyxTime.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Plovy::Analytics {

using VyxLists::IdForm;
using VyxLists::Items;

namespace {

void PutIfNotEmpty(Json& dict, const char* key, const std::vector<ItemData>& items, IdForm id, const char* countKey) {
    if (!items.empty()) dict[key] = Items(items, id, countKey);
}

void PutIfPresent(Json& dict, const char* key, const std::optional<std::vector<ItemData>>& items) {
    if (items) dict[key] = Items(*items, IdForm::Text, "Count");
}

} // namespace

void VyxUtils::TraceAds(int32_t pos, WatchAdsStep step, int32_t errorcode, int32_t ad_stage,
                        const std::string& ad_reward) {
    if (!vyxOpen) return;
    SetTrace("ad", {{"ad_position", pos},
                    {"ad_step", static_cast<int32_t>(step)},
                    {"ad_error_code", errorcode},
                    {"ad_stage", ad_stage},
                    {"ad_reward", ad_reward}});
}

void VyxUtils::TraceTalent(int32_t talent_id, int32_t result, const std::string& error_code, int32_t talent_level,
                           const std::vector<ItemData>& talent_cost) {
    if (!vyxOpen) return;
    Json dict = {{"talent_id", talent_id}, {"result", result}, {"error_code_1", error_code}, {"talent_level", talent_level}};
    PutIfNotEmpty(dict, "talent_cost_1", talent_cost, IdForm::Text, "count");
    SetTrace("talent", std::move(dict));
}

void VyxUtils::TraceEquipUpLevel(int32_t equipment_id, int32_t result, const std::string& error_code,
                                 int32_t equip_level, const std::vector<ItemData>& levelup_cost) {
    if (!vyxOpen) return;
    Json dict = {{"equipment_id", equipment_id}, {"result", result}, {"error_code_1", error_code}, {"equip_level", equip_level}};
    PutIfNotEmpty(dict, "levelup_cost_2", levelup_cost, IdForm::Integer, "count");
    SetTrace("equipment_levelup", std::move(dict));
}

void VyxUtils::TraceMissionReward(MissionRewardType type, int32_t id, const std::vector<ItemData>& reward) {
    if (!vyxOpen) return;
    Json dict = {{"task_type", static_cast<int32_t>(type)}, {"task_id", id}};
    PutIfNotEmpty(dict, "reward_2", reward, IdForm::Integer, "count");
    dict["task_points"] = GameState().SevenDayTaskScore();
    SetTrace("task_reward", std::move(dict));
}

void VyxUtils::TraceOnLineReword(int32_t id, const std::vector<ItemData>& reward) {
    if (!vyxOpen) return;
    Json dict = {{"online_reward_id", id}};
    PutIfNotEmpty(dict, "reward_2", reward, IdForm::Integer, "count");
    SetTrace("online_reward", std::move(dict));
}

void VyxUtils::TraceIdleReward(int32_t reward_type, int32_t, int32_t result, const std::string& error_code,
                               int32_t offline_time, const std::vector<ItemData>& reward) {
    if (!vyxOpen) return;
    Json dict = {{"reward_type", reward_type}, {"result", result}, {"error_code_1", error_code}, {"offline_time", offline_time}};
    PutIfNotEmpty(dict, "reward_2", reward, IdForm::Integer, "count");
    SetTrace("offline_reward", std::move(dict));
}

void VyxUtils::TraceBuyEnergy(int32_t purchase_type, const std::string& purchase_cost, int32_t result,
                              const std::string& error_code, int32_t stamina_get, int32_t times_left) {
    if (!vyxOpen) return;
    SetTrace("stamina_purchase", {{"purchase_type", purchase_type},
                                  {"purchase_cost", purchase_cost},
                                  {"result", result},
                                  {"error_code_1", error_code},
                                  {"stamina_get", stamina_get},
                                  {"times_left", times_left}});
}

void VyxUtils::TraceItemAdd(int32_t item_id, int32_t item_num, ItemGetSource source, int32_t pau_value) {
    if (!vyxOpen) return;
    SetTrace("item_obtain", {{"item_id", item_id},
                             {"item_num", item_num},
                             {"source", static_cast<int32_t>(source)},
                             {"pau_value", pau_value},
                             {"after_num", GameState().ItemCount(item_id)},
                             {"pay_type", pau_value == 1 ? "ad" : "free"}});
}

void VyxUtils::TraceItemCost(int32_t item_id, int32_t item_num, ItemCostPath source) {
    if (!vyxOpen) return;
    SetTrace("item_cost", {{"item_id", item_id},
                           {"item_num", item_num},
                           {"source", static_cast<int32_t>(source)},
                           {"after_num", GameState().ItemCount(item_id)}});
}

void VyxUtils::TraceEquipSelect(const std::vector<WeaponItemData>& removed,
                                const std::optional<std::vector<WeaponItemData>>& added) {
    if (!vyxOpen) return;
    Json dict = Json::object();
    if (!removed.empty()) dict["equip_removed_1"] = VyxLists::Weapons(removed);
    if (added) dict["equip_added_1"] = VyxLists::Weapons(*added);
    SetTrace("equip_select", std::move(dict));
}

void VyxUtils::TraceShopPurchse(int32_t shopslot, int32_t shopitem, int32_t result, int32_t fail_reason, int32_t isAds,
                                const std::optional<std::vector<ItemData>>& reward,
                                const std::optional<std::vector<ItemData>>& cost) {
    if (!vyxOpen) return;
    Json dict = {{"shopslot", shopslot}, {"shopitem", shopitem}, {"result", result}, {"fail_reason", fail_reason}, {"AD", isAds}};
    PutIfPresent(dict, "item_obtained", reward);
    dict["currency_cost"] = cost ? Items(*cost, IdForm::Text, "Count") : Json::array({{{"Id", 0}, {"Count", 0}}});
    SetTrace("shop_purchase", std::move(dict));
}

void VyxUtils::TraceShopGacha(int32_t gachaId, int32_t ads, const std::optional<std::vector<ItemData>>& reward,
                              const std::optional<std::vector<ItemData>>& cost) {
    if (!vyxOpen) return;
    Json dict = {{"gachaId", gachaId}, {"AD", ads}};
    PutIfPresent(dict, "gacha_cost", cost);
    PutIfPresent(dict, "gacha_result", reward);
    SetTrace("shop_gacha", std::move(dict));
}

namespace {

Json CalendarReward(int32_t index, const std::optional<std::vector<ItemData>>& reward, int64_t registerDays) {
    Json dict = {{"index", index}, {"register_days", registerDays}};
    PutIfPresent(dict, "reward", reward);
    return dict;
}

} // namespace

void VyxUtils::TraceLoginReward(int32_t index, const std::optional<std::vector<ItemData>>& reward) {
    if (!vyxOpen) return;
    SetTrace("login_reward", CalendarReward(index, reward, RegisterDays()));
}

void VyxUtils::TraceTaskReward(int32_t index, const std::optional<std::vector<ItemData>>& reward) {
    if (!vyxOpen) return;
    SetTrace("Seven_task_reward", CalendarReward(index, reward, RegisterDays()));
}

void VyxUtils::TracePlayerLevelUp(int32_t expSource, const std::optional<std::vector<ItemData>>& reward) {
    if (!vyxOpen) return;
    Json dict = {{"current_level", GameState().HasPlayer() ? GameState().PlayerLevel() : 0}, {"expSource", expSource}};
    PutIfPresent(dict, "reward", reward);
    SetTrace("player_levelup", std::move(dict));
}

void VyxUtils::TracePlayerReceiveMail(const std::string& mailId, const std::optional<std::vector<ItemData>>& reward) {
    if (!vyxOpen) return;
    Json dict = {{"mail_id", mailId}};
    PutIfPresent(dict, "reward", reward);
    SetTrace("player_receive_mail", std::move(dict));
}

} // namespace Plovy::Analytics
