/*
 * Fills and resets the two sound events. Create gets an object from Acquire and sets every data
 * member, so nothing left in it can show through; Clear puts the members back to their initial
 * values.
 */
#include "platform/framework/sound/PlaySoundEventArgs.h"

namespace Framework {

PlaySoundSuccessEventArgs* PlaySoundSuccessEventArgs::Create(int serialId, std::string assetName, float duration,
                                                             const void* userData) {
    PlaySoundSuccessEventArgs* e = Acquire();
    e->serialId = serialId;
    e->soundAssetName = std::move(assetName);
    e->duration = duration;
    e->userData = userData;
    return e;
}

// Must cover every data member, so a field added to the class needs a line here and in Create. The
// user data pointer is only forgotten, not freed.
void PlaySoundSuccessEventArgs::Clear() {
    serialId = 0;
    soundAssetName.clear();
    duration = 0.0f;
    userData = nullptr;
}

PlaySoundFailureEventArgs* PlaySoundFailureEventArgs::Create(int serialId, std::string assetName,
                                                             std::string groupName, PlaySoundErrorCode code,
                                                             std::string message, const void* userData) {
    PlaySoundFailureEventArgs* e = Acquire();
    e->serialId = serialId;
    e->soundAssetName = std::move(assetName);
    e->soundGroupName = std::move(groupName);
    e->errorCode = code;
    e->errorMessage = std::move(message);
    e->userData = userData;
    return e;
}

void PlaySoundFailureEventArgs::Clear() {
    serialId = 0;
    soundAssetName.clear();
    soundGroupName.clear();
    // The reset value is itself a real error code, so the code alone does not tell a cleared event
    // from a filled one.
    errorCode = PlaySoundErrorCode::SoundGroupNotExist;
    errorMessage.clear();
    userData = nullptr;
}

} // namespace Framework
