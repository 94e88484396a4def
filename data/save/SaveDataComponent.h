#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "data/save/SaveData.h"
#include "data/save/SaveEnvironment.h"
#include "data/save/SaveType.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

// The 19 record classes of the game, in loading order.
std::vector<SaveType> DefaultSaveTypes();

// Holds one live object per save record: loads them at start-up, writes the records reported changed once
// per frame and every record at quit.
class SaveDataComponent {
public:
    static constexpr std::string_view kVersionKey = "version";
    static constexpr std::string_view kBackupSuffix = Engine::StoredPreferences::kBackupSuffix;

    SaveDataComponent(SaveEnvironment environment, std::string applicationVersion,
                      std::vector<SaveType> types = DefaultSaveTypes());
    ~SaveDataComponent();
    SaveDataComponent(const SaveDataComponent&) = delete;
    SaveDataComponent& operator=(const SaveDataComponent&) = delete;

    // The version check, then every record read from its key or created new. A record whose text cannot be
    // read is kept aside under its key + ".backup" (with a log line) and starts new; the others load.
    void Load();
    // Notes the version of this run; a changed version only lets each record run its upgrade step.
    void CheckVesion();

    template <typename T>
    T* GetData() const {
        return static_cast<T*>(GetData(typeid(T)));
    }
    SaveData* GetData(std::type_index type) const;
    const std::vector<std::type_index>& dataTypes() const { return dataTypes_; }

    // Writes every live record, then flushes once (at quit).
    void Save();
    // Writes the records reported changed since the last frame, then flushes once.
    void Update();
    size_t pendingCount() const { return dataCanList_.size(); }

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<SaveData> record;
    };

    void OnDataSaved(const void* sender, Framework::GameEventArgs& e);
    std::unique_ptr<SaveData> LoadRecord(const SaveType& type);

    SaveEnvironment environment_;
    std::string applicationVersion_;
    std::vector<SaveType> types_;
    std::vector<std::type_index> dataTypes_;
    std::vector<Entry> datas_;
    std::vector<ISaveData*> dataCanList_; // in report order, each record once
    std::string previousVersion_;
    bool versionChanged_ = false;
};

} // namespace Kestrune
