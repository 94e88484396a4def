/*
 * Loads config assets and indexes the records they hold. A load request goes to the resource
 * component with two callbacks; on success the bytes are parsed, the asset is kept, and the asset
 * then calls back into AddScriptableConfig for its records. Lookups go first by record type, then
 * by id, and find a record only once its asset has arrived. The index holds raw pointers into the
 * kept assets, so both must live equally long.
 */
#include "data/config/ScriptableAssetManager.h"

#include "data/config/ConfigAssetJson.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {

namespace {

std::string_view StatusName(Engine::LoadStatus status) {
    switch (status) {
    case Engine::LoadStatus::Ok: return "Ok";
    case Engine::LoadStatus::NotFound: return "NotFound";
    case Engine::LoadStatus::Invalid: return "Invalid";
    }
    return "Unknown";
}

} // namespace

ScriptableAssetManager::ScriptableAssetManager(Framework::ResourceComponent& resources)
    : resources_(resources), alive_(std::make_shared<ScriptableAssetManager*>(this)) {}

ScriptableAssetManager::~ScriptableAssetManager() = default;

std::string ScriptableAssetManager::FullAssetPath(std::string_view assetPath) {
    return std::string(assetLoadRooPath) + std::string(assetPath) + std::string(assetExtention);
}

void ScriptableAssetManager::LoadScriptableAsset(std::string_view assetPath) { Load(FullAssetPath(assetPath), {}); }

void ScriptableAssetManager::Load(std::string fullPath, std::string typeName) {
    // The callbacks capture this weak pointer and not the store itself. alive_ is its owner, so
    // once the store is destroyed lock() yields null and a late load result is dropped.
    std::weak_ptr<ScriptableAssetManager*> alive = alive_;
    Framework::LoadAssetCallbacks callbacks;
    callbacks.success = [alive](const std::string& assetName, const std::string& bytes, float, const void*) {
        if (auto self = alive.lock()) (*self)->OnLoaded(assetName, bytes);
    };
    callbacks.failure = [alive, typeName](const std::string& assetName, Engine::LoadStatus status,
                                          const std::string& error, const void*) {
        if (alive.expired()) return;
        // An empty type name means the load came through the overload without a type, so the
        // message leaves the type out.
        if (typeName.empty())
            Engine::Log::ErrorF("可序列化数据加载失败：assetPath = {0}, status = {1}, error = {2}", assetName,
                                StatusName(status), error);
        else
            Engine::Log::ErrorF("可序列化数据加载失败：type = {0}, assetPath = {1}, status = {2}, error = {3}",
                                typeName, assetName, StatusName(status), error);
    };
    resources_.LoadAsset(std::move(fullPath), kLoadPriority, std::move(callbacks));
}

void ScriptableAssetManager::OnLoaded(const std::string& fullPath, const std::string& bytes) {
    std::shared_ptr<IScriptableConfigeAsset> asset;
    // A malformed file ends here as a log line with status Invalid; the exception does not reach
    // the resource component's callback code, and nothing is registered.
    try {
        asset = ReadConfigAsset(bytes);
    } catch (const ConfigAssetFormatError& e) {
        Engine::Log::ErrorF("可序列化数据加载失败：assetPath = {0}, status = {1}, error = {2}", fullPath,
                            StatusName(Engine::LoadStatus::Invalid), e.what());
        return;
    }
    if (!asset) {
        Engine::Log::ErrorF("可序列化数据加载失败，类型不匹配：assetPath = {0}", fullPath);
        return;
    }
    // Kept before registering, because the index stores bare pointers to records inside this
    // asset. If the asset were not held here, they would dangle when the local pointer goes away.
    loadedAssets_.push_back(asset);
    asset->OnLoadByManager(*this);
}

void ScriptableAssetManager::AddScriptableConfig(ScriptableConfig* config) {
    if (!config) return;
    // typeid on the dereferenced pointer gives the record's dynamic class. That is what makes the
    // static_cast to T in the typed getters valid.
    auto& byId = typeScriptableConfigDic[std::type_index(typeid(*config))];
    // try_emplace leaves an existing entry alone, so the first record with an id wins; a second
    // stays in its asset but cannot be looked up.
    if (!byId.try_emplace(config->Id, config).second)
        Engine::Log::ErrorF("重复添加可序列化数据：type = {0}, id = {1}", config->TypeName(), config->Id);
}

// Returns null silently for an unknown type or id; GetScriptableConfig writes the error line.
const ScriptableConfig* ScriptableAssetManager::Find(std::type_index type, int id) const {
    auto byType = typeScriptableConfigDic.find(type);
    if (byType == typeScriptableConfigDic.end()) return nullptr;
    auto byId = byType->second.find(id);
    return byId == byType->second.end() ? nullptr : byId->second;
}

} // namespace Kestrune
