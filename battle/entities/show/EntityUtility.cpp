/*
 * Answers questions about entity kinds and runs group lookups and hides against Game::Entity.
 * Entity classes first fill a table with RegisterEntityType, and GetEntityType reads it back when
 * something is shown. Names, groups and priorities come from fixed switches instead. The group
 * functions build on GetEntityGroup, so a missing entity manager or group logs an error there and
 * becomes a null, an empty list or a zero count further up.
 */
#include "battle/entities/show/EntityUtility.h"

#include <array>
#include <map>
#include <typeinfo>

#include "app/Game.h"
#include "battle/entities/BaseEntity.h"
#include "platform/engine/Log.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityGroup.h"

namespace Kestrune::EntityUtility {

namespace {

// Every show asks for its kind's class: the kinds of the enumeration by value, any other in the map.
struct LogicTypeTable {
    // Relies on Summons having the highest value; a kind numbered after it still works, but
    // through the map.
    static constexpr size_t kKinds = static_cast<size_t>(EntityType::Summons) + 1;
    std::array<Framework::EntityLogicType, kKinds> byKind;
    std::map<EntityType, Framework::EntityLogicType> others;

    // A negative value would turn into a huge size_t and so also lands in the map instead of
    // indexing before the array.
    static bool Listed(EntityType entityType) { return static_cast<size_t>(entityType) < kKinds; }
};

LogicTypeTable& LogicTypes() {
    // Built on the first call, so a class that registers itself during static initialisation finds
    // the table ready whatever the order of the source files.
    static LogicTypeTable types;
    return types;
}

// The logic as a battle entity. The cast answers the same for an object of the same class at the same address,
// and the hits of a frame ask for the same few entities: the last answer is kept.
BaseEntity* AsBaseEntity(Framework::EntityLogic* logic) {
    static const Framework::EntityLogic* lastLogic = nullptr;
    static const std::type_info* lastType = nullptr;
    static BaseEntity* lastEntity = nullptr;
    if (!logic) return nullptr;
    // Comes after the null test because typeid on a dereferenced null pointer throws.
    const std::type_info& type = typeid(*logic);
    // The address alone is not enough: a logic of another class may later occupy the same memory.
    // On the first call lastLogic is null and logic is not, so the null lastType is never
    // dereferenced.
    if (logic != lastLogic || type != *lastType) {
        lastLogic = logic;
        lastType = &type;
        lastEntity = dynamic_cast<BaseEntity*>(logic);
    }
    return lastEntity;
}

} // namespace

Framework::EntityLogicType GetEntityType(EntityType entityType) {
    LogicTypeTable& types = LogicTypes();
    if (LogicTypeTable::Listed(entityType)) return types.byKind[static_cast<size_t>(entityType)];
    auto it = types.others.find(entityType);
    // Uses find rather than operator[], so asking for an unregistered kind adds no entry.
    return it == types.others.end() ? Framework::EntityLogicType{} : it->second;
}

void RegisterEntityType(EntityType entityType, Framework::EntityLogicType logicType) {
    LogicTypeTable& types = LogicTypes();
    if (LogicTypeTable::Listed(entityType)) types.byKind[static_cast<size_t>(entityType)] = logicType;
    else types.others[entityType] = logicType;
}

// Empties both the array and the map; kinds must be registered again before they can be looked up.
void ClearEntityTypes() { LogicTypes() = {}; }

const char* EntityTypeName(EntityType entityType) {
    switch (entityType) {
    case EntityType::Unknown: return "Unknown";
    case EntityType::Role: return "Role";
    case EntityType::Enemy: return "Enemy";
    case EntityType::Boss: return "Boss";
    case EntityType::Effect: return "Effect";
    case EntityType::Sound: return "Sound";
    case EntityType::Weapon: return "Weapon";
    case EntityType::Bullet: return "Bullet";
    case EntityType::Skill: return "Skill";
    case EntityType::Pickable: return "Pickable";
    case EntityType::SceneItem: return "SceneItem";
    case EntityType::ShowRole: return "ShowRole";
    case EntityType::EnemyMuzhuang: return "EnemyMuzhuang";
    case EntityType::BossBullet: return "BossBullet";
    case EntityType::Summons: return "Summons";
    }
    // Reached by a value outside the enumeration. The switch has no default, which lets a compiler
    // warn about a new kind left without a name.
    return "Unknown";
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EntityGroupName(EntityType entityType) {
    switch (entityType) {
    case EntityType::ShowRole:
    case EntityType::EnemyMuzhuang: return "Role";
    case EntityType::BossBullet: return "Bullet";
    default: return EntityTypeName(entityType);
    }
}

// Does not follow the group: ShowRole shares "Role" with EnemyMuzhuang, yet gets 1 where the
// latter gets 90.
int ShowPriority(EntityType entityType) {
    switch (entityType) {
    case EntityType::Role:
    case EntityType::Enemy:
    case EntityType::Boss:
    case EntityType::EnemyMuzhuang: return 90;
    default: return 1;
    }
}

// ShowRole, EnemyMuzhuang and BossBullet are covered by the groups they share. Unknown, Sound,
// Weapon and Skill have no entry, though EntityGroupName still returns a name for them.
const std::vector<std::string>& BattleGroupNames() {
    static const std::vector<std::string> names{"Role",     "Enemy",     "Boss",   "Effect",
                                                "Bullet",   "Pickable",  "SceneItem", "Summons"};
    return names;
}

Framework::EntityGroup* GetEntityGroup(EntityType entityType) {
    Framework::EntityGroup* group = Game::Entity ? Game::Entity->GetEntityGroup(EntityGroupName(entityType)) : nullptr;
    if (!group) Engine::Log::ErrorF("不存在实体分组：{0}", EntityTypeName(entityType));
    return group;
}

Engine::Transform* GetEntityGroupTransform(EntityType entityType) {
    Framework::EntityGroup* group = GetEntityGroup(entityType);
    return group ? group->Root() : nullptr;
}

std::vector<Framework::Entity*> GetGroupEntities(EntityType entityType) {
    Framework::EntityGroup* group = GetEntityGroup(entityType);
    return group ? group->GetAllEntities() : std::vector<Framework::Entity*>{};
}

// Counts the group, not the kind: asking for BossBullet also counts plain bullets, as both live in
// "Bullet". Pass a match to tell them apart.
int GetGroupEntitiesCount(EntityType entityType, const std::function<bool(Framework::Entity*)>& match) {
    const std::vector<Framework::Entity*> entities = GetGroupEntities(entityType);
    if (!match) return static_cast<int>(entities.size());
    int count = 0;
    for (Framework::Entity* e : entities)
        if (match(e)) ++count;
    return count;
}

BaseEntity* GetBaseEntity(int entityId) {
    Framework::Entity* entity = Game::Entity ? Game::Entity->GetEntity(entityId) : nullptr;
    return entity ? AsBaseEntity(entity->Logic()) : nullptr;
}

bool HideEntity(int entityId) { return HideEntity(Game::Entity ? Game::Entity->GetEntity(entityId) : nullptr); }

bool HideEntity(Framework::Entity* entity) {
    if (!entity) return false;
    // The cast of a null logic is null too, so an entity without one is hidden by id. That branch
    // needs Game::Entity to be set.
    if (auto* battle = dynamic_cast<BaseEntity*>(entity->Logic())) battle->Release();
    else Game::Entity->HideEntity(entity->Id());
    return true;
}

} // namespace Kestrune::EntityUtility
