#pragma once

#include <array>
#include <string_view>

#include "platform/engine/Random.h"

namespace Engine {
class Animator;
}

namespace Kestrune {

// The home screen's hero model: after 7.4 s in its base clip it plays one of its idle variations, and a tap
// plays one of its show moves. The picks come from a stream of their own, seeded by the run's seed, so that
// the menu's looks never shift the draws of play.
class MenuHeroAnimation {
public:
    static constexpr std::array<std::string_view, 2> RoleShowAni{"Show", "Show02"};
    static constexpr std::array<std::string_view, 2> RoleIdleAni{"idle2", "idle3"};
    static constexpr float playTime = 7.4f;

    MenuHeroAnimation();

    // Once a frame: the idle time grows only while the hero plays its base clip.
    void Update(Engine::Animator* animator, float elapseSeconds);
    // A show move, unless one is playing.
    void PlayOutRoleShow(Engine::Animator* animator);

    float idleTime() const { return currentplayTime; }

private:
    // The first clip of the animator's layer 0, or "" without one.
    static std::string_view CurrentClip(const Engine::Animator& animator);
    void SetRandomTrigger(Engine::Animator& animator, const std::array<std::string_view, 2>& triggers);

    float currentplayTime = 0.0f;
    Engine::Random random_;
};

} // namespace Kestrune
