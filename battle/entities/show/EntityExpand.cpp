#include "battle/entities/show/EntityExpand.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/TransformSearch.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/effects/EffectData.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune::EntityExpand {

namespace {

int s_SerialId = 0;
// Records of shows whose instances are still being made, in the order of their entity ids: ids grow with each
// show, so records join at the end and mostly leave from the front. The records before the head have left: a
// record leaving from the front moves the head instead of the records behind it.
using Loading = std::vector<std::pair<int, BaseEntityData*>>;
Loading s_loading;
size_t s_loadingHead = 0;

Loading::iterator LoadingBegin() { return s_loading.begin() + static_cast<std::ptrdiff_t>(s_loadingHead); }

Loading::iterator LoadingAt(int entityId) {
    return std::lower_bound(LoadingBegin(), s_loading.end(), entityId,
                            [](const Loading::value_type& entry, int id) { return entry.first < id; });
}

// The records that left stay until they are most of the list.
void LeaveLoading(Loading::iterator at) {
    if (at != LoadingBegin()) {
        s_loading.erase(at);
        return;
    }
    ++s_loadingHead;
    if (s_loadingHead * 2 < s_loading.size()) return;
    s_loading.erase(s_loading.begin(), LoadingBegin());
    s_loadingHead = 0;
}

// The asset paths by entity kind and asset name: the same few are shown again and again, so each path is
// formatted once.
struct PathLess {
    using is_transparent = void;
    using View = std::pair<EntityType, std::string_view>;
    bool operator()(View a, View b) const { return a < b; }
};
using Paths = std::map<std::pair<EntityType, std::string>, std::string, PathLess>;

const Paths::value_type& FormattedPath(EntityType type, std::string_view assetName) {
    static Paths paths;
    auto it = paths.find(PathLess::View{type, assetName});
    if (it == paths.end())
        it = paths.emplace(std::pair(type, std::string(assetName)), AssetUtility::EntityPath(assetName, type)).first;
    return *it;
}

// The path of a row's asset. The rows shown last are kept with their paths in front of the search: a row is
// only a hint, the kind and the name decide.
const std::string& EntityPath(EntityType type, const DataTable_Entity& row) {
    struct Recent {
        EntityType type = EntityType::Unknown;
        const DataTable_Entity* row = nullptr;
        std::string_view name; // the path's key in the map, which outlives the entry
        const std::string* path = nullptr;
    };
    static std::array<Recent, 8> recent;
    static size_t next = 0;
    const std::string& name = row.AssetName();
    for (const Recent& r : recent)
        if (r.row == &row && r.type == type && r.name == name) return *r.path;
    const Paths::value_type& entry = FormattedPath(type, name);
    recent[next++ % recent.size()] = {type, &row, entry.first.second, &entry.second};
    return entry.second;
}

EffectData* NewEffectRecord(int effectId, EffectData* given, int ownerId) {
    EffectData* data = given ? given : Framework::ReferencePool::Acquire<EffectData>();
    data->InitData(GenerateSerialId(), EntityType::Effect, effectId, ownerId);
    return data;
}

bool OwnerIsBorn(const BaseEntity& owner) { return SharesBit(owner.StateBits(), StateType::Born); }

// Shows the record; its entity id, or 0 when it could not be shown (the record went back to the pool).
int Show(EffectData* data) {
    const int id = data->m_EntityId;
    return ShowEntity(data) ? id : 0;
}

} // namespace

int GenerateSerialId() { return ++s_SerialId; }
void ResetSerialId() { s_SerialId = 0; }

