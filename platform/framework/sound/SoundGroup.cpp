/*
 * Gives a group of agents a shared volume and mute flag and decides which agent a new sound may
 * use. Setters store the new value first and then have each agent refresh. PickAgent prefers an
 * idle agent and otherwise weighs the priorities of the sounds now playing.
 */
#include "platform/framework/sound/SoundGroup.h"

#include <algorithm>

namespace Framework {

SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount, AudioDevice& device)
    : name_(std::move(name)), avoidBeingReplacedBySamePriority_(avoidBeingReplacedBySamePriority), mute_(mute),
      volume_(std::clamp(volume, 0.0f, 1.0f)) {
    // Each agent gets a reference to this group. A count of zero or less creates none, so
    // PickAgent then returns nullptr.
    for (int i = 0; i < agentCount; ++i) agents_.push_back(std::make_unique<SoundAgent>(*this, device));
}

void SoundGroup::SetMute(bool mute) {
    mute_ = mute;
    RefreshVolumes();
}

void SoundGroup::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    RefreshVolumes();
}

int SoundGroup::PlayingSoundCount() const {
    return static_cast<int>(
        std::count_if(agents_.begin(), agents_.end(), [](const auto& a) { return a->IsPlaying(); }));
}

void SoundGroup::RefreshVolumes() {
    for (auto& agent : agents_) agent->RefreshVolume();
}

// With held priorities 3, 1 (order 7) and 1 (order 4), a request of priority 2 skips the first,
// takes the second, then settles on the third because 4 is below 7.
SoundAgent* SoundGroup::PickAgent(int priority) {
    SoundAgent* best = nullptr;
    for (auto& agent : agents_) {
        if (!agent->IsPlaying()) return agent.get();
        int held = agent->params_.priority;
        bool takeable = held < priority || (held == priority && !avoidBeingReplacedBySamePriority_);
        if (!takeable) continue;
        // The 0 is only a filler: while best is null, the next test succeeds before bestHeld is
        // compared.
        int bestHeld = best ? best->params_.priority : 0;
        if (!best || held < bestHeld || (held == bestHeld && agent->order_ < best->order_)) best = agent.get();
    }
    return best;
}

SoundAgent* SoundGroup::Find(int serialId) {
    for (auto& agent : agents_)
        if (agent->SerialId() == serialId) return agent.get();
    return nullptr;
}

} // namespace Framework
