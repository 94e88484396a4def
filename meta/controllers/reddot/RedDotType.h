#pragma once

#include <optional>
#include <string_view>

namespace Kestrune {

// The badge nodes, one per screen entry that can have something to collect.
enum class RedDotType {
    Email = 0,
    Shop = 1,
    DailyShopFree = 2,
    ShopBox = 3,
    Task = 5,
    DailyTask = 6,
    WeekTask = 7,
    Achivement = 8,
    Talent = 9,
    EquipNew = 10,
    SkillGroupNew = 11,
    SkillUnLock = 12,
    SevenDayLogin = 13,
    SevenDayTask = 14,
    IdleReward = 15,
};

std::string_view RedDotTypeName(RedDotType type);
std::optional<RedDotType> ParseRedDotType(std::string_view name);

} // namespace Kestrune
