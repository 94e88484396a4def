#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/timers/TimerMgr.h"

namespace Kestrune {

// The merge show of the shop: a weapon and what it turned into, over a paused game. Its timers run on real
// time: after 2 s the show's step runs, after 3 s the result's name and description show and the show can be
// closed.
class MergeShow {
public:
    static constexpr float kActionSeconds = 2.0f;
    static constexpr float kInfoSeconds = 3.0f;

    void Show(int skillId, int mergeResultId);
    void Advance(float realSeconds) { timers_.LogicUpdate(realSeconds); }
    // The close button (enabled once the info shows): the game resumes unless the card pick is open, and the
    // close steps run in order.
    void Close();
    // The form closes: the show's timers go.
    void Stop();

    bool isShowing() const { return showing_; }
    bool infoShown = false;
    bool canClose = false;
    int skillId = 0;
    int mergeResultId = 0;
    std::string resultName;
    std::string resultDescribe;
    // Run 2 s into the show.
    std::function<void()> mergeAniAction;
    // Run, in order, when the show closes.
    std::vector<std::function<void()>> MergeHighQulityAction;
    // The game's pause; whether the card pick form is open.
    std::function<void(bool paused)> setPaused;
    std::function<bool()> cardPickOpen;

private:
    TimerMgr timers_;
    int32_t mergeAniTime_ = 0;
    int32_t mergeAniTime1_ = 0;
    bool showing_ = false;
};

} // namespace Kestrune