bool ShowEntity(BaseEntityData* data) {
    if (!data) {
        Engine::Log::Error("EntityData is null");
        return false;
    }
    // A record that no entity takes goes back to the pool: the caller handed it over.
    auto dropped = [data] {
        if (!data->m_IsReleased) Framework::ReferencePool::Release(data);
        return false;
    };
    const DataTable_Entity* row = data->EntityTable();
    if (!row) {
        Engine::Log::ErrorF("EntityTable is null: EntityType = {0}, EntityTypeId = {1}, EntityAssetId = {2}",
                            EntityUtility::EntityTypeName(data->m_EntityType), data->m_EntityTypeId,
                            data->m_EntityAssetId);
        return dropped();
    }
    Framework::EntityLogicType logic = EntityUtility::GetEntityType(data->m_EntityType);
    if (!logic || !Game::Entity) {
        Engine::Log::ErrorF("No entity logic for {0}", EntityUtility::EntityTypeName(data->m_EntityType));
        return dropped();
    }
    const int id = data->m_EntityId;
    Game::Entity->ShowEntity(id, logic, EntityPath(data->m_EntityType, *row),
                             EntityUtility::EntityGroupName(data->m_EntityType),
                             EntityUtility::ShowPriority(data->m_EntityType), data);
    // Mostly shown from the pool at once: asked first, before the loads.
    if (Game::Entity->HasEntity(id)) return true;
    if (Game::Entity->IsLoadingEntity(id)) {
        const auto at = LoadingAt(id);
        if (at != s_loading.end() && at->first == id) at->second = data;
        else s_loading.insert(at, {id, data});
        return true;
    }
    // Released during its own show: the entity already handed the record back.
    return dropped();
}

void CancelLoadingEntities() {
    Loading loading;
    loading.swap(s_loading);
    loading.erase(loading.begin(), loading.begin() + static_cast<std::ptrdiff_t>(std::exchange(s_loadingHead, 0)));
    for (auto& [id, data] : loading) {
        // Shown entities took their records off this list; the others are loading or failed to load.
        if (Game::Entity && Game::Entity->IsLoadingEntity(id)) Game::Entity->HideEntity(id);
        Framework::ReferencePool::Release(data);
    }
}

void ForgetLoading(int entityId) {
    // A show from the pool comes after every load still waiting: its id is the newest.
    if (LoadingBegin() == s_loading.end() || entityId > s_loading.back().first || entityId < LoadingBegin()->first)
        return;
    const auto at = LoadingAt(entityId);
    if (at != s_loading.end() && at->first == entityId) LeaveLoading(at);
}

BaseEntity* GetGameEntity(int entityId) { return EntityUtility::GetBaseEntity(entityId); }

void HideEntity(BaseEntity* logic) {
    if (logic && Game::Entity && Game::Entity->HasEntity(logic->Id())) Game::Entity->HideEntity(logic->Id());
}

int ShowOwnerEffectEntity(int effectId, EffectData* effectData, BaseEntity* owner, std::string_view bodyNodeName) {
    if (!owner) return 0;
    EffectData* data = NewEffectRecord(effectId, effectData, owner->Id());
    data->BodyNodeName = std::string(bodyNodeName);
    data->OwnerEntity = owner;
    if (OwnerIsBorn(*owner) && owner->EntityData()) {
        data->m_Position = owner->EntityData()->m_Position;
        data->m_Rotation = owner->EntityData()->m_Rotation;
    } else {
        Engine::Transform* node = bodyNodeName.empty() ? nullptr : GetTransformInChild(owner->transform(), bodyNodeName);
        data->m_Position = (node ? node : owner->transform())->position();
        data->m_Rotation = owner->transform()->rotation();
    }
    return Show(data);
}

int ShowOwnerEffectEntity(int effectId, EffectData* effectData, BaseEntity* owner, std::string_view bodyNodeName,
                          Engine::Quaternion rotation) {
    if (!owner) return 0;
    EffectData* data = NewEffectRecord(effectId, effectData, owner->Id());
    data->BodyNodeName = std::string(bodyNodeName);
    data->OwnerEntity = owner;
    if (OwnerIsBorn(*owner) && owner->EntityData()) {
        data->m_Position = owner->EntityData()->m_Position;
    } else {
        Engine::Transform* node = bodyNodeName.empty() ? nullptr : GetTransformInChild(owner->transform(), bodyNodeName);
        data->m_Position = (node ? node : owner->transform())->position();
    }
    data->m_Rotation = rotation;
    return Show(data);
}

namespace {

// The node names an effect row puts its effects on; one empty name for the owner itself.
std::vector<std::string> EffectNodes(const DataTable_Effect& row) {
    const auto& names = row.NodeNames();
    if (row.NodeType() < 0 || names.empty()) return {std::string()};
    if (row.NodeType() == 0) return names;
    std::vector<std::string> picked;
    const int count = std::min<int>(row.NodeType(), static_cast<int>(names.size()));
    for (int index : RandomUtil::RandomIndexNoSame(names, count)) picked.push_back(names[static_cast<size_t>(index)]);
    return picked;
}

} // namespace

