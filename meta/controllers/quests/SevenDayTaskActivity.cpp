/*
 * Ties the seven-day quest event to a badge. Initialize subscribes and registers CanReward as the
 * badge's test; each event then refreshes the badge and fires a red-dot event for other listeners.
 * CanReward also rebuilds the list of claimable days, so that list is as fresh as the last time
 * the test ran.
 */
#include "meta/controllers/quests/SevenDayTaskActivity.h"

#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "meta/controllers/quests/ActivityEvents.h"
#include "meta/controllers/quests/QuestEvents.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr const char* kBadge = "SevenDayTask";
constexpr int kDays = 7;

Framework::EventHandler Handler(SevenDayTaskActivity* self) {
    return Framework::EventHandler::Bind<&SevenDayTaskActivity::OnRefreshRedDot>(self);
}

} // namespace

SevenDayTaskActivity::~SevenDayTaskActivity() {
    // End clears the flag, so this acts only on an activity destroyed while still subscribed, and
    // only if the event component still exists.
    if (subscribed_ && Game::Event) Game::Event->SafeUnsubscribe(OnSevenDayQuestChangedEventArgs::EventId(), Handler(this));
}

void SevenDayTaskActivity::Initialize(ActivityData& activityData) {
    BaseActivity::Initialize(activityData);
    Meta::Events().SafeSubscribe(OnSevenDayQuestChangedEventArgs::EventId(), Handler(this));
    subscribed_ = true;
    MetaHooks::Current().RegisterRedDot(kBadge, [this] { return CanReward(); }, {});
    // Sets the badge at once instead of leaving it until the first quest event.
    MetaHooks::Current().RefreshRedDot(kBadge);
}

void SevenDayTaskActivity::End() {
    canRewardDays_.clear();
    BaseActivity::End();
    Meta::Events().SafeUnsubscribe(OnSevenDayQuestChangedEventArgs::EventId(), Handler(this));
    subscribed_ = false;
}

void SevenDayTaskActivity::OnRefreshRedDot(const void*, Framework::GameEventArgs&) {
    MetaHooks::Current().RefreshRedDot(kBadge);
    Meta::Events().Fire(this, OnSevenDayQuestRedDotEventArgs::Create());
}

bool SevenDayTaskActivity::CanReward() {
    canRewardDays_.clear();
    // The index counts from 0 while days count from 1: an index of 2 admits days 1 to 3, and one
    // above 6 still stops at day 7.
    const int days = DayIndex();
    for (int day = 1; day <= kDays; ++day)
        if (day - 1 <= days && MetaHooks::Current().HasFinishedSevenDayQuest(day)) canRewardDays_.push_back(day);
    return !canRewardDays_.empty();
}

} // namespace Kestrune
