#include "platform/framework/entity/EntityGroup.h"

#include <algorithm>

#include "platform/engine/Prefetch.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityInstanceFactory.h"
#include "platform/framework/entity/EntityLogic.h"

namespace Framework {

namespace {

// Stands in the list where an entity was hidden since the last compaction: its update does nothing and its hints
// point at itself, so the walk takes every slot alike, without a test.
class EmptySlot final : public EntityLogic {};
EmptySlot emptySlot;

} // namespace

EntityGroup::EntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity,
                         float instanceExpireTime, int instancePriority, Engine::Transform& parent,
                         EntityInstanceFactory& factory)
    : name_(std::move(name)), autoReleaseInterval_(instanceAutoReleaseInterval), capacity_(instanceCapacity),
      expireTime_(instanceExpireTime), priority_(instancePriority), factory_(factory),
      root_(Engine::GameObject::Create("Entity Group - " + name_, &parent)) {}

EntityGroup::~EntityGroup() {
    // The instances live below the root: when the world has already freed it, they went with it.
    if (!root_) return;
    ReleaseUnused(true);
    Engine::GameObject::Destroy(root_);
}

Engine::Transform* EntityGroup::Root() const { return &root_->transform(); }

Entity* EntityGroup::GetEntity(int entityId) const {
    for (const EntityLogic* logic : entities_)
        if (logic != &emptySlot && logic->entity()->Id() == entityId) return logic->entity();
    return nullptr;
}

Entity* EntityGroup::GetEntity(std::string_view assetName) const {
    for (const EntityLogic* logic : entities_)
        if (logic != &emptySlot && logic->entity()->AssetName() == assetName) return logic->entity();
    return nullptr;
}

std::vector<Entity*> EntityGroup::GetEntities(std::string_view assetName) const {
    std::vector<Entity*> out;
    for (const EntityLogic* logic : entities_)
        if (logic != &emptySlot && logic->entity()->AssetName() == assetName) out.push_back(logic->entity());
    return out;
}

std::vector<Entity*> EntityGroup::GetAllEntities() const {
    std::vector<Entity*> out;
    out.reserve(static_cast<size_t>(entityCount_));
    for (const EntityLogic* logic : entities_)
        if (logic != &emptySlot) out.push_back(logic->entity());
    return out;
}

int EntityGroup::UnusedInstanceCount() const {
    size_t count = 0;
    for (const auto& [asset, list] : unused_) count += list.size();
    return static_cast<int>(count);
}

bool EntityGroup::Holds(const Entity& entity) const {
    const EntityLogic* logic = entity.Logic();
    return logic && entity.slot_ < entities_.size() && entities_[entity.slot_] == logic;
}

void EntityGroup::AddEntity(Entity& entity) {
    entity.slot_ = entities_.size();
    entities_.push_back(entity.Logic());
    ++entityCount_;
}

void EntityGroup::RemoveEntity(Entity& entity) {
    entities_[entity.slot_] = &emptySlot;
    --entityCount_;
}

EntityGroup::Pool* EntityGroup::FindPool(std::string_view assetName) {
    for (const RecentPool& recent : recentPools_)
        if (recent.name == assetName.data() && *recent.asset == assetName) return recent.pool;
    auto it = unused_.find(assetName);
    if (it == unused_.end()) return nullptr;
    recentPools_[nextRecentPool_++ % recentPools_.size()] = {assetName.data(), &it->first, &it->second};
    return &it->second;
}

