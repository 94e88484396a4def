/*
 * Drives the hero model's animator: Update counts time spent in the base clip and fires a random
 * idle variation, while PlayOutRoleShow fires a show move on request.
 */
#include "meta/screens/home/MenuHeroAnimation.h"

#include <algorithm>

#include "common/random/RandomUtil.h"
#include "platform/engine/animation/Animator.h"

namespace Kestrune {

namespace {

bool In(const std::array<std::string_view, 2>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Casting through uint32_t leaves the upper 32 bits zero, so -1 would give 4294967295.
MenuHeroAnimation::MenuHeroAnimation() : random_(static_cast<uint64_t>(static_cast<uint32_t>(RandomUtil::Seed()))) {}

std::string_view MenuHeroAnimation::CurrentClip(const Engine::Animator& animator) {
    const std::vector<Engine::AnimatorClipInfo> clips = animator.GetCurrentAnimatorClipInfo(0);
    return clips.empty() ? std::string_view() : std::string_view(clips.front().clip->name);
}

void MenuHeroAnimation::SetRandomTrigger(Engine::Animator& animator, const std::array<std::string_view, 2>& triggers) {
    // Must precede the draw, which then uses random_.
    const RandomUtil::UseGenerator own(random_);
    animator.SetTrigger(triggers[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(triggers.size())))]);
}

void MenuHeroAnimation::Update(Engine::Animator* animator, float elapseSeconds) {
    if (!animator) return;
    // Tested before this frame's time is added, so the trigger comes on the update after playTime
    // is passed.
    if (currentplayTime > playTime) {
        SetRandomTrigger(*animator, RoleIdleAni);
        currentplayTime = 0.0f;
    }
    const std::string_view clip = CurrentClip(*animator);
    // With no clip playing, neither list matches and the time grows too.
    if (!In(RoleShowAni, clip) && !In(RoleIdleAni, clip)) currentplayTime += elapseSeconds;
}

void MenuHeroAnimation::PlayOutRoleShow(Engine::Animator* animator) {
    if (animator && !In(RoleShowAni, CurrentClip(*animator))) SetRandomTrigger(*animator, RoleShowAni);
}

} // namespace Kestrune
