/*
 * Routes a state's entry and exit through its owner, if any, so that the held list follows, and
 * resets the state's own fields.
 */
#include "battle/entities/states/State.h"

namespace Kestrune {

void State::Enter(bool exitConflictStates) {
    if (owner_) owner_->EnterState(this, exitConflictStates, false);
    else Entered();
}

void State::Entered() {
    m_TimerOnly = false;
    // Entering while already playing does not restart the timer.
    if (m_IsPlaying) {
        OnEnterIsPlaying();
        return;
    }
    Start();
}

void State::Exit(bool byOwner) {
    if (!byOwner && owner_) owner_->ExitState(this);
    else OnExited();
}

void State::Clear() {
    owner_ = nullptr;
    m_IsPlaying = false;
    m_TimerOnly = false;
    Timer.SetRunedTime(0.0f);
}

} // namespace Kestrune
