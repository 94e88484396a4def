/*
 * Counts unscaled frame time towards a delay, then runs the action at most once.
 */
#include "sdk/core/update/Tasks.h"

#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy {

void TaskAction::Update() {
    if (isDone_) return;
    timer_ += Platform::SdkPlatform::Frames().UnscaledDeltaTime();
    // Strictly greater: a delay of 0.5 with frames of 0.25 fires on the third, at 0.75.
    if (afterTime_ < timer_) {
        // Set before the call, so an Update from within the action returns at once.
        isDone_ = true;
        if (!onDone_) return;
        try {
            onDone_();
        } catch (...) {
            PlovyLog::LogFormat("[Task]", "TaskAction : {0}", DescribeCurrentException());
        }
    }
}

} // namespace Plovy
