#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/config/ScriptableConfigAsset.h"
#include "platform/engine/Log.h"

namespace Framework {
class ResourceComponent;
}

namespace Kestrune {

// The store of tuning records by exact record type and id, filled from the config assets that it loads
// through the resource manager. The records belong to their assets, which the store keeps for the whole
// run; nothing removes or reloads them. Main thread only.
class ScriptableAssetManager {
public:
    static constexpr std::string_view assetLoadRooPath = "Assets/Res/SAConfig/";
    static constexpr std::string_view assetExtention = ".asset";
    static constexpr int kLoadPriority = 100;

    explicit ScriptableAssetManager(Framework::ResourceComponent& resources);
    ~ScriptableAssetManager();
    ScriptableAssetManager(const ScriptableAssetManager&) = delete;
    ScriptableAssetManager& operator=(const ScriptableAssetManager&) = delete;

    // "Assets/Res/SAConfig/" + assetPath + ".asset".
    static std::string FullAssetPath(std::string_view assetPath);

    // Starts loading the asset and returns at once; its records are registered when it arrives.
    void LoadScriptableAsset(std::string_view assetPath);
    // The same, naming T (which has a kTypeName) in the failure message.
    template <typename T>
    void LoadScriptableAsset(std::string_view assetPath) {
        Load(FullAssetPath(assetPath), std::string(T::kTypeName));
    }

    // Registers a record under its exact type and id; a second record of a type and id is refused.
    void AddScriptableConfig(ScriptableConfig* config);

    // The record of exactly type T with that id, or null after an error line.
    template <typename T>
    const T* GetScriptableConfig(int id) const {
        if (const ScriptableConfig* found = Find(typeid(T), id)) return static_cast<const T*>(found);
        Engine::Log::ErrorF("找不到可序列化数据：type = {0}, id = {1}", T::kTypeName, id);
        return nullptr;
    }

    // The records of exactly type T by id (empty when there are none).
    template <typename T>
    std::map<int, const T*> GetAllScriptableConfig() const {
        std::map<int, const T*> all;
        if (auto it = typeScriptableConfigDic.find(typeid(T)); it != typeScriptableConfigDic.end())
            for (const auto& [id, config] : it->second) all.emplace(id, static_cast<const T*>(config));
        return all;
    }

private:
    void Load(std::string fullPath, std::string typeName);
    void OnLoaded(const std::string& fullPath, const std::string& bytes);
    const ScriptableConfig* Find(std::type_index type, int id) const;

    Framework::ResourceComponent& resources_;
    std::map<std::type_index, std::map<int, ScriptableConfig*>> typeScriptableConfigDic;
    std::vector<std::shared_ptr<IScriptableConfigeAsset>> loadedAssets_;
    // Load callbacks check it, so that a load finishing after the store is gone does nothing.
    std::shared_ptr<ScriptableAssetManager*> alive_;
};

template <typename T>
void ScriptableConfigAssetOf<T>::OnLoadByManager(ScriptableAssetManager& manager) {
    config.Init();
    manager.AddScriptableConfig(&config);
}

template <typename T>
void ScriptableConfigCollectionAsset<T>::OnLoadByManager(ScriptableAssetManager& manager) {
    for (T& config : configs) {
        config.Init();
        manager.AddScriptableConfig(&config);
    }
}

} // namespace Kestrune
