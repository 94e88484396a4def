/*
 * Grants and charges items, parses reward texts and maps item qualities to colours, sprites and
 * text ids. AddItem is the centre: it looks up the item and its type, adjusts the count, then
 * sends the item to the pass, the bag, the random groups or the skill picks. Random groups receive
 * the caller's args and state, so results of nested draws are merged into the returned TypeItems.
 * The reward readers share one parser, and the quality lookups are plain switches with a fallback
 * for values outside their range.
 */
#include "data/items/DataUtils.h"
#include "data/items/RemainTime.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "common/events/ToastEventArgs.h"
#include "common/utility/ItemCountText.h"
#include "data/items/ItemGrantServices.h"
#include "data/items/ItemRows.h"
#include "data/modules/BagServices.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "data/save/DateTime.h"
#include "platform/engine/Clock.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {
namespace {

constexpr int kNotEnoughText = 500087;
constexpr int kDaysLeftText = 500206;
constexpr int kExpiredText = 500208;

// A text that does not parse as a colour turns green instead of failing.
Engine::Color Html(std::string_view text) { return Engine::Color::ParseHtml(text).value_or(Engine::Color::green()); }

Engine::Color Bytes(int r, int g, int b, int a) {
    return Engine::Color::FromBytes(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                    static_cast<uint8_t>(a));
}

// A Language text with `{0}`-style arguments; a malformed text is shown as it is.
template <typename... Args>
std::string FormatText(const std::string& text, Args&&... args) {
    // The text is known only at run time, so its placeholders cannot be checked by the compiler; a
    // mismatch shows up as a format_error here.
    try {
        return fmt::format(fmt::runtime(text), std::forward<Args>(args)...);
    } catch (const fmt::format_error&) {
        return text;
    }
}

// The whole text must be one integer. from_chars accepts no leading space or plus sign, and the
// end check rejects a tail, so "12" passes while " 12", "+12" and "12a" fail. A number too large
// for int fails as well.
bool ParseInt(std::string_view text, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Splits "id:count" pairs separated by ';'; false when a pair is not two integers.
bool ParsePairs(std::string_view text, std::vector<std::pair<int, int>>& pairs) {
    size_t start = 0;
    // The bound includes text.size() so that the last piece is handled; start then becomes size +
    // 1 and ends the loop. Empty pieces are skipped: "7:2;;8:1;" gives (7,2) and (8,1), and an
    // empty text succeeds with no pairs.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            size_t colon = pair.find(':');
            int id = 0, count = 0;
            if (colon == std::string_view::npos || !ParseInt(pair.substr(0, colon), id) ||
                !ParseInt(pair.substr(colon + 1), count))
                return false;
            // Pairs are appended as they are read, so after a failure the list may hold the
            // earlier ones; RewardPairs discards them.
            pairs.emplace_back(id, count);
        }
        start = end + 1;
    }
    return true;
}

std::vector<std::pair<int, int>> RewardPairs(const std::vector<std::string>& texts) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& text : texts) {
        // All or nothing: one bad text drops the pairs of the other texts too, and the caller gets
        // an empty list after the error line.
        if (!ParsePairs(text, pairs)) {
            Engine::Log::ErrorF("Reward text is not id:count pairs: \"{}\"", text);
            return {};
        }
    }
    return pairs;
}

} // namespace

const TypeItems DataUtils::emptyTypeItems{};

TypeItems DataUtils::AddItem(int itemId, int itemCount, const BaseRoleEntity* role, const RandomGroupItemArgs* args,
                             RandomGroupTypeAndResult* state) {
    // A null role stands for the hero. With no hero either, nothing is granted, since the other
    // overload needs a position.
    if (!role) role = parts_.grants.Hero();
    if (!role) return emptyTypeItems;
    return AddItem(itemId, itemCount, role, parts_.grants.PositionOf(*role), args, state);
}

