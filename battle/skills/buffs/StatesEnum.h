/*
 * Numbers the kinds of buff-list items and declares the lookup of their names.
 */
#pragma once

#include <string_view>

namespace Kestrune {

// The kind of a buff-list item; queries select items by it.
enum class StatesEnum {
    // Numbers run from 1 without gaps up to LevelMore = 70, and they pass as plain ints through
    // HasStatus and TriggerStatusKind. A kind inserted in the middle shifts all later numbers, and
    // the name table in StatesEnum.cpp must shift with them.
    None = 1, Stun, Beatback, SuckIn, Invincible, StopAni, StunAll, ChangeRoleProperty, Beatheight, SlowDown,
    HpLow, FightBegin, LevelUp, GetItem, HpHeigh, TimeLoop, TakeDamage, TakeDamageTotal, KillBoss, ShieldCheck,
    SinkDown, SwallowToSmall, UnDamaged, PassLittleStage, PassLittleStage2, SuperArmor, Relive, KillMonster,
    HitShow, WeaponPropertyChange, SkillSwitch, KillMonsterShow, HeroRingType, SpreadEffectCondition,
    DynamicChange, DamageShield, DynamicSwitch, GetWeapon, GetWeaponShopDiscount, ReplaceAllWeapon,
    GungroupDealDamage, EnemyTakeDamage, GungroupFireTrigger, GungroupHitAddbuff, GungroupHitBuff, OnHitProtect,
    SkillRoll, DynamicRole, Minmaxdamage, BuffStartRepea, BeginRoll, BeginBlock, StillStand, HpSuck, FixByType,
    ATKDouble, FirstHit, ATKSpike, DoubleDrop, ShieldRoll, ShieldCollision, ATKRangeCrit, ATKBeatback,
    ATKBodyColl, StopMovePos, DynamicWeapon, ChapterPass, OverKill, EndRoll, LevelMore
};

std::string_view StatesEnumName(StatesEnum kind);

} // namespace Kestrune
