#pragma once

#include <string>

namespace Engine {

// The sound output behind the sound component. Clips and voices are integer handles; 0 means none.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Loads the clip of an asset path ("Assets/Res/Sound/Hit.wav"); 0 with the reason in `error` on failure.
    virtual int LoadClip(const std::string& assetName, std::string& error) = 0;
    virtual void UnloadClip(int clip) = 0;
    // Starts a clip `startTime` seconds in at `volume` (0 to 1); 0 when no voice is free.
    virtual int Play(int clip, float volume, bool loop, float startTime) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    // True while the voice plays or is paused; false once it ended by itself or was stopped.
    virtual bool IsPlaying(int voice) const = 0;
    // Once per frame with the real seconds since the last one.
    virtual void Update(float /*realElapseSeconds*/) {}
};

} // namespace Engine
