/*
 * Four event types without data of their own, one per quest family, each handed out by Create
 * through the Acquire of their common base. A listener learns only which family changed and has to
 * look up the quests' new state itself.
 */
#pragma once

#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

struct OnDailyQuestChangedEventArgs : Framework::GameEventArgsOf<OnDailyQuestChangedEventArgs> {
    static OnDailyQuestChangedEventArgs* Create() { return Acquire(); }
};

struct OnWeeklyQuestChangedEventArgs : Framework::GameEventArgsOf<OnWeeklyQuestChangedEventArgs> {
    static OnWeeklyQuestChangedEventArgs* Create() { return Acquire(); }
};

struct OnAchievementQuestChangedEventArgs : Framework::GameEventArgsOf<OnAchievementQuestChangedEventArgs> {
    static OnAchievementQuestChangedEventArgs* Create() { return Acquire(); }
};

struct OnSevenDayQuestChangedEventArgs : Framework::GameEventArgsOf<OnSevenDayQuestChangedEventArgs> {
    static OnSevenDayQuestChangedEventArgs* Create() { return Acquire(); }
};

} // namespace Kestrune
