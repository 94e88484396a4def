#include "platform/engine/scene/World.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/engine/scene/GameObject.h"

namespace Engine {

// Frees the current world at exit, which then reads as gone.
struct World::Owner {
    // Made at first use, so that exit frees the world at the same point among the other statics.
    static void Make() { static Owner owner; }
    ~Owner() {
        delete current_;
        current_ = nullptr;
    }
};

namespace {

void CollectComponents(GameObject* object, std::vector<Component*>& out) {
    for (const auto& c : object->components()) out.push_back(c.get());
    for (int i = 0; i < object->transform().childCount(); ++i)
        CollectComponents(object->transform().GetChild(i)->gameObject(), out);
}

} // namespace

World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

World* World::current_ = nullptr;

World& World::Create() {
    Owner::Make();
    current_ = new World();
    return *current_;
}

void World::Reset() {
    Owner::Make();
    if (!current_) return;
    World& w = *current_;
    for (Scene* scene : w.loadedScenes())
        for (int i = scene->rootCount() - 1; i >= 0; --i) GameObject::Destroy(scene->GetRoot(i));
    w.FlushDestroyed();
    // Gone before it is freed, as a reset pointer reads.
    delete std::exchange(current_, nullptr);
}

Scene& World::activeScene() {
    if (!active_) CreateScene("Main");
    return *active_;
}

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    if (!active_) active_ = scenes_.back().get();
    return *scenes_.back();
}

void World::SetActiveScene(Scene& scene) { active_ = &scene; }

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    for (int i = scene.rootCount() - 1; i >= 0; --i) GameObject::Destroy(scene.GetRoot(i));
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    // The roots are freed with the scene at the end of the frame.
    unloaded_.push_back(std::move(*it));
    scenes_.erase(it);
    if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistent_.get());
    return out;
}

void World::Activated(Component* c) {
    if (!c->started_) {
        start_.Join(c);
        return;
    }
    update_.Join(c);
    lateUpdate_.Join(c);
    fixedUpdate_.Join(c);
}

void World::Update() {
    // Starts first, including components added by another Start.
    start_.Walk([](Component* c) { return !c->started_ && c->isActiveAndEnabled(); },
                [this](Component* c) {
                    c->started_ = true;
                    update_.Join(c);
                    lateUpdate_.Join(c);
                    fixedUpdate_.Join(c);
                    c->Start();
                });
    update_.Walk([](Component* c) { return c->isActiveAndEnabled(); }, [](Component* c) { c->Update(); });
}

void World::LateUpdateAndCleanup() {
    lateUpdate_.Walk([](Component* c) { return c->isActiveAndEnabled(); }, [](Component* c) { c->LateUpdate(); });
    FlushDestroyed();
}

void World::FixedUpdate() {
    fixedUpdate_.Walk([](Component* c) { return c->isActiveAndEnabled(); }, [](Component* c) { c->FixedUpdate(); });
}

void World::FlushDestroyed() {
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        objects.swap(pendingObjects_);
        components.swap(pendingComponents_);

        std::vector<Component*> dying = components;
        for (GameObject* o : objects) CollectComponents(o, dying);
        for (Component* c : dying)
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
        // Drop the callback entries while the components still exist.
        for (CallbackList* list : {&start_, &update_, &lateUpdate_, &fixedUpdate_}) list->Purge();

        for (Component* c : components) {
            GameObject* owner = c->owner_;
            if (owner->destroyed_) continue; // freed with its object
            std::erase_if(owner->components_, [&](auto& p) { return p.get() == c; });
        }
        // Free the batch's objects with one pass over each list that holds them.
        using Holder = std::vector<std::unique_ptr<GameObject>>;
        struct Freeing {
            Holder* holder;
            Transform* parent; // whose children the holder is, or nullptr for a scene's roots
        };
        std::vector<Freeing> holders; // in the order first met
        std::unordered_set<Holder*> seen; // membership only, never walked
        for (GameObject* o : objects) {
            Transform* parent = o->transform_.parent_;
            if (parent && parent->gameObject()->destroyed_) continue; // freed with its parent
            Holder* holder = parent ? &parent->children_ : (o->scene_ ? &o->scene_->roots_ : nullptr);
            if (!holder) continue;
            o->freeing_ = true;
            if (seen.insert(holder).second) holders.push_back({holder, parent});
        }
        for (const Freeing& f : holders) {
            std::erase_if(*f.holder, [](const auto& p) { return p->freeing_; });
            if (f.parent) f.parent->LinkChildren();
        }
    }
    unloaded_.clear();
}

} // namespace Engine
