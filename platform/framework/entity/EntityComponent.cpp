/*
 * Takes entities from request to pool and back. ShowEntity either shows a pooled instance within
 * the call or queues a request that CompleteLoads serves in the Update of a later frame, and both
 * ways end in InternalShow. InternalHide takes an entity off the lists and queues it, and Recycle
 * hands it to its group's pool in the next Update. Lookups by id use shown_, while updates and
 * lookups by asset use the groups' own lists, so the two must change together. An id in
 * loadingIds_ is what keeps a queued request alive. A group has to be added before a show can name
 * it.
 */
#include "platform/framework/entity/EntityComponent.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "platform/framework/event/EventComponent.h"

namespace Framework {

namespace {

std::string Quoted(int id) { return "'" + std::to_string(id) + "'"; }

} // namespace

EntityComponent::EntityComponent(EventComponent* events, std::unique_ptr<EntityInstanceFactory> factory)
    : events_(events), factory_(factory ? std::move(factory) : std::make_unique<EmptyEntityInstanceFactory>()) {
    // The revisions are static, shared by all managers, so an answer cached from one manager stops
    // matching once another is made.
    NoteRemoval();
}

// Members go in reverse order of declaration, so groups_ is destroyed before factory_. Keep it
// that way: a group's destructor still releases its pooled instances through the factory.
EntityComponent::~EntityComponent() { NoteRemoval(); }

// Made on demand, so a manager without groups leaves no object in the world. The groups' own roots
// are created below this one.
Engine::Transform& EntityComponent::InstanceRoot() {
    if (!root_) {
        root_ = Engine::GameObject::Create("Entity Instances");
        Engine::GameObject::DontDestroyOnLoad(root_);
    }
    return root_->transform();
}

bool EntityComponent::AddEntityGroup(std::string name, float instanceAutoReleaseInterval, int instanceCapacity,
                                     float instanceExpireTime, int instancePriority) {
    if (name.empty() || HasEntityGroup(name)) return false;
    groups_.push_back(std::make_unique<EntityGroup>(std::move(name), instanceAutoReleaseInterval, instanceCapacity,
                                                    instanceExpireTime, instancePriority, InstanceRoot(),
                                                    *factory_));
    return true;
}

// The cached pointer needs no check for staleness: groups leave groups_ only in Shutdown, which
// resets lastGroup_ before it clears them. A failed lookup leaves the cache as it was.
EntityGroup* EntityComponent::GetEntityGroup(std::string_view name) const {
    // Shows come in runs of one group.
    if (lastGroup_ && lastGroup_->Name() == name) return lastGroup_;
    for (const auto& g : groups_)
        if (g->Name() == name) return lastGroup_ = g.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const {
    std::vector<EntityGroup*> out;
    for (const auto& g : groups_) out.push_back(g.get());
    return out;
}

Entity* EntityComponent::GetEntity(int entityId) const {
    return shown_.Find(entityId);
}

// With several matches the earliest created group wins, and within it the entity shown first.
Entity* EntityComponent::GetEntity(std::string_view assetName) const {
    for (const auto& g : groups_)
        if (Entity* e = g->GetEntity(assetName)) return e;
    return nullptr;
}

std::vector<Entity*> EntityComponent::GetEntities(std::string_view assetName) const {
    std::vector<Entity*> out;
    for (const auto& g : groups_)
        for (Entity* e : g->GetEntities(assetName)) out.push_back(e);
    return out;
}

std::vector<Entity*> EntityComponent::GetAllLoadedEntities() const {
    std::vector<Entity*> out;
    out.reserve(shown_.size());
    for (const auto& g : groups_)
        for (Entity* e : g->GetAllEntities()) out.push_back(e);
    return out;
}

std::vector<int> EntityComponent::GetAllLoadingEntityIds() const {
    std::vector<int> out;
    for (const Loading& l : loading_) out.push_back(l.entityId);
    return out;
}

bool EntityComponent::IsValidEntity(const Entity* entity) const {
    // A shown entity holds its slot in its group's list: no lookup by id. The group found last is one of ours.
    if (!entity || !entity->Group()) return false;
    const EntityGroup* group = entity->Group();
    // Holds alone would also accept an entity shown by another manager, so the group must be found
    // among ours too. An entity already hidden fails at Holds, because its slot now carries the
    // group's empty slot instead of its logic.
    return group->Holds(*entity) &&
           (group == lastGroup_ ||
            std::any_of(groups_.begin(), groups_.end(), [group](const auto& g) { return g.get() == group; }));
}

// The role ends in a space because the quoted id follows directly: "child entity " with id 7 gives
// "Can not find child entity '7'." Only shown entities count, so an id that is still loading is
// refused as well.
Entity& EntityComponent::Require(int entityId, const char* role) const {
    Entity* e = GetEntity(entityId);
    if (!e) throw GameFrameworkException(std::string("Can not find ") + role + Quoted(entityId) + ".");
    return *e;
}

// Every check comes before the first change, so a refused call leaves no trace in the lists.
void EntityComponent::ShowEntity(int entityId, const EntityLogicType& logicType, std::string_view assetName,
                                 std::string_view groupName, int priority, UserData userData) {
    if (!logicType) throw GameFrameworkException("Entity type is invalid.");
    if (assetName.empty()) throw GameFrameworkException("Entity asset name is invalid.");
    if (groupName.empty()) throw GameFrameworkException("Entity group name is invalid.");
    if (HasEntity(entityId)) throw GameFrameworkException("Entity id " + Quoted(entityId) + " is already exist.");
    if (IsLoadingEntity(entityId))
        throw GameFrameworkException("Entity " + Quoted(entityId) + " is already being loaded.");
    EntityGroup* group = GetEntityGroup(groupName);
    if (!group) throw GameFrameworkException("Entity group '" + std::string(groupName) + "' is not exist.");

    // On a pool hit OnInit and OnShow run before this call returns. Otherwise the caller finds the
    // id under IsLoadingEntity, not HasEntity, until the load completes.
    if (Entity* pooled = group->Spawn(assetName)) {
        InternalShow(*pooled, entityId, logicType, assetName, *group, -1.0, userData);
        return;
    }
    // The set and the list are filled together: the set answers whether an id is loading, the list
    // keeps the order and the data of the requests.
    loadingIds_.insert(entityId);
    loading_.push_back({entityId, logicType, std::string(assetName), group, priority, userData,
                        Engine::Time::frameCount(), Engine::Time::realtimeSinceStartup()});
}

void EntityComponent::InternalShow(Entity& entity, int entityId, const EntityLogicType& logicType,
                                   std::string_view assetName, EntityGroup& group, double startTime,
                                   UserData userData) {
    try {
        // OnInit goes first because AddEntity records the entity's logic, which the group's update
        // walk then calls. OnShow goes last, so the logic can already find its own entity by id.
        entity.OnInit(entityId, logicType, userData);
        group.AddEntity(entity);
        shown_.Insert(entityId, &entity);
        // Only the shown revision moves: a new entity can change a lookup that found nothing, but
        // not one that found an entity.
        ++shownRevision_;
        entity.OnShow(userData);
    } catch (const std::exception& ex) {
        // Nothing of a failed show stays: the instance is dropped.
        if (GetEntity(entityId) == &entity) {
            // Reached when the failure came after the entity was listed, as from OnShow. When
            // OnInit throws, the id does not lead to this entity and there is nothing to take
            // back.
            shown_.Erase(entityId);
            NoteRemoval();
            group.RemoveEntity(entity);
        }
        factory_->Release(*entity.Handle());
        Fail(entityId, assetName, group.Name(), ex.what(), userData);
        return;
    }
    if (events_) {
        // A show from the pool takes no time.
        float duration =
            startTime < 0.0 ? 0.0f : static_cast<float>(Engine::Time::realtimeSinceStartup() - startTime);
        events_->Fire(this, ShowEntitySuccessEventArgs::Create(entityId, logicType, duration, userData));
    }
}

// The warning is logged even without an event component. The event gets its own strings, since the
// views belong to the caller.
void EntityComponent::Fail(int entityId, std::string_view assetName, std::string_view groupName,
                           const std::string& error, UserData userData) {
    Engine::Log::WarningF("Show entity {} failure, asset name '{}', error message '{}'.", entityId, assetName, error);
    if (events_)
        events_->Fire(this, ShowEntityFailureEventArgs::Create(entityId, std::string(assetName), std::string(groupName),
                                                               error, userData));
}

void EntityComponent::HideEntity(int entityId, UserData userData) {
    // A cancelled load calls no hook and fires no event. If its request has already moved to
    // batch_, the list has nothing to erase, and the missing id makes CompleteLoads skip it.
    if (loadingIds_.erase(entityId) > 0) {
        std::erase_if(loading_, [&](const Loading& l) { return l.entityId == entityId; });
        return;
    }
    InternalHide(Require(entityId, "entity "), false, userData);
}

// A shown entity is hidden without a lookup by id. Any other goes by its id, which may cancel a
// load or raise.
void EntityComponent::HideEntity(Entity& entity, UserData userData) {
    if (IsValidEntity(&entity)) InternalHide(entity, false, userData);
    else HideEntity(entity.Id(), userData);
}

void EntityComponent::HideAllLoadedEntities(UserData userData) {
    // Walks a copy, since hiding changes the groups' lists. Hiding a parent also hides its
    // children, so with parent and child both in the copy, the child is no longer valid at its
    // turn and is skipped.
    for (Entity* e : GetAllLoadedEntities())
        if (IsValidEntity(e)) InternalHide(*e, false, userData);
}

void EntityComponent::HideAllLoadingEntities() {
    loading_.clear();
    loadingIds_.clear();
}

// Expects a shown entity. The loop over the children ends because each hidden child is detached
// from this entity on the way, which must shorten children_.
void EntityComponent::InternalHide(Entity& entity, bool isShutdown, UserData userData) {
    while (!entity.children_.empty()) InternalHide(*entity.children_.back(), isShutdown, userData);
    if (entity.parent_) InternalDetach(entity, userData);
    // Out of the lists first, so a hide from inside OnHide finds nothing to hide twice.
    shown_.Erase(entity.Id());
    NoteRemoval();
    entity.Group()->RemoveEntity(entity);
    entity.OnHide(isShutdown, userData);
    // Pooling waits for Recycle, so a show later in the same frame can't take this instance while
    // its hide is still under way.
    recycleQueue_.push_back(&entity);
}

Entity* EntityComponent::GetParentEntity(int childEntityId) const {
    return Require(childEntityId, "child entity ").Parent();
}

std::vector<Entity*> EntityComponent::GetChildEntities(int parentEntityId) const {
    return Require(parentEntityId, "parent entity ").Children();
}

void EntityComponent::AttachEntity(int childEntityId, int parentEntityId, Engine::Transform* parentTransform,
                                   UserData userData) {
    if (childEntityId == parentEntityId)
        throw GameFrameworkException("Can not attach entity when child entity id equals to parent entity id " +
                                     Quoted(parentEntityId) + ".");
    Entity& child = Require(childEntityId, "child entity ");
    Entity& parent = Require(parentEntityId, "parent entity ");
    // Walks from the new parent up to its top. With A above B above C, attaching A under C visits
    // C, B, then A and refuses, as the loop would never end in InternalHide or here. The walk
    // precedes the detach, so a refusal leaves the old parent in place.
    for (Entity* up = &parent; up; up = up->Parent())
        if (up == &child)
            throw GameFrameworkException("Can not attach entity " + Quoted(childEntityId) +
                                         " below its own child entity " + Quoted(parentEntityId) + ".");
    if (child.Parent()) InternalDetach(child, userData);
    Engine::Transform* target = parentTransform ? parentTransform : parent.transform();
    child.OnAttachTo(parent, target, userData);
    parent.OnAttached(child, target, userData);
}

void EntityComponent::AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                                   UserData userData) {
    Entity& parent = Require(parentEntityId, "parent entity ");
    Engine::Transform* target = parent.transform()->Find(parentTransformPath);
    if (!target) {
        Engine::Log::WarningF("Can not find transform path '{}' from parent entity '{}'.", parentTransformPath,
                              parent.AssetName());
        target = parent.transform();
    }
    AttachEntity(childEntityId, parentEntityId, target, userData);
}

void EntityComponent::DetachEntity(int childEntityId, UserData userData) {
    Entity& child = Require(childEntityId, "child entity ");
    if (child.Parent()) InternalDetach(child, userData);
}

void EntityComponent::DetachChildEntities(int parentEntityId, UserData userData) {
    Entity& parent = Require(parentEntityId, "parent entity ");
    while (!parent.children_.empty()) InternalDetach(*parent.children_.back(), userData);
}

// The child must have a parent; the callers test for it. The parent is taken before OnDetachFrom,
// since it is still needed after the child has let go.
void EntityComponent::InternalDetach(Entity& child, UserData userData) {
    Entity& parent = *child.parent_;
    child.OnDetachFrom(parent, userData);
    parent.OnDetached(child, userData);
}

void EntityComponent::Recycle() {
    // The swap empties the queue before any hook runs: an entity hidden from inside OnRecycle
    // lands in the queue for the next round, and the list walked here keeps its size.
    recycling_.swap(recycleQueue_);
    // The instances hidden a frame ago lie apart in memory: fetch the wrapper of one further on, and the front of
    // the logic of a nearer one (its address is in its wrapper, fetched by then).
    constexpr size_t kWrapperAhead = 4, kLogicAhead = 2;
    const size_t count = recycling_.size();
    for (size_t i = 0; i < count; ++i) {
        // Entry 4, for example, has its wrapper fetched at i = 0, its logic at i = 2, and is
        // recycled at i = 4.
        if (i + kWrapperAhead < count) Engine::PrefetchBytes(recycling_[i + kWrapperAhead], Entity::kShowHideBytes);
        if (i + kLogicAhead < count) recycling_[i + kLogicAhead]->logic_->PrefetchSelf();
        Entity* e = recycling_[i];
        e->OnRecycle();
        e->Group()->Unspawn(*e);
    }
    recycling_.clear();
}

void EntityComponent::CompleteLoads() {
    int64_t frame = Engine::Time::frameCount();
    // Requests are appended as frames pass, so those of earlier frames form the front of the list.
    // In frame 8, requests from frames 7, 7 and 8 give a batch of the first two.
    auto due = std::find_if(loading_.begin(), loading_.end(), [&](const Loading& l) { return l.frame >= frame; });
    if (due == loading_.begin()) return;
    // The batch's storage is kept from frame to frame: the shows of every frame pass through it.
    batch_.assign(std::make_move_iterator(loading_.begin()), std::make_move_iterator(due));
    // The batch leaves loading_ before any show runs, so a logic that requests further entities
    // appends to loading_ without disturbing the walk over batch_.
    loading_.erase(loading_.begin(), due);
    // Strictly greater, as a sort requires, and with the stable sort equal priorities keep their
    // order: requests A (0), B (5), C (0) load as B, A, C.
    auto higherFirst = [](const Loading& a, const Loading& b) { return a.priority > b.priority; };
    // Mostly the requests of a frame share one priority: nothing to sort.
    if (!std::is_sorted(batch_.begin(), batch_.end(), higherFirst))
        std::stable_sort(batch_.begin(), batch_.end(), higherFirst);
    for (const Loading& request : batch_)
        if (loadingIds_.erase(request.entityId) > 0) Load(request); // hidden meanwhile: dropped
    batch_.clear();
}

void EntityComponent::Load(const Loading& request) {
    EntityGroup& group = *request.group;
    // The pool is asked again, because an instance may have been recycled since the request. The
    // duration reported is still counted from the request.
    Entity* entity = group.Spawn(request.assetName);
    if (!entity) {
        std::string error;
        Engine::GameObject* object = factory_->Instantiate(request.assetName, error);
        if (!object) {
            Fail(request.entityId, request.assetName, group.Name(),
                 error.empty() ? "Can not instantiate entity asset '" + request.assetName + "'." : error,
                 request.userData);
            return;
        }
        object->transform().SetParent(group.Root(), false);
        entity = object->AddComponent<Entity>();
        // Bound once, when the instance is made: from then on it returns to this group's pool
        // under this asset name.
        entity->Bind(request.assetName, group);
    }
    InternalShow(*entity, request.entityId, request.logicType, request.assetName, group, request.startTime,
                 request.userData);
}

void EntityComponent::Update(float elapseSeconds, float realElapseSeconds) {
    // Recycling comes before the loads, so an instance hidden since the last update can serve a
    // waiting request instead of a new one being made.
    Recycle();
    CompleteLoads();
    // By index, because an update may add a group and make groups_ reallocate; such a group is
    // still updated in this pass.
    for (size_t i = 0; i < groups_.size(); ++i) groups_[i]->Update(elapseSeconds, realElapseSeconds);
}

void EntityComponent::Shutdown() {
    // First, because the requests hold plain pointers to the groups destroyed below.
    HideAllLoadingEntities();
    // Without the root the world has freed every instance already: only the lists remain to drop.
    if (root_) {
        for (Entity* e : GetAllLoadedEntities())
            if (IsValidEntity(e)) InternalHide(*e, true, nullptr);
        // Moves the hidden instances into their pools at once, since no further update will. The
        // group destructors then release whatever the pools hold, and the shared root goes last.
        Recycle();
        lastGroup_ = nullptr;
        groups_.clear();
        Engine::GameObject::Destroy(root_);
    }
    // Needed when the root was already gone: shown_ and the queue then still point at freed
    // instances, so they are dropped without calling a hook.
    shown_.clear();
    NoteRemoval();
    recycleQueue_.clear();
    lastGroup_ = nullptr;
    groups_.clear();
}

} // namespace Framework
