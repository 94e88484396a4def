#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/audio/AudioDevice.h"
#include "platform/engine/math/Vector3.h"
#include "platform/framework/sound/PlaySoundParams.h"

namespace Framework {

using Engine::AudioDevice;
class SoundGroup;

// One voice of a sound group. Fades run on real time; volume = group volume x volume in group x fade, or 0
// when the group or the sound is muted.
class SoundAgent {
public:
    SoundAgent(SoundGroup& group, AudioDevice& device) : group_(group), device_(device) {}
    SoundAgent(const SoundAgent&) = delete;
    SoundAgent& operator=(const SoundAgent&) = delete;

    SoundGroup& Group() const { return group_; }
    // Serial id of the sound it holds; 0 when free.
    int SerialId() const { return serialId_; }
    // Holds a sound (also while paused or fading out).
    bool IsPlaying() const { return serialId_ != 0; }
    bool IsPaused() const { return paused_; }
    const std::string& SoundAssetName() const { return assetName_; }
    const PlaySoundParams& Params() const { return params_; }
    // The volume last given to the device.
    float Volume() const { return volume_; }
    // The entity the sound follows (0: none) and its place in the world.
    int BindingEntityId() const { return bindingEntityId_; }
    Engine::Vector3 Position() const { return position_; }

private:
    friend class SoundGroup;
    friend class SoundComponent;

    enum class AfterFade { None, Stop, Pause };

    // false when the device had no voice.
    bool Play(int serialId, int clip, std::string assetName, const PlaySoundParams& params, int bindingEntityId,
              Engine::Vector3 position, uint64_t order);
    void Stop(float fadeOutSeconds);
    void Pause(float fadeOutSeconds);
    void Resume(float fadeInSeconds);
    // Advances the fade and frees the agent once the device voice has ended.
    void Update(float realElapseSeconds);
    void RefreshVolume();
    // Stops the device voice and frees the agent.
    void Reset();
    void FadeTo(float target, float seconds, AfterFade then);

    SoundGroup& group_;
    AudioDevice& device_;
    int serialId_ = 0;
    int voice_ = 0;
    std::string assetName_;
    PlaySoundParams params_;
    int bindingEntityId_ = 0;
    Engine::Vector3 position_;
    uint64_t order_ = 0; // when it started, for replacing the oldest
    bool paused_ = false;
    float fade_ = 1.0f;
    float fadeTarget_ = 1.0f;
    float fadeSpeed_ = 0.0f; // per second; 0 when not fading
    AfterFade afterFade_ = AfterFade::None;
    float volume_ = 0.0f;
};

} // namespace Framework
