#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/modules/BagServices.h"
#include "data/modules/BaseDataModule.h"
#include "data/modules/TypeNamePair.h"
#include "data/save/SaveJson.h"

namespace Engine {
class StoredPreferences;
}
namespace Framework {
class DataTableComponent;
class EventComponent;
} // namespace Framework

namespace Kestrune {

class SaveDataComponent;

// What the data modules work with.
struct DataModuleContext {
    Engine::StoredPreferences& preferences;
    SaveDataComponent& saves;
    const Framework::DataTableComponent& tables;
    Framework::EventComponent& events;
    BagServices& services;
};

// The data modules by class, and the older data-module blob under "Saved".
class DataModuleManager {
public:
    static constexpr const char* kBlobKey = "Saved";
    static constexpr int64_t kNewTime = 57600;

    // The blob: one member "DataNormal" whose "InventoryData" is the bag module's text.
    struct Data1 {
        int64_t Time = kNewTime;
        std::string ProcedureData, PlayerData, InventoryData, PlayerItemData, CampData, PlayerQuestData,
            PlayerEquipData, OpenUIData;
        KESTRUNE_SAVE_MEMBERS(Time, ProcedureData, PlayerData, InventoryData, PlayerItemData, CampData,
                              PlayerQuestData, PlayerEquipData, OpenUIData)
    };
    struct SaveData {
        Data1 DataNormal;
        KESTRUNE_SAVE_MEMBERS(DataNormal)
    };

    explicit DataModuleManager(DataModuleContext context) : context_(context) {}

    // Reads the blob; a missing or unreadable one starts new (with a log line for the latter).
    void LoadGameData();

    template <typename T>
    T* RegistDataModule() {
        TypeNamePair key(&typeid(T));
        if (auto* existing = Find(key)) return static_cast<T*>(existing);
        auto module = std::make_unique<T>(*this);
        T* raw = module.get();
        SetUp(*raw, TextFor(key));
        modules_.emplace_back(std::move(key), std::move(module));
        return raw;
    }
    template <typename T>
    T* GetDataModule() const {
        return static_cast<T*>(Find(TypeNamePair(&typeid(T))));
    }
    template <typename T>
    bool HasDataModule() const {
        return GetDataModule<T>() != nullptr;
    }
    template <typename T>
    void UnRegister() {
        TypeNamePair key(&typeid(T));
        std::erase_if(modules_, [&](const auto& entry) { return entry.first == key; });
    }

    // Writes the blob and flushes the stored preferences.
    void Save();
    int64_t GetTime() const { return blob_.DataNormal.Time; }
    // -1 rereads the blob first; then every module is set up from its text again.
    void LoadDateFormTime(int64_t time);
    // A new blob; every module starts from its defaults.
    void ResetData();

    const DataModuleContext& context() const { return context_; }
    const SaveData& blob() const { return blob_; }

private:
    BaseDataModule* Find(const TypeNamePair& key) const;
    std::string TextFor(const TypeNamePair& key) const;
    static void SetUp(BaseDataModule& module, const std::string& text);

    DataModuleContext context_;
    SaveData blob_;
    std::vector<std::pair<TypeNamePair, std::unique_ptr<BaseDataModule>>> modules_; // in registration order
};

} // namespace Kestrune
