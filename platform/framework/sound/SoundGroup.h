#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/sound/SoundAgent.h"

namespace Framework {

// A named set of sound agents sharing a volume and a mute flag.
class SoundGroup {
public:
    SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume, int agentCount,
               AudioDevice& device);
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    const std::string& Name() const { return name_; }
    // When set, a new sound never takes the agent of a playing sound of the same priority.
    bool AvoidBeingReplacedBySamePriority() const { return avoidBeingReplacedBySamePriority_; }
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { avoidBeingReplacedBySamePriority_ = avoid; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    float Volume() const { return volume_; }
    // Clamped to [0, 1]; applies to the sounds playing now.
    void SetVolume(float volume);

    int SoundAgentCount() const { return static_cast<int>(agents_.size()); }
    const SoundAgent& GetSoundAgent(int index) const { return *agents_[static_cast<size_t>(index)]; }
    int PlayingSoundCount() const;

private:
    friend class SoundComponent;

    // A free agent; else the agent of the lowest priority below `priority`; else, unless avoided, the agent of
    // equal priority; the oldest sound among equals. nullptr when none may be taken.
    SoundAgent* PickAgent(int priority);
    SoundAgent* Find(int serialId);
    void RefreshVolumes();

    std::string name_;
    bool avoidBeingReplacedBySamePriority_;
    bool mute_;
    float volume_;
    std::vector<std::unique_ptr<SoundAgent>> agents_;
};

} // namespace Framework
