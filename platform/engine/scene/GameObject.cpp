/*
 * Builds the scene tree and keeps cached facts in step with it: each object's active state in the
 * hierarchy, its components' live flags and the structure version. SetActive works in two passes:
 * RefreshActive rewrites the flags of the subtree, then PropagateActive runs the callbacks, which
 * therefore see the new state throughout. Destroy deactivates and marks at once, then hands the
 * object or component to the World's queue.
 */
#include "platform/engine/scene/GameObject.h"

#include <cstddef>

#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    World::Current().activeScene().AddRoot(std::move(object));
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (!parent) return Create(std::move(name));
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->transform_.parent_ = parent;
    // Under an inactive parent the new object starts inactive although its activeSelf is true, so
    // activating the parent brings it up too.
    raw->SetActiveInHierarchy(parent->owner_.activeInHierarchy_);
    parent->AddChild(std::move(object));
    parent->gameObject()->StructureChanged();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    // OnDisable has to run before the marking, because PropagateActive passes over destroyed
    // components and children.
    if (object->activeInHierarchy()) object->PropagateActive(false);
    object->MarkDestroyed();
    object->StructureChanged();
    World::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // No longer active and enabled in its OnDisable, as when it is disabled: a collider looking for its body there
    // must not find this one.
    component->live_ = false;
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        component->OnDisable();
    }
    // Marked before the version grows and the listener is told, so that lookups made from then on
    // pass over this component.
    component->destroyed_ = true;
    component->owner_->ForgetRemembered();
    component->owner_->StructureChanged();
    if (componentsChanged) componentsChanged(*component->owner_);
    World::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->transform_.parent_) return;
    Scene* from = object->scene();
    Scene& to = World::Current().dontDestroyOnLoadScene();
    if (from == &to) return;
    to.AddRoot(from->TakeRoot(object));
}

GameObject* GameObject::Find(std::string_view name) {
    struct Search {
        static GameObject* In(GameObject* o, std::string_view n) {
            // Nothing below an inactive object can be active, so its whole subtree is left out.
            if (!o->activeInHierarchy()) return nullptr;
            if (o->name_ == n) return o;
            for (auto& c : o->transform_.children_)
                if (GameObject* f = In(c.get(), n)) return f;
            return nullptr;
        }
    };
    for (Scene* scene : World::Current().loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i)
            if (GameObject* f = Search::In(scene->GetRoot(i), name)) return f;
    return nullptr;
}

Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->transform_.parent_) root = root->transform_.parent_->gameObject();
    return root->scene_;
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent_;
    // Reads the parent's cached flag, so the refresh must go from the top down, each parent before
    // its children.
    bool now = activeSelf_ && !destroyed_ && (!parent || parent->owner_.activeInHierarchy_);
    if (now == activeInHierarchy_) return; // the subtree below is unchanged too
    SetActiveInHierarchy(now);
    for (auto& child : transform_.children_) child->RefreshActive();
}

void GameObject::SetActiveInHierarchy(bool active) {
    activeInHierarchy_ = active;
    for (auto& c : components_) c->RefreshLive(active);
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshActive();
    // Below an inactive parent only activeSelf_ changes and no callback runs; PropagateActive
    // checks activeSelf_ when the parent is activated later.
    if (was != activeInHierarchy_) PropagateActive(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    c->RefreshLive(activeInHierarchy_);
    // Owned and listed before Awake, so that gameObject() and GetComponent already work in there.
    components_.push_back(std::move(component));
    ForgetRemembered();
    StructureChanged();
    if (componentsChanged) componentsChanged(*this);
    World::Current().Register(c);
    // On an inactive object Awake waits for the first activation, where PropagateActive runs it.
    if (!activeInHierarchy()) return;
    c->awoken_ = true;
    c->Awake();
    // Awake may have disabled or destroyed the component, or already caused its OnEnable by
    // switching it off and on.
    if (c->enabled_ && !c->destroyed_ && !c->enabledCalled_) c->RunOnEnable();
}

void GameObject::PropagateActive(bool nowActive) {
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // The object's state is read again for each component, since an earlier callback may
            // have deactivated it.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) c->RunOnEnable();
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i) {
        GameObject* child = transform_.children_[i].get();
        if (child->activeSelf_ && !child->destroyed_) child->PropagateActive(nowActive);
    }
}

void GameObject::StructureChanged() {
    // A component added to a grandchild of a root raises three versions, its object's, the
    // parent's and the root's, so lookups remembered at each level are repeated.
    for (GameObject* o = this; o; o = o->transform_.parent() ? o->transform_.parent()->gameObject() : nullptr)
        ++o->structureVersion_;
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : components_) c->destroyed_ = true;
    ForgetRemembered();
    SetActiveInHierarchy(false);
    // With the whole subtree marked, a later Destroy of a child returns early instead of queueing
    // it a second time.
    for (auto& child : transform_.children_) child->MarkDestroyed();
}

} // namespace Engine
