#pragma once

#include "battle/skills/SkillServices.h"

namespace Engine {
class Animator;
}

namespace Kestrune {

// The role's animator parameters as the fire animations set them: an integer clip value with the clip speed,
// a float, a switch.
class AnimatorAdapter final : public ISkillAnimator {
public:
    explicit AnimatorAdapter(Engine::Animator& animator) : animator(animator) {}
    void PlayAnimByTrigger(const std::string& name, int value, float speed) override;
    void PlayAnimByTrigger(const std::string& name, float value, float speed) override;
    void PlayAnimByTrigger(const std::string& name, bool value) override;

private:
    Engine::Animator& animator;
};

} // namespace Kestrune
