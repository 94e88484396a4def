#pragma once

#include <cstdint>

#include "app/timers/TimerMgr.h"

namespace Engine {
class GameObject;
}

namespace Kestrune {

// A small bubble of the shop that hides itself after a while. Showing it again starts its countdown afresh and
// hiding it drops the countdown, so no countdown of an earlier showing is left to hide a later one early.
class TimedBubble {
public:
    void Bind(Engine::GameObject* bubble) { bubble_ = bubble; }
    Engine::GameObject* object() const { return bubble_; }
    bool IsShown() const;

    // Shows the bubble for `seconds`.
    void Show(float seconds);
    // Shows the bubble until it is hidden.
    void ShowUntilHidden();
    void Hide();
    // The countdown runs only while the bubble is on screen (shown, and its panel too).
    void Advance(float dt);

private:
    void DropCountdown();

    Engine::GameObject* bubble_ = nullptr;
    TimerMgr timers_;
    int32_t hideTimeId_ = 0;
};

// At most one bubble of the shop is shown: a bubble shown hides the one shown before.
class SingleBubble {
public:
    void OnShown(Engine::GameObject* bubble);
    void Forget() { shown_ = nullptr; }

private:
    Engine::GameObject* shown_ = nullptr;
};

} // namespace Kestrune
