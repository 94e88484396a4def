#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/types/EntityType.h"
#include "platform/framework/entity/EntityLogicType.h"

namespace Engine {
class Transform;
}

namespace Framework {
class Entity;
class EntityGroup;
} // namespace Framework

namespace Kestrune {

class BaseEntity;

// Entity kinds mapped to their logic classes and groups; group lookups; hiding so that battle entities always
// leave through their own Release.
namespace EntityUtility {

// The logic class of a kind; the entity classes register theirs. An empty type when none is registered.
Framework::EntityLogicType GetEntityType(EntityType entityType);
void RegisterEntityType(EntityType entityType, Framework::EntityLogicType logicType);
void ClearEntityTypes();

// The group a kind is shown in: ShowRole and EnemyMuzhuang in "Role", BossBullet in "Bullet", else the kind's name.
std::string_view EntityGroupName(EntityType entityType);
const char* EntityTypeName(EntityType entityType);
// 90 for Role, Enemy, Boss and EnemyMuzhuang, 1 for the rest.
int ShowPriority(EntityType entityType);
// Every group the battle shows entities in.
const std::vector<std::string>& BattleGroupNames();

Framework::EntityGroup* GetEntityGroup(EntityType entityType);
Engine::Transform* GetEntityGroupTransform(EntityType entityType);
std::vector<Framework::Entity*> GetGroupEntities(EntityType entityType);
int GetGroupEntitiesCount(EntityType entityType, const std::function<bool(Framework::Entity*)>& match = {});

// The logic of the shown entity with that id when it is a T.
BaseEntity* GetBaseEntity(int entityId);
template <typename T>
T* GetEntityLogic(int entityId) {
    return dynamic_cast<T*>(GetBaseEntity(entityId));
}

bool HideEntity(int entityId);
bool HideEntity(Framework::Entity* entity);

} // namespace EntityUtility

} // namespace Kestrune
