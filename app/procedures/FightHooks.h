#pragma once

#include <functional>

namespace Kestrune {

// What the battle layer runs in the fight procedure, installed by the program (the shell does not know the
// battle): on entering the fight, every frame, and on leaving it, and once the HUD has opened.
struct FightHooks {
    std::function<void()> onEnter;
    std::function<void(float elapseSeconds, float realElapseSeconds)> onUpdate;
    std::function<void()> onLeave;
    // The battle HUD has opened and the hero exists (none: the hero counts as existing): the fight starts.
    std::function<bool()> heroExists;
    std::function<void()> onFightStart;

    inline static FightHooks* installed = nullptr;
};

} // namespace Kestrune
