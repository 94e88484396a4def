#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "platform/engine/math/Vector3.h"

namespace Framework {
class EntityLogic;
class SoundComponent;
} // namespace Framework

namespace Kestrune {

// Sound effects by Sound-table id with a throttle per sound group on real time, and one music track at a
// time by Music-table id with fades. Ids 9999 and 0 or less play nothing.
class SoundManager {
public:
    static constexpr float FadeVolumeDuration = 1.2f;
    static constexpr int kNoSound = 9999;

    // The serial id of the started sound, or nothing when none started.
    static std::optional<int> PlaySound(Framework::SoundComponent& sound, int soundId,
                                        Engine::Vector3 position = Engine::Vector3::zero(),
                                        const void* userData = nullptr);
    // Stops the current music (with a fade) and starts the new one, if the id names a track.
    static std::optional<int> PlayMusic(Framework::SoundComponent& sound, int musicId, const void* userData = nullptr);
    static void StopMusic(Framework::SoundComponent& sound);
    static void StopSound(Framework::SoundComponent& sound, int serialId, float fadeTime);
    // Counts the group intervals down by the real duration of the last frame.
    static void LogicUpdata(float unscaledDeltaTime);

    // Entity-bound sounds: no id check and no throttle.
    static std::optional<int> PlaySound(Framework::SoundComponent& sound, int soundId,
                                        Framework::EntityLogic* bindingEntity, const void* userData = nullptr);
    static std::optional<int> PlaySound(Framework::SoundComponent& sound, int soundId, float time,
                                        Framework::EntityLogic* bindingEntity, const void* userData = nullptr);
    static void StopSound(Framework::SoundComponent& sound, int serialId);
    // Group settings by name; an unknown group logs a warning (muted, volume 0, nothing changed).
    static bool IsMuted(Framework::SoundComponent& sound, std::string_view soundGroupName);
    static void Mute(Framework::SoundComponent& sound, std::string_view soundGroupName, bool mute);
    static float GetVolume(Framework::SoundComponent& sound, std::string_view soundGroupName);
    static void SetVolume(Framework::SoundComponent& sound, std::string_view soundGroupName, float volume);

    static std::optional<int> currentMusic() { return s_MusicSerialId; }
    // Forgets the throttle and the music (a new run).
    static void Reset();

private:
    inline static std::map<int, float> SerialDictionary;
    inline static std::optional<int> s_MusicSerialId;
};

} // namespace Kestrune
