/*
 * Turns a kind into its name by position in a table. The table must list the names in the order of
 * the enum in StatesEnum.h, so a new kind needs its entry at the same place and a larger array
 * size.
 */
#include "battle/skills/buffs/StatesEnum.h"

#include <array>

namespace Kestrune {

std::string_view StatesEnumName(StatesEnum kind) {
    static constexpr std::array<std::string_view, 70> kNames{
        "None", "Stun", "Beatback", "SuckIn", "Invincible", "StopAni", "StunAll", "ChangeRoleProperty",
        "Beatheight", "SlowDown", "HpLow", "FightBegin", "LevelUp", "GetItem", "HpHeigh", "TimeLoop", "TakeDamage",
        "TakeDamageTotal", "KillBoss", "ShieldCheck", "SinkDown", "SwallowToSmall", "UnDamaged", "PassLittleStage",
        "PassLittleStage2", "SuperArmor", "Relive", "KillMonster", "HitShow", "WeaponPropertyChange",
        "SkillSwitch", "KillMonsterShow", "HeroRingType", "SpreadEffectCondition", "DynamicChange",
        "DamageShield", "DynamicSwitch", "GetWeapon", "GetWeaponShopDiscount", "ReplaceAllWeapon",
        "GungroupDealDamage", "EnemyTakeDamage", "GungroupFireTrigger", "GungroupHitAddbuff", "GungroupHitBuff",
        "OnHitProtect", "SkillRoll", "DynamicRole", "Minmaxdamage", "BuffStartRepea", "BeginRoll", "BeginBlock",
        "StillStand", "HpSuck", "FixByType", "ATKDouble", "FirstHit", "ATKSpike", "DoubleDrop", "ShieldRoll",
        "ShieldCollision", "ATKRangeCrit", "ATKBeatback", "ATKBodyColl", "StopMovePos", "DynamicWeapon",
        "ChapterPass", "OverKill", "EndRoll", "LevelMore"};
    // Kinds start at 1, the table at 0: Stun is 2 and reads entry 1. Values outside 1 to 70 give
    // "None" instead of reading past the table.
    const int index = static_cast<int>(kind) - 1;
    return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(index)] : "None";
}

} // namespace Kestrune