TypeItems DataUtils::AddItem(int itemId, int itemCount, const BaseRoleEntity* role, const Engine::Vector3& pos,
                             const RandomGroupItemArgs* args, RandomGroupTypeAndResult* state) {
    const DataTable_Item* item = FindItemRow(parts_.tables, itemId);
    const DataTable_ItemType* type =
        item ? Tools::GetDataTableRow<DataTable_ItemType>(&parts_.tables, item->ItemTypeId()) : nullptr;
    // An unknown item, or one whose type row is missing, grants nothing and writes no log line
    // here.
    if (!item || !type) return emptyTypeItems;
    auto& grants = parts_.grants;

    int count = itemCount;
    // The bonus is a percentage and the result is rounded up: a bonus of 25 on 5 items gives 1.25
    // * 5 = 6.25, so 7.
    if (const int bonus = grants.ItemGetMore(item->ItemTypeId()); bonus != 0)
        count = static_cast<int>(std::ceil((static_cast<float>(bonus) / 100.0f + 1.0f) * static_cast<float>(count)));
    if (itemId == ItemIds::Coins) {
        const int64_t cap = grants.GetMaxGoldOver();
        const int64_t held = parts_.bag.GetItemCount(ItemIds::Coins);
        // Trims the coins to the room left below the cap, after the bonus. With a cap of 1000 and
        // 950 held, 80 becomes 50; if more than the cap is already held, max keeps the count at 0
        // instead of negative. The sum is done in 64 bits.
        if (held + count >= cap) count = static_cast<int>(std::max<int64_t>(cap - held, 0));
    }

    TypeItems result;
    const bool autoUse = type->AutoUse() == 1;
    // A boss chest is not used up here, so it is granted like a plain item.
    if (!autoUse || HasItemTag(type, ItemTag::BossChest)) {
        // These two tags go to counters of the running pass and not to the bag; outside a pass
        // they add nothing.
        if (HasItemTag(type, ItemTag::Spar)) {
            if (grants.IsPassRunning()) grants.AddPassCoins(count);
        } else if (HasItemTag(type, ItemTag::ChestKey)) {
            if (grants.IsPassRunning()) grants.AddPassKeys(count);
        } else {
            const int granted = parts_.bag.AddBagItem(itemId, count, ItemGetSource::None);
            // History is written only when the caller passed a state that records results and the
            // bag reports a positive amount. The returned TypeItems stays empty on this path.
            if (state && granted > 0 && state->resultRecordType != RandomGroupResultRecordType::None)
                AddTip(2, itemId, count, state->typeItemsHistory);
        }
    } else if (item->UseTypes().empty()) {
        if (item->UseRandomGroups().empty()) {
            Engine::Log::ErrorF("自动使用的物品请配置好随机组或需要操作的类型：itemId = {}", itemId);
        }
        // Each unit fires each group once, so a count of 2 with 3 groups makes 6 draws, merged
        // into one result. The emptiness test in the condition skips the loop after the error
        // above.
        for (int i = 0; i < count && !item->UseRandomGroups().empty(); ++i)
            for (int group : item->UseRandomGroups())
                MergeTypeItems(result, grants.FireRandomGroup(group, role, pos, 1.0f, 1.0f, args, state));
    } else {
        const auto& useTypes = item->UseTypes();
        const auto& useIds = item->UseIds();
        // UseTypes and UseIds are parallel lists matched by index; the shorter one sets the limit,
        // and entries of a type other than 1 are passed over.
        for (size_t i = 0; i < useTypes.size() && i < useIds.size(); ++i)
            if (useTypes[i] == 1) grants.AddSkillPick(useIds[i]);
    }
    // Reached by each branch above, so during a pass the item id is noted even when the count was
    // trimmed to 0.
    if (grants.IsPassRunning()) grants.AddPickableData(itemId);
    return result;
}

bool DataUtils::CostItems(int costId, int costNum) {
    // At least one item must be held even when costNum is 0 or less. Failure takes nothing from
    // the bag and fires a toast, whose name is blank if the item has no row.
    if (parts_.bag.GetItemCount(costId) < std::max(costNum, 1)) {
        const DataTable_Item* item = FindItemRow(parts_.tables, costId);
        const std::string name = item ? parts_.texts.Text(item->ItemName()) : std::string();
        parts_.events.Fire(this, ToastEventArgs::CreateMessage(FormatText(parts_.texts.Text(kNotEnoughText), name)));
        return false;
    }
    parts_.bag.ConsumeBagItem(costId, costNum);
    return true;
}