std::vector<int> ShowOwnerEffectEntity(int effectId, BaseEntity* owner) {
    std::vector<int> ids;
    if (!owner) return ids;
    const auto* row = BattleRow<DataTable_Effect>(effectId);
    if (!row) return ids;
    for (const std::string& node : EffectNodes(*row))
        if (int id = ShowOwnerEffectEntity(effectId, nullptr, owner, node)) ids.push_back(id);
    return ids;
}

std::vector<int> ShowOwnerEffectEntity(int effectId, BaseEntity* owner, Engine::Quaternion rotation,
                                       const std::function<void(EffectData&)>& onSetCustomData) {
    std::vector<int> ids;
    if (!owner) return ids;
    const auto* row = BattleRow<DataTable_Effect>(effectId);
    if (!row) return ids;
    for (const std::string& node : EffectNodes(*row)) {
        EffectData* data = Framework::ReferencePool::Acquire<EffectData>();
        if (onSetCustomData) onSetCustomData(*data);
        if (int id = ShowOwnerEffectEntity(effectId, data, owner, node, rotation)) ids.push_back(id);
    }
    return ids;
}

int ShowOwnerEffectEntity(int effectId, EffectData* effectData, BaseEntity* owner, Engine::Vector3 position,
                          Engine::Quaternion rotation, float scaleRadio) {
    if (effectId == 0 || !owner) return 0;
    EffectData* data = NewEffectRecord(effectId, effectData, owner->Id());
    data->m_Position = position;
    data->m_Rotation = rotation;
    data->m_Scale = Engine::Vector3::one() * scaleRadio;
    data->OwnerEntity = owner;
    return Show(data);
}

std::vector<int> ShowEffectEntity(int effectId, int ownerEntityId) {
    return ShowOwnerEffectEntity(effectId, EntityUtility::GetEntityLogic<BaseEntity>(ownerEntityId));
}

int ShowEffectEntity(int effectId, EffectData* effectData, int ownerEntityId, std::string_view bodyNodeName) {
    return ShowOwnerEffectEntity(effectId, effectData, EntityUtility::GetEntityLogic<BaseEntity>(ownerEntityId),
                                 bodyNodeName);
}

int ShowEffectEntity(int effectId, EffectData* effectData, int ownerEntityId, Engine::Vector3 position,
                     Engine::Quaternion rotation, float scaleRadio) {
    return ShowOwnerEffectEntity(effectId, effectData, EntityUtility::GetEntityLogic<BaseEntity>(ownerEntityId),
                                 position, rotation, scaleRadio);
}

std::vector<int> ShowHeroEffectEntity(int effectId) { return ShowOwnerEffectEntity(effectId, BattleHero::Get()); }

int ShowHeroEffectEntity(int effectId, EffectData* effectData, std::string_view bodyNodeName) {
    return ShowOwnerEffectEntity(effectId, effectData, BattleHero::Get(), bodyNodeName);
}

int ShowHeroEffectEntity(int effectId, EffectData* effectData, Engine::Vector3 position, Engine::Quaternion rotation) {
    return ShowOwnerEffectEntity(effectId, effectData, BattleHero::Get(), position, rotation, 1.0f);
}

int ShowEffectEntity(int effectId, EffectData* effectData, Engine::Transform* parent) {
    if (effectId == 0 || !parent) return 0;
    EffectData* data = effectData ? effectData : Framework::ReferencePool::Acquire<EffectData>();
    const int id = GenerateSerialId();
    data->InitData(id, EntityType::Effect, effectId, id);
    data->m_Position = parent->position();
    data->m_Rotation = parent->rotation();
    data->OwnerParent = parent;
    return Show(data);
}

int ShowEffectEntity(int effectId, EffectData* effectData, Engine::Vector3 position, Engine::Quaternion rotation) {
    if (effectId == 0) return 0;
    EffectData* data = effectData ? effectData : Framework::ReferencePool::Acquire<EffectData>();
    const int id = GenerateSerialId();
    data->InitData(id, EntityType::Effect, effectId, id);
    data->m_Position = position;
    data->m_Rotation = rotation;
    return Show(data);
}

int ShowEffectEntity(EffectData* effectData) {
    if (!effectData) return 0;
    return Show(effectData);
}

} // namespace Kestrune::EntityExpand
