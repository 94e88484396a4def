/*
 * Hands fire-animation values to the engine's animator, the overload picking an integer, float or
 * switch; only the integer form uses its speed, written to "AnimationSpeed" before the clip value.
 */
#include "battle/skills/component/AnimatorAdapter.h"

#include "platform/engine/animation/Animator.h"

namespace Kestrune {

void AnimatorAdapter::PlayAnimByTrigger(const std::string& name, int value, float speed) {
    animator.SetFloat("AnimationSpeed", speed);
    animator.SetInteger(name, value);
}

void AnimatorAdapter::PlayAnimByTrigger(const std::string& name, float value, float) { animator.SetFloat(name, value); }

void AnimatorAdapter::PlayAnimByTrigger(const std::string& name, bool value) { animator.SetBool(name, value); }

} // namespace Kestrune
