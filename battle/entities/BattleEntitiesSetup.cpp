/*
 * Connects the battle's entity classes, components and hooks, disconnects them again, and turns
 * the run's counters into JSON. The hooks are static callables through which roles, scene items
 * and pickups reach the drops, the hero and the sound. InstallBattleEntities zeroes the counters
 * while UninstallBattleEntities does not reset them, so the summaries can still be read after it.
 */
#include "battle/entities/BattleEntitiesSetup.h"

#include <memory>

#include "app/sound/SoundManager.h"
#include "app/Game.h"
#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/effects/Effect.h"
#include "battle/entities/effects/EffectEntity.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/pickups/EnemyDrops.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/pickups/PickableExtension.h"
#include "battle/entities/pickups/PickupCounters.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyExtension.h"
#include "battle/entities/roles/EnemyGroup.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/RoleExtension.h"
#include "battle/entities/roles/SnakeBody.h"
#include "battle/entities/roles/SnakeExtension.h"
#include "battle/entities/roles/SceneItemEntity.h"
#include "battle/entities/roles/SummonsEntity.h"
#include "battle/entities/roles/RoleStates.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityCounters.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "battle/entities/weapons/WeaponExtension.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/framework/sound/SoundComponent.h"

namespace Kestrune {

void InstallBattleEntities() {
    using Framework::EntityLogicType;
    EntityUtility::RegisterEntityType(EntityType::Role, EntityLogicType::Of<RoleEntity>());
    // Kinds can share a logic class: both role kinds use RoleEntity, and Boss and EnemyMuzhuang
    // use EnemyEntity like Enemy.
    EntityUtility::RegisterEntityType(EntityType::ShowRole, EntityLogicType::Of<RoleEntity>());
    EntityUtility::RegisterEntityType(EntityType::Enemy, EntityLogicType::Of<EnemyEntity>());
    EntityUtility::RegisterEntityType(EntityType::Boss, EntityLogicType::Of<EnemyEntity>());
    EntityUtility::RegisterEntityType(EntityType::EnemyMuzhuang, EntityLogicType::Of<EnemyEntity>());
    EntityUtility::RegisterEntityType(EntityType::Effect, EntityLogicType::Of<EffectEntity>());
    EntityUtility::RegisterEntityType(EntityType::SceneItem, EntityLogicType::Of<SceneItemEntity>());
    EntityUtility::RegisterEntityType(EntityType::Summons, EntityLogicType::Of<SummonsEntity>());
    // Components are registered under a string, which has to stay the same as the name the object
    // templates use, even if the class is renamed.
    Engine::ComponentRegistry::Register<Effect>("Effect");
    Engine::ComponentRegistry::Register<BaseRoleExtension>("BaseRoleExtension");
    Engine::ComponentRegistry::Register<EnemyExtension>("EnemyExtension");
    Engine::ComponentRegistry::Register<RoleExtension>("RoleExtension");
    Engine::ComponentRegistry::Register<SceneItemExtension>("SceneItemExtension");
    Engine::ComponentRegistry::Register<SnakeBody>("SnakeBody");
    Engine::ComponentRegistry::Register<SnakeExtension>("SnakeExtension");
    Engine::ComponentRegistry::Register<SummonsExtension>("SummonsExtension");
    // Damage ranges meet only the hero, not enemies or each other.
    Engine::PhysicsWorld::Current().IgnoreLayerCollision(EnemyExtension::kDamageRangeLayer, RoleExtension::kEnemyLayer);
    Engine::PhysicsWorld::Current().IgnoreLayerCollision(EnemyExtension::kDamageRangeLayer,
                                                         EnemyExtension::kDamageRangeLayer);
    EntityUtility::RegisterEntityType(EntityType::Pickable, EntityLogicType::Of<PickableEntity>());
    Engine::ComponentRegistry::Register<PickableExtension>("PickableExtension");
    Engine::ComponentRegistry::Register<WeaponExtension>("WeaponExtension");
    EnemyEntity::hooks.drop = [](EnemyEntity& enemy, int times, Framework::EntityLogic* attacker) {
        EnemyDrops::FireEnemyDropGroup(enemy, times, attacker);
    };
    // An item whose Item() is null drops nothing; otherwise the drop starts from its position at
    // the time of the call.
    SceneItemEntity::hooks.drop = [](SceneItemEntity& item) {
        if (const SceneItemData* data = item.Item())
            EnemyDrops::FireSceneDropGroup(item.transform()->position(), data->DropRatio, data->DropGroupID);
    };
    // The hero's side of pickups: a touched pickup flies in, every collected one may flash the hero, and the
    // follower chain's bodies pick up with it.
    RoleExtension::hooks.suckPickup = [](Engine::GameObject& object) {
        if (auto* pickup = object.GetComponent<PickableEntity>()) pickup->SuckToHero();
    };
    // One function serves both pickup paths. Casting a null hero gives null, so a pickup without a
    // hero has no effect here.
    PickableEntity::hooks.heroPickedUp = PickableItemManager::hooks.picked = [] {
        if (auto* hero = dynamic_cast<RoleEntity*>(BattleHero::Get())) hero->OnPickUp();
    };
    RoleEntity::hooks.pickedEffect = [] {
        // Read on each call, so the values are not frozen at install time.
        const PickableEntity::FlyConfig& fly = PickableEntity::flyConfig();
        return std::pair{fly.pickedEffectId, fly.pickedEffectInterval};
    };
    // Gives the roles that pick up: none without a hero, the hero alone without a chain or with an
    // empty one, else the owners of the chain's bodies. The hero is not added separately to that
    // last list, and bodies without an owner are left out, so three bodies with one ownerless give
    // two roles.
    PickableEntity::hooks.chainRoles = [] {
        std::vector<BaseRoleEntity*> roles;
        auto* hero = dynamic_cast<RoleEntity*>(BattleHero::Get());
        if (!hero) return roles;
        const auto* chain = hero->gameObject()->GetComponent<SnakeExtension>();
        // The type is spelled out because all returns of a lambda with no declared return type
        // must deduce the same one.
        if (!chain || chain->Bodies().empty()) return std::vector<BaseRoleEntity*>{hero};
        for (const SnakeBody* body : chain->Bodies())
            if (RoleEntity* role = body->GetRoleOwner()) roles.push_back(role);
        return roles;
    };
    BaseRoleData::heroPresent = [] { return BattleHero::Get() != nullptr; };
    BaseRoleDieState::playSound = [](int soundId, Engine::Vector3 position) {
        // Game::Sound can be null; the sound is then skipped.
        if (Game::Sound) SoundManager::PlaySound(*Game::Sound, soundId, position);
    };
    // A new run starts clean from here, whatever the previous one left in these statics.
    EntityCounters::Reset();
    DamageCounters::Reset();
    PickupCounters::Reset();
    PickableEntity::ResetStatics();
    EnemyRegistry::Instance().Clear();
    EntityExpand::ResetSerialId();
}

// Loads are cancelled first, while the logic types are still registered, and the types go last.
// Component registrations and ignored layer pairs are not undone here.
void UninstallBattleEntities() {
    EntityExpand::CancelLoadingEntities();
    BaseRoleData::heroPresent = nullptr;
    BaseRoleDieState::playSound = nullptr;
    // A fresh HeroHooks drops every hook of the group, not just pickedEffect; EnemyEntity,
    // SceneItemEntity and PickableEntity lose only the hooks named below.
    RoleEntity::hooks = HeroHooks();
    EnemyGroup::ClearAllGroup();
    EnemyEntity::hooks.drop = nullptr;
    SceneItemEntity::hooks.drop = nullptr;
    RoleExtension::hooks = RoleViewHooks();
    PickableEntity::hooks.heroPickedUp = PickableItemManager::hooks.picked = nullptr;
    PickableEntity::hooks.chainRoles = nullptr;
    BattleLoot::Reset();
    EnemyRegistry::Instance().Clear();
    EntityUtility::ClearEntityTypes();
}

nlohmann::ordered_json BattleEntitiesSummary() {
    // Starts as an object so that a run with no counted group gives an empty object and not null.
    nlohmann::ordered_json summary = nlohmann::ordered_json::object();
    for (const auto& [group, counts] : EntityCounters::All())
        summary[group] = {{"shown", counts.shown}, {"hidden", counts.hidden}};
    return summary;
}

} // namespace Kestrune

namespace Kestrune {

nlohmann::ordered_json BattlePickupsSummary() {
    const PickupCounters& c = PickupCounters::Get();
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    // JSON keys are strings, so item type 3 collected 5 times becomes "3": 5.
    for (const auto& [type, count] : c.itemsByType) items[std::to_string(type)] = count;
    return {{"gems", c.gems}, {"experience", c.experience}, {"items", std::move(items)}};
}

nlohmann::ordered_json BattleDamageSummary() {
    const DamageCounters& c = DamageCounters::Get();
    // The sums are doubles and the cast drops the fraction: 1250.9 is written as 1250.
    return {{"dealt", static_cast<long long>(c.dealt)}, {"taken", static_cast<long long>(c.taken)},
            {"crits", c.crits}, {"blocks", c.blocks}};
}

} // namespace Kestrune