const DataTable_ItemType* DataUtils::GetItemTypeTable(int itemId) const { return FindItemTypeRow(parts_.tables, itemId); }

int DataUtils::GetItemEntityId(int itemId) const {
    const DataTable_ItemType* type = GetItemTypeTable(itemId);
    // 0 stands for an item without a type row.
    return type ? type->EntityId() : 0;
}

ItemRecordKind DataUtils::GetItemTypeByID(int itemId) const { return ItemKindOf(GetItemTypeTable(itemId)); }

int DataUtils::GetItemQuality(int itemId) const {
    const DataTable_Item* item = FindItemRow(parts_.tables, itemId);
    return item ? item->ItemQuality() : static_cast<int>(ItemQuality::None);
}

// The namespace qualifier is required: inside the class the plain name finds this member, which
// would call itself without end.
bool DataUtils::HasItemTag(const DataTable_ItemType* type, int tag) { return Kestrune::HasItemTag(type, tag); }

bool DataUtils::Constains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

std::string DataUtils::GetRemainTimeStringByTime(std::string_view timeStr) const {
    // Clock and texts are handed over as arguments, so RemainTimeText itself depends on no
    // DataUtils state.
    return RemainTimeText(timeStr, DateTime::UtcNow(parts_.clock), [this](int id) { return parts_.texts.Text(id); });
}

std::string RemainTimeText(std::string_view timeStr, const DateTime& utcNow, const std::function<std::string(int)>& text) {
    DateTime date;
    try {
        date = DateTime::Parse(timeStr);
    } catch (const std::invalid_argument&) {
        // An unreadable date becomes the earliest one, so it is shown as expired.
        date = DateTime::MinValue();
    }
    const int64_t left = date.ToUtc().ticks - utcNow.ticks;
    if (left <= 0) return text(kExpiredText);
    constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86400;
    // Rounds up to whole days: one tick left shows 1, exactly one day shows 1, and one day plus a
    // tick shows 2.
    return FormatText(text(kDaysLeftText), (left + kTicksPerDay - 1) / kTicksPerDay);
}

void DataUtils::AddTypeItems(TypeItems& sum, int itemType, int itemId, int itemCount, TypeItems* history) {
    // Ids of 0 or below are ignored for both the sum and the history.
    if (itemId <= 0) return;
    AddTypeItem(sum, itemType, itemId, itemCount);
    if (history) AddTypeItem(*history, itemType, itemId, itemCount);
}

std::vector<RewardItem> DataUtils::GetRewardByConfigStr(std::string_view conStr) {
    return GetRewardByConfigStrArr({std::string(conStr)});
}

std::vector<RewardItem> DataUtils::GetRewardByConfigStrArr(const std::vector<std::string>& rewardDataStr) {
    std::vector<RewardItem> rewards;
    // Keeps the order of the texts and does not merge repeats: "7:2;7:3" gives two rewards.
    // Quality and good type are fixed here, not read from the item tables.
    for (const auto& [id, count] : RewardPairs(rewardDataStr))
        rewards.emplace_back(id, count, ItemQuality::Green, RewardGoodType::None);
    return rewards;
}

std::vector<ItemData> DataUtils::GetItemDatasByConfigStr(std::string_view conStr) {
    return GetItemDatasByConfigStrArr({std::string(conStr)});
}

std::vector<ItemData> DataUtils::GetItemDatasByConfigStrArr(const std::vector<std::string>& rewardDataStr) {
    std::vector<ItemData> items;
    // Same parsing rules as the rewards above, but the result carries just id and count.
    for (const auto& [id, count] : RewardPairs(rewardDataStr)) items.emplace_back(id, count);
    return items;
}

Engine::Color DataUtils::GetColorByQuality(int quality) {
    switch (quality) {
    case 2: return {0, 0, 1, 1};
    case 3: return Html("#5E003C");
    case 4: return Engine::Color::yellow();
    case 5: return Engine::Color::red();
    // Quality 1 has no case of its own and shares green with unknown values.
    default: return Engine::Color::green();
    }
}

