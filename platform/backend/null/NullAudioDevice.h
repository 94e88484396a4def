#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioDevice.h"

namespace Backend {

// A silent device that records every voice it was asked to play (tests and headless runs). A one-shot voice
// ends after its clip length of real time (1 s unless set).
class NullAudioDevice final : public Engine::AudioDevice {
public:
    struct Voice {
        int id = 0;
        std::string assetName;
        float volume = 0.0f;
        bool loop = false;
        float startTime = 0.0f;
        bool paused = false;
        bool stopped = false; // by Stop or at the end of a one-shot clip
        float played = 0.0f;  // seconds since the start
    };

    // Loads of this asset fail.
    void SetMissing(std::string assetName) { missing_.insert(std::move(assetName)); }
    void SetClipLength(std::string assetName, float seconds) { lengths_[std::move(assetName)] = seconds; }
    // Every voice started, in order of start.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* voice(int id) const;
    int playingCount() const;
    int loadedClipCount() const { return static_cast<int>(clips_.size()); }

    int LoadClip(const std::string& assetName, std::string& error) override;
    void UnloadClip(int clip) override { clips_.erase(clip); }
    int Play(int clip, float volume, bool loop, float startTime) override;
    void SetVolume(int voice, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(float realElapseSeconds) override;

private:
    struct Clip {
        std::string assetName;
        float length;
    };
    Voice* Find(int voice);

    std::set<std::string, std::less<>> missing_;
    std::map<std::string, float, std::less<>> lengths_;
    std::map<int, Clip> clips_;
    int nextClip_ = 1;
    std::vector<Voice> voices_;    // voice id = index + 1
    std::vector<int> active_;      // ids of the voices not stopped
    std::map<int, float> lengthOf_; // clip length of each active voice
};

} // namespace Backend
