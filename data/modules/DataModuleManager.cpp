/*
 * Keeps the registered data modules in step with one JSON blob in the stored preferences. Loading
 * parses the text into blob_, set-up hands each module its own part, and saving collects the bag's
 * text again before writing. Only the bag module has a part here; any other module gets an empty
 * text and starts from its defaults.
 */
#include "data/modules/DataModuleManager.h"

#include "data/modules/InventoryDataModule.h"
#include "platform/engine/Log.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Kestrune {

void DataModuleManager::LoadGameData() {
    blob_ = {};
    const std::string text = context_.preferences.GetString(kBlobKey);
    if (text.empty()) return;
    try {
        SaveJson::Read(SaveJson::Json::parse(text), blob_);
    } catch (const std::exception& error) {
        Engine::Log::ErrorF("The data-module blob \"{}\" cannot be read ({}); it starts new", kBlobKey, error.what());
        // Reading may fail after some members were filled, so the half-read blob is dropped.
        blob_ = {};
    }
}

BaseDataModule* DataModuleManager::Find(const TypeNamePair& key) const {
    for (const auto& [k, module] : modules_)
        if (k == key) return module.get();
    return nullptr;
}

std::string DataModuleManager::TextFor(const TypeNamePair& key) const {
    return key.Type() == typeid(InventoryDataModule) ? blob_.DataNormal.InventoryData : std::string();
}

void DataModuleManager::SetUp(BaseDataModule& module, const std::string& text) {
    if (text.empty()) {
        module.InitDefault();
    } else {
        module.SetDataJson(text);
    }
}

void DataModuleManager::Save() {
    // During a module's first set-up it is not in modules_ yet, so this finds null and the blob
    // keeps the text it had.
    if (auto* bag = GetDataModule<InventoryDataModule>()) blob_.DataNormal.InventoryData = bag->GetDataJson();
    context_.preferences.SetString(kBlobKey, SaveJson::ToJson(blob_).dump());
    context_.preferences.Save();
    Engine::Log::Info("Save Data Finished");
    context_.services.OnDataModulesSaved();
}

void DataModuleManager::LoadDateFormTime(int64_t time) {
    if (time == -1) LoadGameData();
    // With a time other than -1 the modules go back to the blob in memory, as last loaded or
    // saved.
    for (auto& [key, module] : modules_) SetUp(*module, TextFor(key));
}

void DataModuleManager::ResetData() {
    // Clears only the blob in memory; the stored text stays until the next Save.
    blob_ = {};
    for (auto& [key, module] : modules_) SetUp(*module, TextFor(key));
}

} // namespace Kestrune