Entity* EntityGroup::Spawn(std::string_view assetName) {
    Pool* pool = FindPool(assetName);
    if (!pool || pool->empty()) return nullptr;
    Entity* entity = pool->back().entity;
    pool->pop_back();
    // Pooled instances are cold, and each is reached through the last: the next spawns of the asset take the
    // instance on top, then the ones below. Fetch the pose and the name of the top one's object (its logic was
    // fetched by the last spawn), the logic of the one below (its wrapper was fetched) and the wrapper of the third.
    const size_t left = pool->size();
    if (left > 0) {
        const Engine::GameObject* next = (*pool)[left - 1].entity->Handle();
        Engine::PrefetchBytes(next, kPrefetchPose);
        Engine::PrefetchBytes(&next->name(), sizeof(std::string));
    }
    if (left > 1) (*pool)[left - 2].entity->logic_->PrefetchSelf();
    if (left > 2) Engine::PrefetchBytes((*pool)[left - 3].entity, Entity::kShowHideBytes);
    return entity;
}

void EntityGroup::Unspawn(Entity& entity) {
    if (!entity.pool_) {
        auto it = unused_.find(entity.AssetName());
        if (it == unused_.end()) it = unused_.emplace(entity.AssetName(), Pool{}).first;
        entity.pool_ = &it->second;
    }
    entity.pool_->push_back({&entity, clock_});
}

void EntityGroup::Compact() {
    // The walk still passes over the holes that hides leave; closing them moves every entity behind the first
    // hole (and writes its slot), so it waits until they are an eighth of the list.
    const size_t holes = entities_.size() - static_cast<size_t>(entityCount_);
    if (holes == 0 || holes * 8 < entities_.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < entities_.size(); ++i) {
        EntityLogic* logic = entities_[i];
        if (logic == &emptySlot) continue;
        if (kept != i) {
            entities_[kept] = logic;
            logic->entity()->slot_ = kept;
        }
        ++kept;
    }
    entities_.resize(kept);
}

void EntityGroup::Update(float elapseSeconds, float realElapseSeconds) {
    Compact();
    const size_t count = entities_.size();
    // An entity hidden by an earlier update in this walk has left the empty slot in its place.
    auto update = [&](size_t i) { Entity::UpdateLogic(*entities_[i], elapseSeconds, realElapseSeconds); };
    // Thousands of entities live apart in memory: while one updates, fetch the logic of one further on, and the
    // memory that the update of a nearer one reads first (from its logic, fetched by then). Both lie within the
    // list until its last entities, which only fetch what is left.
    static_assert(kPrefetchData < kPrefetchLogic);
    const size_t ahead = count > kPrefetchLogic ? count - kPrefetchLogic : 0;
    size_t i = 0;
    for (; i < ahead; ++i) {
        entities_[i + kPrefetchData]->PrefetchUpdateData();
        entities_[i + kPrefetchLogic]->PrefetchForUpdate();
        update(i);
    }
    for (; i < count; ++i) {
        if (i + kPrefetchData < count) entities_[i + kPrefetchData]->PrefetchUpdateData();
        update(i);
    }

    clock_ += realElapseSeconds;
    sinceAutoRelease_ += realElapseSeconds;
    if (sinceAutoRelease_ < autoReleaseInterval_) return;
    sinceAutoRelease_ = 0.0;
    ReleaseUnused(false);
}

void EntityGroup::ReleaseUnused(bool all) {
    std::vector<Unused> keep;
    std::vector<Unused> release;
    for (auto& [asset, list] : unused_) {
        for (const Unused& u : list) (all || clock_ - u.releasedAt >= expireTime_ ? release : keep).push_back(u);
        list.clear();
    }
    // Beyond the capacity the instances unused the longest go first.
    std::stable_sort(keep.begin(), keep.end(),
                     [](const Unused& a, const Unused& b) { return a.releasedAt < b.releasedAt; });
    size_t capacity = static_cast<size_t>(std::max(capacity_, 0));
    size_t excess = keep.size() > capacity ? keep.size() - capacity : 0;
    release.insert(release.end(), keep.begin(), keep.begin() + static_cast<std::ptrdiff_t>(excess));
    for (auto it = keep.begin() + static_cast<std::ptrdiff_t>(excess); it != keep.end(); ++it)
        unused_[it->entity->AssetName()].push_back(*it);
    for (const Unused& u : release) factory_.Release(*u.entity->Handle());
}

} // namespace Framework
