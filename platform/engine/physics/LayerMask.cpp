/*
 * Translates between layer names and numbers through one fixed table, where a name's position is
 * its layer number, so reordering entries changes the masks built from names.
 */
#include "platform/engine/physics/LayerMask.h"

#include <array>

namespace Engine {

namespace {

// The project's layer names; the numbers are the ones the battle tests by number.
constexpr std::array<std::string_view, LayerMask::kCount> kNames = {
    "Default",      "TransparentFX", "Ignore Raycast",  "",          "Water",         "UI",
    "Ground",       "Hero",          "Summon",          "Enemy",     "Pickup",        "Bullet",
    "EnemyDamage",  "SceneItem",     "BoderOnly",       "EnemyHit",  "ObstacleAll",   "BulletObstacle",
    "FeelComboEffect", "ObstacleHero", "FeelGold",      "SceneItemNoHit", "Follower",  "BulletMerge",
    "",             "",              "",                "",          "",              "",
    "",             ""};

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    // The match is exact and case-sensitive; the lowest number wins if a name appears twice.
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    // Checked before the cast, which would turn a negative layer into a huge index.
    if (layer < 0 || layer >= kCount) return {};
    return std::string(kNames[static_cast<size_t>(layer)]);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // "Ground" (6) and "Hero" (7) give 0xC0; a -1 must not reach the shift, which would be
    // undefined.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return mask;
}

} // namespace Engine
