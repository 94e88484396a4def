#pragma once

#include <optional>

#include "data/save/SaveJson.h"
#include "data/save/records/MetaRecords.h"

namespace Kestrune {

enum class ItemQuality { None = -1, Green = 1, Blue = 2, Purple = 3, Orange = 4, Red = 5 };
enum class RewardGoodType { None = 0, Coin = 1, Gem = 2, EquipCard = 3 };

// One line of a reward panel.
struct RewardItem {
    int Id = 0;
    RewardGoodType type = RewardGoodType::None;
    int Count = 0;
    ItemQuality Quality = ItemQuality::None;
    std::optional<EquipData> equipData;
    bool pickuped = false;

    RewardItem() = default;
    // Coins and gems raise their own quality with the amount and take their own kind.
    RewardItem(int id, int count, ItemQuality quality, RewardGoodType goodType)
        : Id(id), type(goodType), Count(count), Quality(quality) {
        if (id == 2000 || id == 3000) {
            if (count > 1000) {
                Quality = ItemQuality::Purple;
            } else if (count > 100) {
                Quality = ItemQuality::Blue;
            }
            type = id == 2000 ? RewardGoodType::Coin : RewardGoodType::Gem;
        }
    }

    KESTRUNE_SAVE_MEMBERS(Id, type, Count, Quality, equipData, pickuped)
};

} // namespace Kestrune
