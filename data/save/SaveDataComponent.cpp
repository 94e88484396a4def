/*
 * Loads the registered save records from the stored preferences and writes them back in batches
 * with one flush each. Load settles the version question first, because it decides whether the
 * records are upgraded. A change event writes nothing itself: it queues the record, and the next
 * Update writes the queue. The queue holds plain pointers, so a queued record has to stay alive
 * until then.
 */
#include "data/save/SaveDataComponent.h"

#include <algorithm>

#include "common/events/ItemEvents.h"
#include "data/save/SerializerJsonHelper.h"
#include "platform/engine/Log.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

SaveDataComponent::SaveDataComponent(SaveEnvironment environment, std::string applicationVersion,
                                     std::vector<SaveType> types)
    : environment_(environment), applicationVersion_(std::move(applicationVersion)), types_(std::move(types)) {
    for (const auto& t : types_) dataTypes_.push_back(t.type);
    // Subscribed from creation on, so that a report queued before the first frame is seen.
    environment_.events.SafeSubscribe(OnDataSaveChangedEventArgs::EventId(),
                                      Framework::EventHandler::Bind<&SaveDataComponent::OnDataSaved>(this));
}

// The bound handler points to this object, so it has to leave the event system before the object
// goes.
SaveDataComponent::~SaveDataComponent() {
    environment_.events.SafeUnsubscribe(OnDataSaveChangedEventArgs::EventId(),
                                        Framework::EventHandler::Bind<&SaveDataComponent::OnDataSaved>(this));
}

void SaveDataComponent::CheckVesion() {
    auto& prefs = environment_.preferences;
    previousVersion_ = prefs.GetString(kVersionKey);
    // An empty previous version is not a change: the current one is stored and no record is
    // upgraded.
    versionChanged_ = !previousVersion_.empty() && previousVersion_ != applicationVersion_;
    if (previousVersion_ != applicationVersion_) prefs.SetString(kVersionKey, applicationVersion_);
}

std::unique_ptr<SaveData> SaveDataComponent::LoadRecord(const SaveType& type) {
    auto record = type.create();
    record->Attach(&environment_);
    auto& prefs = environment_.preferences;
    const std::string key = record->Key();
    if (prefs.HasKey(key) && !prefs.HasString(key)) {
        const std::string backupKey = key + std::string(kBackupSuffix);
        Engine::Log::ErrorF("Save record {} is stored as a value that is not text; it is kept under {} and starts new",
                            key, backupKey);
        // Moving the value aside frees the key for the text of the new record.
        prefs.RenameKey(key, backupKey);
        return record;
    }
    const std::string text = prefs.GetString(key);
    // Empty text counts as no record, not as an unreadable one, so no backup is made.
    if (text.empty()) return record;
    try {
        // The text is read into a separate object, so a failure halfway leaves no partly filled
        // record in use.
        auto loaded = SerializerJsonHelper::ToObject(type, text);
        loaded->Attach(&environment_);
        return loaded;
    } catch (const std::exception& error) {
        const std::string backupKey = key + std::string(kBackupSuffix);
        Engine::Log::ErrorF("Save record {} cannot be read ({}); its text is kept under {} and it starts new", key,
                            error.what(), backupKey);
        // The copy is set before the original is deleted, so the text stays under at least one
        // key.
        prefs.SetString(backupKey, text);
        prefs.DeleteKey(key);
        auto fresh = type.create();
        fresh->Attach(&environment_);
        return fresh;
    }
}

void SaveDataComponent::Load() {
    CheckVesion();
    // This destroys the records and ends pointers handed out by GetData. The queue is emptied with
    // them, or Update would write through dangling pointers; changes still queued are dropped.
    datas_.clear();
    dataCanList_.clear();
    for (const auto& type : types_) {
        auto record = LoadRecord(type);
        // Upgrading comes before initialisation, and a record that had to start new goes through
        // it as well.
        if (versionChanged_) record->UpgradeFromVersion(previousVersion_);
        record->InitNotSavedOrVersionChanged();
        datas_.push_back({type.type, std::move(record)});
    }
    if (versionChanged_)
        Engine::Log::InfoF("Save records kept across the version change from {} to {}", previousVersion_,
                           applicationVersion_);
    // The version and any record moved aside reach storage now.
    environment_.preferences.Save();
}

// Null for a type that was not registered, and for any type before Load.
SaveData* SaveDataComponent::GetData(std::type_index type) const {
    auto it = std::find_if(datas_.begin(), datas_.end(), [&](const Entry& e) { return e.type == type; });
    return it == datas_.end() ? nullptr : it->record.get();
}

void SaveDataComponent::Save() {
    for (auto& entry : datas_) entry.record->Write();
    environment_.preferences.Save();
}

void SaveDataComponent::Update() {
    // Frames without a reported change cost no flush.
    if (dataCanList_.empty()) return;
    for (ISaveData* record : dataCanList_) record->Write();
    dataCanList_.clear();
    environment_.preferences.Save();
}

void SaveDataComponent::OnDataSaved(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<OnDataSaveChangedEventArgs>();
    if (!args || !args->data) return;
    // Several reports of one record before the next Update lead to a single write.
    if (std::find(dataCanList_.begin(), dataCanList_.end(), args->data) == dataCanList_.end())
        dataCanList_.push_back(args->data);
}

} // namespace Kestrune
