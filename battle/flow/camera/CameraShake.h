#pragma once

namespace Kestrune {

// A camera shake: the noise amplitude follows its target at once, the frequency eases towards its target by
// `lerpSpeed` x frame time; the targets fall back to 0 after the shake's duration of game time.
struct CameraShake {
    float lerpSpeed = 5.0f;
    float targetAmplitude = 0.0f;
    float targetFrequency = 0.0f;
    float left = 0.0f;

    // Replaces a running shake.
    void Start(float duration, float amplitude, float frequency);
    void Reset() { targetAmplitude = targetFrequency = left = 0.0f; }
    // One frame: moves the gains of the noise channel.
    void Step(float dt, float& amplitudeGain, float& frequencyGain);
};

} // namespace Kestrune
