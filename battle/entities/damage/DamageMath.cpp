#include "battle/entities/damage/DamageMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Kestrune {

namespace {

// Below this the two-decimal text read back as a float keeps every hundredth off the whole numbers (the float
// step there is under 0.02), so its ceiling is the ceiling of the exact hundredths.
constexpr float kExactHundredthsLimit = 131072.0f;

float RoundThroughText(float damage) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(damage));
    return std::ceil(std::strtof(text, nullptr));
}

} // namespace

float RoundDamage(float damage) {
    if (!(std::fabs(damage) < kExactHundredthsLimit)) return RoundThroughText(damage);
    // The product is exact in a double; the text rounds to the nearest hundredth, ties to even, as nearbyint.
    const auto hundredths = static_cast<long long>(std::nearbyint(static_cast<double>(damage) * 100.0));
    // Rounded up towards zero for a negative value, where a value above -1 reads back as -0.
    if (hundredths <= 0) {
        const long long whole = -(-hundredths / 100);
        return whole == 0 ? (std::signbit(damage) ? -0.0f : 0.0f) : static_cast<float>(whole);
    }
    return static_cast<float>((hundredths + 99) / 100);
}

const char* DamageStyle(bool boss, float damage, float totalAttack) {
    const float q = damage / totalAttack;
    if (boss) return q < 10.0f ? "Boss1" : q < 20.0f ? "Boss2" : q < 50.0f ? "Boss3" : "Boss4";
    return q < 10.0f ? "default" : q < 20.0f ? "default2" : q < 50.0f ? "default3" : "default4";
}

EnemyHitOutcome EnemyHitDamage(const EnemyHitNumbers& n) {
    EnemyHitOutcome out;
    float d = n.damage;
    if (n.critProbability > static_cast<float>(n.critRoll)) {
        d *= n.critDamage + 1.5f;
        out.crit = true;
    }
    if (n.targetType == EntityType::Boss || n.targetType == EntityType::Enemy) {
        d = (d + n.flatBonus) * (1.0f + n.presentBonus / 100.0f);
        if (d > 0.0f) d += n.maxHpShare * n.targetMaxHp;
    }
    d *= n.rangeRadio;
    if (n.gunGroup) {
        d *= 1.0f + n.targetGunGroupDeal / 100.0f;
        d *= 1.0f + n.attackerWeaponBuff / 100.0f;
    }
    d *= n.randomSpread;
    d = RoundDamage(d);
    out.style = DamageStyle(n.targetType == EntityType::Boss, d, n.totalAttack);
    if (n.firstStrike) d *= 1.0f + n.firstAtkRadio;
    if (!n.invincible && d > 0.0f && n.firstEntry) {
        if (n.repel) d += n.baseDamage * n.repelResistance * n.atkRadioByBeatback * n.repelMoveSpeed;
        if (n.spike) d += n.targetHp;
        if (n.rangeCrit) d *= 1.0f + n.rangeCritValue;
    }
    out.damage = d;
    return out;
}

HeroHitOutcome HeroHitDamage(const HeroHitNumbers& n) {
    HeroHitOutcome out;
    float d = n.damage;
    if (n.attackerType == EntityType::Boss || n.attackerType == EntityType::Enemy)
        d = (d - n.def) * (1.0f - n.presentDef / 100.0f);
    if (n.critProbability > static_cast<float>(n.critRoll)) {
        d *= n.critDamage + 1.0f;
        out.crit = true;
    }
    d *= 1.0f + n.takenUp / 100.0f;
    d *= 1.0f - n.takenDown / 100.0f;
    if (n.capShare != 0.0f && n.maxHp > 0.0f && d / n.maxHp > n.capShare) {
        out.shareBeforeCap = d / n.maxHp;
        d = n.capShare * n.maxHp;
        out.capped = true;
    }
    out.damage = std::fmax(0.0f, RoundDamage(d));
    return out;
}

bool HeroHitBlocked(int hitType, float roll, float blockChance) { return hitType == 2 && roll < blockChance; }

bool HeroHitProtected(bool hasProtect, EntityType attackerType, bool alwaysHit) {
    return hasProtect && !(attackerType == EntityType::Boss && alwaysHit);
}

} // namespace Kestrune
