/*
 * Connects the buff code to the battle through global hooks and keeps a tally of the items
 * applied. InstallBuffs empties the tally, then sets the factory that builds a role's RoleStates,
 * the callback that feeds the tally, the kill-drop query and the view services. UninstallBuffs
 * unsets those same hooks but leaves the tally alone, so BuffsSummary can still be read
 * afterwards, until the next install.
 */
#include "battle/skills/BuffsSetup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/entities/pickups/EnemyDrops.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/SnakeBody.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/skills/buffs/AttackItems.h"
#include "battle/skills/buffs/BuffServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

namespace {

// A vector of pairs rather than a map, because the summary lists kinds in first-applied order;
// CountApplied finds a kind by linear search.
std::vector<std::pair<std::string, int>> g_applied;

void CountApplied(StatesEnum kind) {
    const std::string name(StatesEnumName(kind));
    for (auto& [key, count] : g_applied)
        if (key == name) {
            ++count;
            return;
        }
    g_applied.emplace_back(name, 1);
}

// The hero's kill-type buffs that drop more of an item type.
std::vector<KillDropBuff> HeroKillDropBuffs() {
    std::vector<KillDropBuff> buffs;
    auto* hero = BattleHero::Role();
    // The cast also gives null when the hero's list is some other IRoleStates, and the result is
    // then empty, as it is without a hero.
    auto* states = hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
    if (!states) return buffs;
    std::vector<KillMonsterType*> items;
    states->IsHaveKillTypeStatus(KillMonsterShow::MoreCoin, items);
    for (const KillMonsterType* item : items) buffs.push_back({item->GunGroupType, item->present, item->itemGroup});
    return buffs;
}

// What the items ask of the roles' views and of the follower chain.
void InstallViewServices(BuffServices& services) {
    services.isTrailingBody = [](BaseRoleEntity& role) {
        // A role without a SnakeBody is not a trailing body, and neither is the head of a chain.
        const auto* body = role.gameObject()->GetComponent<SnakeBody>();
        return body && !body->IsHead;
    };
    services.meshRenderFlash = [](BaseRoleEntity& role, bool on) {
        if (BaseRoleExtension* view = role.RoleExtension()) view->PlayMeshRenderAnim(on ? 1 : 0);
    };
    services.bodyScale = [](BaseRoleEntity& role, float factor) {
        BaseRoleExtension* view = role.RoleExtension();
        if (!view) return;
        // Only a factor of exactly 1 resets the scale; 0.99 still goes through UpdateBodyScale.
        if (factor == 1.0f) view->ResetBodyScale();
        else view->UpdateBodyScale(factor);
    };
    services.stopSetIndex = [](BaseRoleEntity& role) {
        if (BaseRoleExtension* view = role.RoleExtension()) view->StopSetIndex();
    };
    services.shadow = [](BaseRoleEntity& role) -> Engine::Transform* {
        BaseRoleExtension* view = role.RoleExtension();
        return view ? view->Shadow() : nullptr;
    };
}

} // namespace

void InstallBuffs() {
    g_applied.clear();
    IRoleStates::factory = [](BaseRoleEntity& owner) { return std::make_unique<RoleStates>(owner); };
    RoleStates::onItemAdded = CountApplied;
    EnemyDrops::hooks.killDropBuffs = HeroKillDropBuffs;
    InstallViewServices(Buffs());
}

void UninstallBuffs() {
    IRoleStates::factory = nullptr;
    RoleStates::onItemAdded = nullptr;
    EnemyDrops::hooks.killDropBuffs = nullptr;
    BuffServices& services = Buffs();
    services.isTrailingBody = nullptr;
    services.meshRenderFlash = nullptr;
    services.bodyScale = nullptr;
    services.stopSetIndex = nullptr;
    services.shadow = nullptr;
}

nlohmann::ordered_json BuffsSummary() {
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : g_applied) summary[kind] = count;
    return summary;
}

} // namespace Kestrune
