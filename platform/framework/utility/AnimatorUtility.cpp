/*
 * Looks up a clip's length by a linear scan; a result of 0 does not tell a missing clip from one
 * of zero length.
 */
#include "platform/framework/utility/AnimatorUtility.h"

#include "platform/engine/animation/Animator.h"

namespace Framework::Utility {

float GetAnimatorLength(const Engine::Animator* animator, std::string_view name) {
    if (!animator) return 0.0f;
    for (const Engine::AnimationClip& clip : animator->animationClips())
        if (clip.name == name) return clip.length;
    return 0.0f;
}

} // namespace Framework::Utility
