#pragma once

#include <functional>

namespace Kestrune {

// What the battle layer runs in the fight procedure, installed by the program (the shell does not know the
// battle): on entering the fight, every frame, and on leaving it.
struct FightHooks {
    std::function<void()> onEnter;
    std::function<void(float elapseSeconds, float realElapseSeconds)> onUpdate;
    std::function<void()> onLeave;

    inline static FightHooks* installed = nullptr;
};

} // namespace Kestrune
