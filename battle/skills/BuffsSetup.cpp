#include "battle/skills/BuffsSetup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/buffs/BuffShowcase.h"
#include "battle/skills/buffs/RoleStates.h"

namespace Kestrune {

namespace {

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

} // namespace

void InstallBuffs() {
    g_applied.clear();
    IRoleStates::factory = [](BaseRoleEntity& owner) { return std::make_unique<RoleStates>(owner); };
    RoleStates::onItemAdded = CountApplied;
    RoleStates::onOwnerShown = BuffShowcase::GrantOpeningBuffs;
}

void UninstallBuffs() {
    IRoleStates::factory = nullptr;
    RoleStates::onItemAdded = nullptr;
    RoleStates::onOwnerShown = nullptr;
}

nlohmann::ordered_json BuffsSummary() {
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    for (const auto& [kind, count] : g_applied) summary[kind] = count;
    return summary;
}

} // namespace Kestrune
