#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/ObjectRef.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kestrune {

// Called with the instance that was handed out.
using ObjectCacheCallback = std::function<void(Engine::GameObject* instance)>;

// Instances of one object template under a root, reused by switching them inactive and active again.
// An inactive instance is free, an active one in use; users deactivate an instance when they are done.
// Main thread only.
class ObjectCache {
public:
    // Loads the template at `path` through the framework's resource component; requests made before it
    // arrives are served, in order, when it does.
    ObjectCache(std::string path, int32_t priorit, Engine::Transform* root);
    // Uses an object-template description as the template at once.
    ObjectCache(nlohmann::json go, Engine::Transform* root);
    ~ObjectCache();
    ObjectCache(const ObjectCache&) = delete;
    ObjectCache& operator=(const ObjectCache&) = delete;

    // The first free instance, activated, or a new one under the root; none when no template is present or
    // the template cannot be instantiated.
    Engine::GameObject* Get();
    void ShowInstance(ObjectCacheCallback onlyInitFunc);
    // Keyed form: the active instance named after `guid` is refreshed, otherwise one is taken, named and
    // initialised.
    void ShowInstance(int32_t guid, ObjectCacheCallback refreshFunc, ObjectCacheCallback initFunc);
    // The first active cached instance of that name, in creation order.
    Engine::GameObject* GetByName(std::string_view name) const;
    // Forgets the loaded asset; the template and the instances stay.
    void Release();
    void HideAll();

    bool HasTemplate() const { return !m_Go.is_null(); }
    int CachedCount() const { return static_cast<int>(m_Cache.size()); }

private:
    void OnTemplateLoaded(const std::string& assetName, const std::string& bytes);

    nlohmann::json m_Go;                    // the template description; null until it is present
    std::vector<Engine::ObjectRef> m_Cache; // every instance made so far, in creation order
    std::deque<ObjectCacheCallback> m_QueueCall;
    Engine::ObjectRef m_Root;
    std::deque<int32_t> m_Guid;
    std::optional<std::string> m_Asset;  // the loaded asset's path
    std::shared_ptr<ObjectCache*> self_; // lets a pending load notice that the cache is gone
};

} // namespace Kestrune
