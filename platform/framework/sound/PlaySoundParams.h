#pragma once

namespace Framework {

// How a sound plays in its group.
struct PlaySoundParams {
    float time = 0.0f;           // start this many seconds into the clip
    bool muteInSoundGroup = false;
    bool loop = false;
    int priority = 0;            // a higher one may take the agent of a lower one when the group is full
    float volumeInSoundGroup = 1.0f;
    float fadeInSeconds = 0.0f;
    float spatialBlend = 0.0f;   // 0 flat, 1 fully positional
};

} // namespace Framework
