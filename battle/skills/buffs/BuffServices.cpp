/*
 * Keeps one service table, built on first use; an installed hero function decides alone, even when
 * it returns null.
 */
#include "battle/skills/buffs/BuffServices.h"

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/BattleHero.h"

namespace Kestrune {

BuffServices& Buffs() {
    static BuffServices services;
    return services;
}

BaseRoleEntity* BuffHero() {
    if (Buffs().hero) return Buffs().hero();
    return BattleHero::Role();
}

} // namespace Kestrune
