/*
 * Runs one device voice at a time, with its volume and fades. Play claims the voice; Stop, Pause
 * and Resume either act at once or set up a fade through FadeTo, which Update advances and
 * completes. A nonzero serial id marks the agent as taken, and Reset is the single way back to
 * free.
 */
#include "platform/framework/sound/SoundAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioDevice.h"
#include "platform/framework/sound/SoundGroup.h"

namespace Framework {

bool SoundAgent::Play(int serialId, int clip, std::string assetName, const PlaySoundParams& params,
                      int bindingEntityId, Engine::Vector3 position, uint64_t order) {
    if (IsPlaying()) Reset();
    fade_ = params.fadeInSeconds > 0.0f ? 0.0f : 1.0f;
    params_ = params;
    volume_ = 0.0f;
    // The voice starts silent and RefreshVolume sets the real level below, so a fade-in or a mute
    // holds from the beginning.
    int voice = device_.Play(clip, 0.0f, params.loop, params.time);
    // The serial id is not set yet, so the agent stays free after a failure.
    if (voice == 0) return false;
    serialId_ = serialId;
    voice_ = voice;
    assetName_ = std::move(assetName);
    bindingEntityId_ = bindingEntityId;
    position_ = position;
    order_ = order;
    paused_ = false;
    fadeSpeed_ = 0.0f;
    afterFade_ = AfterFade::None;
    if (params.fadeInSeconds > 0.0f) FadeTo(1.0f, params.fadeInSeconds, AfterFade::None);
    RefreshVolume();
    return true;
}

void SoundAgent::FadeTo(float target, float seconds, AfterFade then) {
    fadeTarget_ = target;
    // The fade takes the full time from wherever it stands: from 0.25 to 0 in 0.5 seconds gives a
    // speed of 0.5 per second. Callers make sure that seconds is above zero.
    fadeSpeed_ = std::abs(target - fade_) / seconds;
    afterFade_ = then;
    if (fadeSpeed_ == 0.0f) fadeSpeed_ = 1.0f / seconds; // already there: finish on the next update
}

void SoundAgent::Stop(float fadeOutSeconds) {
    if (!IsPlaying()) return;
    // Update does not advance fades of a paused sound, so a fade-out would never end; it is
    // stopped at once instead.
    if (fadeOutSeconds <= 0.0f || paused_) {
        Reset();
        return;
    }
    FadeTo(0.0f, fadeOutSeconds, AfterFade::Stop);
}

void SoundAgent::Pause(float fadeOutSeconds) {
    if (!IsPlaying() || paused_) return;
    if (fadeOutSeconds <= 0.0f) {
        device_.Pause(voice_);
        paused_ = true;
        return;
    }
    FadeTo(0.0f, fadeOutSeconds, AfterFade::Pause);
}

void SoundAgent::Resume(float fadeInSeconds) {
    // A sound still fading towards a pause can be resumed too, but one fading towards a stop is
    // not brought back.
    if (!IsPlaying() || (!paused_ && afterFade_ != AfterFade::Pause)) return;
    if (paused_) {
        device_.Resume(voice_);
        paused_ = false;
        if (afterFade_ == AfterFade::Stop) return; // paused while fading out: the fade-out goes on
        if (fadeInSeconds > 0.0f) fade_ = 0.0f;
    }
    if (fadeInSeconds > 0.0f) {
        FadeTo(1.0f, fadeInSeconds, AfterFade::None);
    } else {
        fade_ = 1.0f;
        fadeSpeed_ = 0.0f;
        afterFade_ = AfterFade::None;
    }
    RefreshVolume();
}

void SoundAgent::Update(float realElapseSeconds) {
    if (!IsPlaying()) return;
    if (!device_.IsPlaying(voice_)) {
        Reset();
        return;
    }
    if (fadeSpeed_ <= 0.0f || paused_) return;
    float step = fadeSpeed_ * realElapseSeconds;
    fade_ = fade_ < fadeTarget_ ? std::min(fade_ + step, fadeTarget_) : std::max(fade_ - step, fadeTarget_);
    RefreshVolume();
    // The exact comparison works because min and max above return the target itself once the step
    // reaches it.
    if (fade_ != fadeTarget_) return;
    fadeSpeed_ = 0.0f;
    AfterFade then = afterFade_;
    afterFade_ = AfterFade::None;
    if (then == AfterFade::Stop) {
        Reset();
    } else if (then == AfterFade::Pause) {
        device_.Pause(voice_);
        paused_ = true;
    }
}

void SoundAgent::RefreshVolume() {
    if (!IsPlaying()) return;
    bool muted = group_.Mute() || params_.muteInSoundGroup;
    // For example, 0.8 for the group, 0.5 for the sound and 0.25 for the fade give 0.1. Muting
    // leaves the fade untouched, so it goes on unheard.
    volume_ = muted ? 0.0f : group_.Volume() * params_.volumeInSoundGroup * fade_;
    device_.SetVolume(voice_, volume_);
}

void SoundAgent::Reset() {
    if (voice_ != 0) device_.Stop(voice_);
    serialId_ = 0;
    voice_ = 0;
    assetName_.clear();
    bindingEntityId_ = 0;
    paused_ = false;
    fade_ = 1.0f;
    fadeSpeed_ = 0.0f;
    afterFade_ = AfterFade::None;
    volume_ = 0.0f;
}

} // namespace Framework
