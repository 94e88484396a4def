#pragma once

#include "common/types/EntityType.h"

namespace Kestrune {

// Damage is written with two decimals, read back and rounded up to a whole number.
float RoundDamage(float damage);

// The floating number's style from the damage over the attacker's total attack.
const char* DamageStyle(bool boss, float damage, float totalAttack);

// What a hit on an enemy is made of: the record, the attacker's and the target's figures and buff answers.
struct EnemyHitNumbers {
    float damage = 0.0f;
    float critProbability = 0.0f;
    float critDamage = 0.0f;
    int critRoll = 0; // 0 to 99
    EntityType targetType = EntityType::Enemy;
    float flatBonus = 0.0f;    // attackDamageBoss / attackDamageNormal
    float presentBonus = 0.0f; // attacker's boss / normal percent damage
    float maxHpShare = 0.0f;   // atkAddBossHp / atkAddEnemyHp
    float targetMaxHp = 0.0f;
    float targetHp = 0.0f;
    float rangeRadio = 1.0f;
    bool gunGroup = false;
    float targetGunGroupDeal = 0.0f; // percent
    float attackerWeaponBuff = 0.0f; // percent
    float randomSpread = 1.0f;
    float totalAttack = 0.0f;
    bool firstStrike = false; // first entry of a bullet's first target with the attacker's first-hit item
    float firstAtkRadio = 0.0f;
    bool invincible = false;
    bool firstEntry = false; // first entry of the record, with a launcher
    bool repel = false;
    float baseDamage = 0.0f;
    float repelResistance = 0.0f;
    float atkRadioByBeatback = 0.0f;
    float repelMoveSpeed = 0.0f;
    bool spike = false;
    bool rangeCrit = false;
    float rangeCritValue = 0.0f;
};

struct EnemyHitOutcome {
    float damage = 0.0f;
    bool crit = false;
    const char* style = "default";
};

// The enemy path's damage: critical x(critDamage + 1.5), kind bonuses, range, gun-group and weapon buffs,
// spread, rounding, first strike, then (first entry, not invincible) repel, spike and area-blast bonuses.
EnemyHitOutcome EnemyHitDamage(const EnemyHitNumbers& n);

// What a hit on the hero is made of.
struct HeroHitNumbers {
    float damage = 0.0f;
    EntityType attackerType = EntityType::Boss;
    float def = 0.0f;        // boss / normal defence
    float presentDef = 0.0f; // boss / normal percent defence
    float critProbability = 0.0f;
    float critDamage = 0.0f;
    int critRoll = 0;
    float takenUp = 0.0f;   // percent, property 23
    float takenDown = 0.0f; // percent, property 30
    float capShare = 0.0f;  // property 46 / 100; 0 = no cap
    float maxHp = 0.0f;
};

struct HeroHitOutcome {
    float damage = 0.0f;
    bool crit = false;
    bool capped = false;
    float shareBeforeCap = 0.0f; // damage over maximum health before the cap
};

// The hero path's damage: defences, critical x(critDamage + 1), taken-damage buffs, per-hit cap, rounding.
HeroHitOutcome HeroHitDamage(const HeroHitNumbers& n);

// Only enemy bullets (hit type 2) are blocked.
bool HeroHitBlocked(int hitType, float roll, float blockChance);
// Hit protection holds unless a boss's hit is marked always-hit.
bool HeroHitProtected(bool hasProtect, EntityType attackerType, bool alwaysHit);

} // namespace Kestrune
