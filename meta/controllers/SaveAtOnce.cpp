#include "meta/controllers/SaveAtOnce.h"

#include "data/save/SaveData.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Kestrune {

void SaveAtOnce(std::initializer_list<SaveData*> records) {
    const SaveEnvironment* environment = nullptr;
    for (SaveData* record : records) {
        if (!record) continue;
        record->Write();
        if (!environment) environment = record->environment();
    }
    if (environment) environment->preferences.Save();
}

} // namespace Kestrune
