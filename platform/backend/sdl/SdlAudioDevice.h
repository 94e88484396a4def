#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace Backend {

// Plays the sound component's voices on SDL_mixer channels. Clips are decoded whole from the resource files.
class SdlAudioDevice final : public Engine::AudioDevice {
public:
    // Opens the audio output; nullptr (and `error`) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int LoadClip(const std::string& assetName, std::string& error) override;
    void UnloadClip(int clip) override;
    int Play(int clip, float volume, bool loop, float startTime) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    // Forgets the voices whose channels have finished.
    void Update(float realElapseSeconds) override;

private:
    struct Voice {
        int channel;
        int clip;
        Mix_Chunk* offsetChunk; // a view into the clip when it started past 0, else null
    };

    SdlAudioDevice() = default;
    int Channel(int voice) const;
    void Forget(int voice);

    std::map<int, Mix_Chunk*> clips_;
    std::map<int, Voice> voices_;
    std::vector<int> channelOwner_; // voice on each channel, 0 for none
    int nextClip_ = 1;
    int nextVoice_ = 1;
    int frameBytes_ = 4;     // bytes per sample frame of the output format
    int frequency_ = 44100;
};

} // namespace Backend
