/*
 * Starts, throttles and stops sounds on the SoundComponent that the caller passes in, with asset
 * names and parameters taken from the data tables. Two static values are shared between the calls:
 * the seconds left per sound group and the serial id of the current music. The positioned
 * PlaySound checks and restarts its group's interval, and LogicUpdata has to run every frame to
 * count it down; otherwise a group with a positive interval stays blocked after its first sound.
 * The entity-bound overloads leave that state alone. A negative serial id from the component is
 * reported as nothing started.
 */
#include "app/sound/SoundManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/utility/AssetUtility.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/sound/SoundGroup.h"

namespace Kestrune {

namespace {

constexpr int kSoundLoadPriority = 30;
constexpr int kMusicLoadPriority = 20;
constexpr int kMusicPriority = 64;

bool Silent(int id) { return id == SoundManager::kNoSound || id <= 0; }

// A row can name several assets; all their paths go to the component in one call.
std::vector<std::string> SoundPaths(const DataTable_Sound& row) {
    std::vector<std::string> paths;
    for (const std::string& name : row.AssetName()) paths.push_back(AssetUtility::SoundPath(name));
    return paths;
}

// Shared by the positioned and the entity-bound sounds. Fields not set here, such as the fade-in,
// keep the defaults of PlaySoundParams.
Framework::PlaySoundParams EffectParams(const DataTable_Sound& row) {
    Framework::PlaySoundParams params;
    params.priority = row.Priority();
    params.loop = row.Loop();
    params.volumeInSoundGroup = row.Volume();
    params.spatialBlend = row.SpatialBlend();
    return params;
}

// Logs a warning and returns null for an empty or unknown name, so callers have to test the result
// before using it.
Framework::SoundGroup* FindGroup(Framework::SoundComponent& sound, std::string_view name) {
    if (name.empty()) {
        Engine::Log::Warning("Sound group is invalid.");
        return nullptr;
    }
    Framework::SoundGroup* group = sound.GetSoundGroup(name);
    if (!group) Engine::Log::WarningF("Sound group '{}' is invalid.", name);
    return group;
}

} // namespace

std::optional<int> SoundManager::PlaySound(Framework::SoundComponent& sound, int soundId, Engine::Vector3 position,
                                           const void* userData) {
    if (Silent(soundId)) return std::nullopt;
    const auto* row = Tools::GetDataTableRow<DataTable_Sound>(soundId);
    if (!row) return std::nullopt;
    // The throttle belongs to the group, not to the single sound. With a MinInterval of 0.1, a
    // request 0.04 s after the last start finds 0.06 left and is dropped; once the rest has
    // reached 0 the next one plays. A dropped request does not restart the interval.
    auto interval = SerialDictionary.find(row->GroupID());
    if (interval != SerialDictionary.end() && interval->second > 0.0f) return std::nullopt;
    // The sound being started decides how long its whole group waits. The interval is set before
    // the component is asked, so it also runs when the component returns a negative serial id.
    SerialDictionary[row->GroupID()] = row->MinInterval();
    std::vector<std::string> paths = SoundPaths(*row);
    int serial = sound.PlaySound(paths, "Sound", kSoundLoadPriority, EffectParams(*row), position, userData);
    if (serial < 0) return std::nullopt;
    return serial;
}

std::optional<int> SoundManager::PlayMusic(Framework::SoundComponent& sound, int musicId, const void* userData) {
    // Comes before the id check, so a silent or unknown id is also a way to end the current music.
    StopMusic(sound);
    if (Silent(musicId)) return std::nullopt;
    const auto* row = Tools::GetDataTableRow<DataTable_Music>(musicId);
    if (!row) return std::nullopt;
    Framework::PlaySoundParams params;
    params.priority = kMusicPriority;
    params.loop = true;
    params.volumeInSoundGroup = row->Volume();
    // The same 1.2 s that StopMusic uses to fade the old track out.
    params.fadeInSeconds = FadeVolumeDuration;
    params.spatialBlend = 0.0f;
    int serial = sound.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), "Music", kMusicLoadPriority, params,
                                 nullptr, userData);
    if (serial < 0) return std::nullopt;
    // Stored only after a successful start; otherwise currentMusic() stays empty, as StopMusic
    // left it.
    s_MusicSerialId = serial;
    return serial;
}

void SoundManager::StopMusic(Framework::SoundComponent& sound) {
    if (!s_MusicSerialId) return;
    sound.StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // The id is dropped at once although the fade has only begun, so a second call does not stop
    // the same track again.
    s_MusicSerialId.reset();
}

void SoundManager::StopSound(Framework::SoundComponent& sound, int serialId, float fadeTime) {
    sound.StopSound(serialId, fadeTime);
}

void SoundManager::LogicUpdata(float unscaledDeltaTime) {
    // The rest stops at 0 instead of going negative: 0.01 s left minus a 0.016 s frame gives 0.
    // Entries stay in the map, where 0 means the group is free.
    for (auto& [group, remaining] : SerialDictionary) remaining = std::max(0.0f, remaining - unscaledDeltaTime);
}

std::optional<int> SoundManager::PlaySound(Framework::SoundComponent& sound, int soundId,
                                           Framework::EntityLogic* bindingEntity, const void* userData) {
    return PlaySound(sound, soundId, 0.0f, bindingEntity, userData);
}

// The group interval is neither read nor set, so these sounds are never held back by it and do not
// delay others. An id without a row plays nothing.
std::optional<int> SoundManager::PlaySound(Framework::SoundComponent& sound, int soundId, float time,
                                           Framework::EntityLogic* bindingEntity, const void* userData) {
    const auto* row = Tools::GetDataTableRow<DataTable_Sound>(soundId);
    if (!row) return std::nullopt;
    Framework::PlaySoundParams params = EffectParams(*row);
    params.time = time;
    std::vector<std::string> paths = SoundPaths(*row);
    int serial = sound.PlaySound(paths, "Sound", kSoundLoadPriority, params, bindingEntity, userData);
    if (serial < 0) return std::nullopt;
    return serial;
}

void SoundManager::StopSound(Framework::SoundComponent& sound, int serialId) { sound.StopSound(serialId); }

bool SoundManager::IsMuted(Framework::SoundComponent& sound, std::string_view soundGroupName) {
    Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
    return group ? group->Mute() : true;
}

void SoundManager::Mute(Framework::SoundComponent& sound, std::string_view soundGroupName, bool mute) {
    if (Framework::SoundGroup* group = FindGroup(sound, soundGroupName)) group->SetMute(mute);
}

float SoundManager::GetVolume(Framework::SoundComponent& sound, std::string_view soundGroupName) {
    Framework::SoundGroup* group = FindGroup(sound, soundGroupName);
    return group ? group->Volume() : 0.0f;
}

void SoundManager::SetVolume(Framework::SoundComponent& sound, std::string_view soundGroupName, float volume) {
    if (Framework::SoundGroup* group = FindGroup(sound, soundGroupName)) group->SetVolume(volume);
}

// Only the bookkeeping is cleared and the component is not told: a track still playing goes on,
// and StopMusic can no longer reach it. Call StopMusic first when it should end.
void SoundManager::Reset() {
    SerialDictionary.clear();
    s_MusicSerialId.reset();
}

} // namespace Kestrune
