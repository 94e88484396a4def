#pragma once

#include <string_view>

// The trigger, condition and result words of skill-event rows (compared without regard to case).
namespace Kestrune {

namespace SkillTrigger {
inline constexpr std::string_view TriggerNone = "TriggerNone", TriggerByOnce = "TriggerByOnce",
    TriggerByTime = "TriggerByTime", TriggerByTimePrivate = "TriggerByTimePrivate", TriggerByMove = "TriggerByMove",
    TriggerByMoveEnd = "TriggerByMoveEnd", TriggerOwnerStart = "TriggerOwnerStart",
    TriggerOwnerStop = "TriggerOwnerStop", TriggerOwnerRollStart = "TriggerOwnerRollStart",
    TriggerOwnerRollStop = "TriggerOwnerRollStop", TriggerOwnerRelive = "TriggerOwnerRelive",
    TriggerOwnerBeHurt = "TriggerOwnerBeHurt", TriggerOwnerShieldDisappear = "TriggerOwnerShieldDisappear",
    TriggerOnHitEntity = "TriggerOnHitEntity", TriggerFireStart = "TriggerFireStart",
    TriggerFireEnd = "TriggerFireEnd", TriggerByBulletEnd = "TriggerByBulletEnd",
    TriggerByBulletRebound = "TriggerByBulletRebound", TriggerByBulletOnGround = "TriggerByBulletOnGround",
    TriggerOnceByBulletLifeTime = "TriggerOnceByBulletLifeTime", TriggerByBulletUpdate = "TriggerByBulletUpdate";
} // namespace SkillTrigger

namespace SkillCondition {
inline constexpr std::string_view CompareHp = "CompareHp", RandomOpen = "RandomOpen",
    HasEnemyInArea = "HasEnemyInArea", IsMutation = "IsMutation", TriggerTime = "TriggerTime",
    SkillTriggering = "SkillTriggering";
} // namespace SkillCondition

namespace SkillResult {
inline constexpr std::string_view BuffSkillEvent = "BuffSkillEvent", FireBullet = "FireBullet",
    AddOnceShield = "AddOnceShield", SpawnSummons = "SpawnSummons", SpawnDropItem = "SpawnDropItem";
} // namespace SkillResult

// Whether a word names a trigger or a condition this code detects.
bool IsSkillTrigger(std::string_view name);
bool IsSkillCondition(std::string_view name);

} // namespace Kestrune
