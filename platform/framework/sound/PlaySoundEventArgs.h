/*
 * Defines the two reports that can follow a request to play a sound, one for the start and one for
 * a failure with its reason.
 */
#pragma once

#include <string>

#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// The first two are found when the sound is requested, the last two when it is due to start.
// IgnoredDueToLowPriority also covers an agent that got no voice from the device.
enum class PlaySoundErrorCode { SoundGroupNotExist, SoundGroupHasNoAgent, LoadAssetFailure, IgnoredDueToLowPriority };

// A sound started playing.
class PlaySoundSuccessEventArgs final : public GameEventArgsOf<PlaySoundSuccessEventArgs> {
public:
    // The number that PlaySound returned, by which a listener can match the event to its request.
    int serialId = 0;
    std::string soundAssetName;
    float duration = 0.0f; // seconds of real time from the request
    const void* userData = nullptr;

    static PlaySoundSuccessEventArgs* Create(int serialId, std::string assetName, float duration,
                                             const void* userData);
    void Clear() override;
};

// A sound could not be played.
class PlaySoundFailureEventArgs final : public GameEventArgsOf<PlaySoundFailureEventArgs> {
public:
    int serialId = 0;
    std::string soundAssetName;
    std::string soundGroupName;
    PlaySoundErrorCode errorCode = PlaySoundErrorCode::SoundGroupNotExist;
    std::string errorMessage;
    // Handed through unchanged from the PlaySound call; the event does not own it.
    const void* userData = nullptr;

    static PlaySoundFailureEventArgs* Create(int serialId, std::string assetName, std::string groupName,
                                             PlaySoundErrorCode code, std::string message, const void* userData);
    void Clear() override;
};

} // namespace Framework
