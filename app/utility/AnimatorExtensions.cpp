/*
 * Forwards clip length lookups to the framework's animator helper and keeps no state.
 */
#include "app/utility/AnimatorExtensions.h"

#include "platform/framework/utility/AnimatorUtility.h"

namespace Kestrune {

float GetClipLength(const Engine::Animator* animator, std::string_view name) {
    return Framework::Utility::GetAnimatorLength(animator, name);
}

} // namespace Kestrune
