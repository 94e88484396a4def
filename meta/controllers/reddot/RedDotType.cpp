/*
 * Both conversions walk one table from the front, so a name and its value cannot drift apart
 * between the two directions. A type missing from the table is named "Unknown", and that text does
 * not parse back.
 */
#include "meta/controllers/reddot/RedDotType.h"

#include <array>
#include <utility>

namespace Kestrune {
namespace {

// The size must match the list: a spare entry would be Email with an empty name, and
// ParseRedDotType("") would then return Email.
constexpr std::array<std::pair<RedDotType, std::string_view>, 15> kNames{{
    {RedDotType::Email, "Email"},
    {RedDotType::Shop, "Shop"},
    {RedDotType::DailyShopFree, "DailyShopFree"},
    {RedDotType::ShopBox, "ShopBox"},
    {RedDotType::Task, "Task"},
    {RedDotType::DailyTask, "DailyTask"},
    {RedDotType::WeekTask, "WeekTask"},
    {RedDotType::Achivement, "Achivement"},
    {RedDotType::Talent, "Talent"},
    {RedDotType::EquipNew, "EquipNew"},
    {RedDotType::SkillGroupNew, "SkillGroupNew"},
    {RedDotType::SkillUnLock, "SkillUnLock"},
    {RedDotType::SevenDayLogin, "SevenDayLogin"},
    {RedDotType::SevenDayTask, "SevenDayTask"},
    {RedDotType::IdleReward, "IdleReward"},
}};

} // namespace

std::string_view RedDotTypeName(RedDotType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return "Unknown";
}

std::optional<RedDotType> ParseRedDotType(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

} // namespace Kestrune
