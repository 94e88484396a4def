/*
 * Stores a record as JSON text in the preferences. Write only sets the text, Save also flushes,
 * and a nested record hands both calls to its holder.
 */
#include "data/save/SaveData.h"

#include "data/save/SerializerJsonHelper.h"
#include "platform/engine/Log.h"
#include "platform/engine/storage/StoredPreferences.h"

namespace Kestrune {

std::string SaveData::ToJsonText() const { return SerializerJsonHelper::ToJson(*this); }

void SaveData::Write() {
    if (holder_) {
        holder_->Write();
        return;
    }
    if (!environment_) {
        Engine::Log::ErrorF("Save record {} has no store to write to", Key());
        return;
    }
    // Must precede ToJsonText, so that stamps set here reach the text.
    BeforeWrite();
    environment_->preferences.SetString(Key(), ToJsonText());
}

void SaveData::Save() {
    if (holder_) {
        holder_->Save();
        return;
    }
    Write();
    if (environment_) environment_->preferences.Save();
}

// Not passed to a holder.
void SaveData::Clear() {
    if (environment_ && environment_->preferences.HasKey(Key())) environment_->preferences.DeleteKey(Key());
}

} // namespace Kestrune