Engine::Color DataUtils::GetPassiveSkillColorByQuality(int quality) {
    switch (quality) {
    case 1: return Html("#73EB4E");
    case 2: return Html("#07ABFE");
    case 3: return Html("#CC45EB");
    case 4: return Html("#F9B500");
    case 5: return Engine::Color::red();
    // Out-of-range qualities get the engine's plain green, not the lighter green of quality 1.
    default: return Engine::Color::green();
    }
}

Engine::Color DataUtils::GetEquipGlowColorByQuality(int quality) {
    switch (quality) {
    case 1: return Html("#63FF00");
    case 2: return Html("#04E3FF");
    case 3: return Html("#E000FF");
    case 4: return Html("#F9B300");
    case 5: return Engine::Color::red();
    default: return Engine::Color::green();
    }
}

Engine::Color DataUtils::GetBgColorByEquipQulity(int quality) {
    switch (quality) {
    // -1 is a real case with its own grey-brown; 0, 5 and other values fall through to black.
    case -1: return Bytes(140, 123, 99, 128);
    case 1: return Bytes(91, 191, 54, 128);
    case 2: return Bytes(16, 110, 248, 128);
    case 3: return Bytes(173, 61, 223, 128);
    case 4: return Bytes(237, 147, 19, 128);
    default: return Engine::Color::black();
    }
}

Engine::Color DataUtils::GetTxtColorByEquipQulity(int quality) {
    switch (quality) {
    // Takes the same qualities as GetBgColorByEquipQulity, but with alpha 255 where the background
    // uses 128.
    case -1: return Bytes(140, 123, 99, 255);
    case 1: return Bytes(91, 255, 54, 255);
    case 2: return Bytes(16, 150, 255, 255);
    case 3: return Bytes(173, 61, 255, 255);
    case 4: return Bytes(255, 147, 19, 255);
    default: return Engine::Color::black();
    }
}

std::string DataUtils::GetSkillBuffItemQualityBG(int quality) {
    switch (quality) {
    case 1: return "Quality/ui_equip_bg_green";
    case 2: return "Quality/ui_equip_bg_blue";
    case 3: return "Quality/ui_equip_bg_purple";
    // Gold covers quality 4 and also everything outside 1 to 3, including 0 and negative values.
    default: return "Quality/ui_equip_bg_gold";
    }
}

std::string DataUtils::GetEquipTitleItemQualityBG(int quality) {
    switch (quality) {
    case 1: return "Quality/ui_equipdetail_qualitybg_green";
    case 2: return "Quality/ui_equipdetail_qualitybg_blue";
    case 3: return "Quality/ui_equipdetail_qualitybg_purple";
    default: return "Quality/ui_equipdetail_qualitybg_gold";
    }
}

std::string DataUtils::GetEquipQualityTitle(int quality) {
    // The range test comes first because GetEquipTitleItemQualityBG answers gold for unknown
    // values; here 0 or 5 gives an empty string instead.
    return quality >= 1 && quality <= 4 ? GetEquipTitleItemQualityBG(quality) : std::string();
}

// The text id is computed from the quality: 2 gives 500202 and 4 gives 500204. Quality 1 and
// values out of range share 500201.
int DataUtils::GetEquipQualityName(int quality) { return quality >= 2 && quality <= 4 ? 500200 + quality : 500201; }

int DataUtils::GetWeaponDropEffect(int quality) {
    switch (quality) {
    case 1: return 60005;
    case 2: return 60006;
    case 3: return 60007;
    // Qualities 4 and 5 share one effect; values outside 1 to 5 get 60004.
    case 4:
    case 5: return 60008;
    default: return 60004;
    }
}

std::string DataUtils::LogString(int64_t numerator, int64_t denominator) {
    return ItemCountText::Ratio(numerator, denominator);
}

std::string DataUtils::GetItemCountFormat(int count) { return ItemCountText::Format(count); }

} // namespace Kestrune
