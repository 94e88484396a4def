#pragma once

#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

// A login reward was taken.
struct OnLoginSevenDayChangedEventArgs : Framework::GameEventArgsOf<OnLoginSevenDayChangedEventArgs> {
    static OnLoginSevenDayChangedEventArgs* Create() { return Acquire(); }
};

// The home screen's activity entries must be redrawn.
struct OnRefreshActivityEnter : Framework::GameEventArgsOf<OnRefreshActivityEnter> {
    static OnRefreshActivityEnter* Create() { return Acquire(); }
};

// The seven-day quest form redraws its day badges.
struct OnSevenDayQuestRedDotEventArgs : Framework::GameEventArgsOf<OnSevenDayQuestRedDotEventArgs> {
    static OnSevenDayQuestRedDotEventArgs* Create() { return Acquire(); }
};

} // namespace Kestrune
