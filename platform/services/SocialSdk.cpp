/*
 * Finishes initialisation inside the call, so IsInitialized already holds the outcome when
 * onInitComplete runs.
 */
#include "platform/services/SocialSdk.h"

namespace Platform {

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
    initialized_ = !failNextInit_;
    failNextInit_ = false;
    onHide_ = std::move(onHideUnity);
    if (onInitComplete) onInitComplete();
}

} // namespace Platform
