/*
 * Simulates playback by bookkeeping alone: LoadClip hands out clip ids, Play turns a clip into a
 * voice record, and Update moves the time on and stops one-shot voices that have run out. Stopped
 * voices leave the active list but stay recorded, so their ids remain valid.
 */
#include "platform/backend/null/NullAudioDevice.h"

#include <algorithm>

namespace Backend {

namespace {

constexpr float kDefaultClipLength = 1.0f;

} // namespace

const NullAudioDevice::Voice* NullAudioDevice::voice(int id) const {
    return id >= 1 && static_cast<size_t>(id) <= voices_.size() ? &voices_[static_cast<size_t>(id) - 1] : nullptr;
}

NullAudioDevice::Voice* NullAudioDevice::Find(int voice) { return const_cast<Voice*>(this->voice(voice)); }

int NullAudioDevice::playingCount() const { return static_cast<int>(active_.size()); }

int NullAudioDevice::LoadClip(const std::string& assetName, std::string& error) {
    if (missing_.contains(assetName)) {
        error = "Can not load sound asset '" + assetName + "'.";
        return 0;
    }
    auto length = lengths_.find(assetName);
    int id = nextClip_++;
    clips_[id] = {assetName, length == lengths_.end() ? kDefaultClipLength : length->second};
    return id;
}

// Returns 0, which is no voice id, for an unknown clip. The name and length are copied, so
// unloading the clip does not disturb a voice already playing. Time counts from startTime: a 1 s
// clip started at 0.4 ends after 0.6 s.
int NullAudioDevice::Play(int clip, float volume, bool loop, float startTime) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    Voice v;
    v.id = static_cast<int>(voices_.size()) + 1;
    v.assetName = it->second.assetName;
    v.volume = volume;
    v.loop = loop;
    v.startTime = startTime;
    v.played = startTime;
    voices_.push_back(v);
    active_.push_back(v.id);
    lengthOf_[v.id] = it->second.length;
    return v.id;
}

void NullAudioDevice::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioDevice::Pause(int voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void NullAudioDevice::Resume(int voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void NullAudioDevice::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v || v->stopped) return;
    v->stopped = true;
    std::erase(active_, voice);
    lengthOf_.erase(voice);
}

bool NullAudioDevice::IsPlaying(int voice) const {
    const Voice* v = this->voice(voice);
    return v && !v->stopped;
}

// Ended voices are collected first because Stop erases from active_, which would break the loop
// over it. Paused voices gain no time.
void NullAudioDevice::Update(float realElapseSeconds) {
    std::vector<int> ended;
    for (int id : active_) {
        Voice& v = voices_[static_cast<size_t>(id) - 1];
        if (v.paused) continue;
        v.played += realElapseSeconds;
        if (!v.loop && v.played >= lengthOf_[id]) ended.push_back(id);
    }
    for (int id : ended) Stop(id);
}

} // namespace Backend
