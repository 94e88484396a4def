/*
 * Keeps a list of instances made from one JSON template and hands out inactive ones before
 * creating more. Until the template arrives, ShowInstance queues requests; OnTemplateLoaded stores
 * the template and then works through the queue with Get. Entries are not removed from the list
 * while the cache lives, so a null reference is skipped but still counted. The heap cell in self_
 * points back to the cache and is how the load callback and the queue loop learn that it was
 * destroyed.
 */
#include "app/pools/ObjectCache.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {

namespace {

Engine::GameObject* RootObject(Engine::Transform* root) { return root ? root->gameObject() : nullptr; }

} // namespace

ObjectCache::ObjectCache(std::string path, int32_t priorit, Engine::Transform* root)
    : m_Root(RootObject(root)), self_(std::make_shared<ObjectCache*>(this)) {
    auto* resources = Framework::FrameworkEntry::Get<Framework::ResourceComponent>();
    if (!resources) {
        Engine::Log::ErrorF("no Asset path = {0}", path);
        return;
    }
    Framework::LoadAssetCallbacks callbacks;
    // Captures the shared cell rather than `this`, because the load may finish after the cache is
    // gone; the destructor nulls the cell and the callback then does nothing.
    callbacks.success = [self = self_](const std::string& assetName, const std::string& bytes, float, const void*) {
        if (*self) (*self)->OnTemplateLoaded(assetName, bytes);
    };
    callbacks.failure = [](const std::string& assetName, Engine::LoadStatus, const std::string&, const void*) {
        Engine::Log::ErrorF("no Asset path = {0}", assetName);
    };
    resources->LoadAsset(std::move(path), priorit, std::move(callbacks));
}

ObjectCache::ObjectCache(nlohmann::json go, Engine::Transform* root)
    : m_Go(std::move(go)), m_Root(RootObject(root)), self_(std::make_shared<ObjectCache*>(this)) {}

ObjectCache::~ObjectCache() { *self_ = nullptr; }

Engine::GameObject* ObjectCache::Get() {
    for (Engine::GameObject* instance : m_Cache) {
        if (instance && !instance->activeSelf()) {
            instance->SetActive(true);
            return instance;
        }
    }
    if (!HasTemplate()) return nullptr;
    Engine::GameObject* root = m_Root;
    std::string error;
    Engine::GameObject* instance =
        Engine::ObjectTemplate::Instantiate(m_Go, root ? &root->transform() : nullptr, &error);
    if (!instance) {
        Engine::Log::ErrorF("Object cache template cannot be instantiated: {}", error);
        return nullptr;
    }
    m_Cache.emplace_back(instance);
    return instance;
}

void ObjectCache::ShowInstance(ObjectCacheCallback onlyInitFunc) {
    if (!HasTemplate()) {
        m_QueueCall.push_back(std::move(onlyInitFunc));
        return;
    }
    Engine::GameObject* instance = Get();
    if (instance && onlyInitFunc) onlyInitFunc(instance);
}

// Only active instances are matched by name: if the instance named "7" was hidden, guid 7 takes
// the first free one, whatever its old name, renames it and runs initFunc.
void ObjectCache::ShowInstance(int32_t guid, ObjectCacheCallback refreshFunc, ObjectCacheCallback initFunc) {
    if (!HasTemplate()) {
        m_QueueCall.push_back(std::move(initFunc));
        m_Guid.push_back(guid);
        return;
    }
    std::string name = std::to_string(guid);
    if (Engine::GameObject* shown = GetByName(name)) {
        if (refreshFunc) refreshFunc(shown);
        return;
    }
    Engine::GameObject* instance = Get();
    if (!instance) return;
    instance->setName(std::move(name));
    if (initFunc) initFunc(instance);
}

Engine::GameObject* ObjectCache::GetByName(std::string_view name) const {
    for (Engine::GameObject* instance : m_Cache)
        if (instance && instance->activeSelf() && instance->name() == name) return instance;
    return nullptr;
}

void ObjectCache::Release() { m_Asset.reset(); }

void ObjectCache::HideAll() {
    for (Engine::GameObject* instance : m_Cache)
        if (instance) instance->SetActive(false);
}

void ObjectCache::OnTemplateLoaded(const std::string& assetName, const std::string& bytes) {
    m_Asset = assetName;
    // With exceptions off, malformed text gives a discarded value, which is not an object; m_Go
    // then stays null and the queued requests stay queued.
    nlohmann::json description = nlohmann::json::parse(bytes, nullptr, false);
    if (!description.is_object()) {
        Engine::Log::ErrorF("no Asset path = {0}", assetName);
        return;
    }
    m_Go = std::move(description);
    // The k-th request served gets the k-th queued id, whichever form queued it.
    std::weak_ptr<ObjectCache*> alive = self_;
    while (!m_QueueCall.empty()) {
        ObjectCacheCallback request = std::move(m_QueueCall.front());
        // Popped before the callback runs, since no member may be touched once a callback has
        // destroyed the cache.
        m_QueueCall.pop_front();
        Engine::GameObject* instance = Get();
        if (!instance) return;
        if (!m_Guid.empty()) {
            instance->setName(std::to_string(m_Guid.front()));
            m_Guid.pop_front();
        }
        if (request) request(instance);
        // Both tests are needed: the cell is freed with the cache unless the load callback still
        // holds a copy, in which case it survives with a null pointer inside.
        if (auto self = alive.lock(); !self || !*self) return; // a callback destroyed the cache
    }
}

} // namespace Kestrune
