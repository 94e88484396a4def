/*
 * Feeds the mission pages: score boxes, slider, countdown and quest list for the daily and weekly
 * periods, and a list for the achievements. Each view holds a sorted copy of its quests, from
 * which the list's callback builds rows by index. A change event replaces the copy and then
 * refreshes the rows. The period views subscribe in InitData and let go in OnClose, while the
 * achievement view stays subscribed from Bind until it is destroyed.
 */
#include "meta/screens/missions/MissionViews.h"

#include "app/Game.h"
#include "app/text/TimeUtils.h"
#include "app/utility/TransformSearch.h"
#include "data/tables/DataTable_MissionActive.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/quests/QuestEvents.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/missions/MissionItems.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

template <typename T>
T* Found(Engine::Component& owner, std::string_view name) {
    Engine::Transform* t = GetTransformInChild(owner.transform(), name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

} // namespace

void PeriodMissionView::Bind() {
    // The form binds the view once and InitData asks again at each opening; the flag keeps the
    // list from being initialised twice.
    if (bound_) return;
    bound_ = true;
    mText_Time = Found<Engine::UI::Text>(*this, "Text_Time");
    if (Engine::Transform* boxes = GetTransformInChild(transform(), "BoxContent"))
        boxes->gameObject()->GetComponentsInChildren(boxItems_, true);
    mSlider = Found<Engine::UI::Slider>(*this, "Slider");
    m_Text_Score = Found<Engine::UI::Text>(*this, "Text_Score");
    mLoopListView = Found<Engine::UI::LoopListView>(*this, "MissionList");
    // Fetched before the list is set up, because the list takes its count from it and BuildItem
    // reads from it.
    questData_ = SortedQuests();
    if (mLoopListView)
        mLoopListView->InitListView(static_cast<int>(questData_.size()),
                                    [this](Engine::UI::LoopListView& list, int index) { return BuildItem(list, index); });
}

// The countdown advances by the frame time, so it moves only while this component is updated.
void PeriodMissionView::Update() { mTimerMgr.LogicUpdate(Engine::Time::deltaTime()); }

// Covers a view destroyed without being closed; after a normal close the cleared flag means there
// is nothing left to unsubscribe.
void PeriodMissionView::OnDestroy() { OnClose(); }

std::vector<QuestData> PeriodMissionView::SortedQuests() const {
    MissionQuestCtrl* quests = Screens::Quests();
    // No controller gives an empty list. Below, as in the next two methods, any tab other than
    // Daily counts as weekly.
    if (!quests) return {};
    return tab_ == QuestTab::Daily ? quests->GetDailyQuestSortData() : quests->GetWeeklyQuestSortData();
}

int PeriodMissionView::EventId() const {
    return tab_ == QuestTab::Daily ? OnDailyQuestChangedEventArgs::EventId() : OnWeeklyQuestChangedEventArgs::EventId();
}

int PeriodMissionView::SecondsToReset() const {
    ClientTime* clock = ClientTime::Instance();
    if (!clock) return 0;
    return tab_ == QuestTab::Daily ? clock->GetSecond2NextDay() : clock->GetSecond2NexWeek();
}

Engine::UI::LoopListViewItem* PeriodMissionView::BuildItem(Engine::UI::LoopListView& list, int index) {
    // The quest list can become shorter than the count the list view was given, so an index past
    // the end yields no row.
    if (index < 0 || index >= static_cast<int>(questData_.size())) return nullptr;
    // The name must match the template's spelling exactly.
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("MissonItem");
    if (!item) return nullptr;
    if (auto* row = item->gameObject()->GetComponent<MissionItem>()) row->ShowItemView(questData_[static_cast<size_t>(index)]);
    return item;
}

void PeriodMissionView::InitData(const std::vector<const DataTable_MissionActive*>& list) {
    Bind();
    scoreListData_ = list;
    MissionQuestCtrl* quests = Screens::Quests();
    // Points into the controller's own record instead of copying it, so later refreshes read the
    // current score without fetching it again.
    rewardData_ = quests ? (tab_ == QuestTab::Daily ? &quests->record().dailyRewardData : &quests->record().weeklyRewardData)
                         : nullptr;
    // The last row's threshold counts as the full score, so the rows must come in rising order.
    // With 20, 50 and 100 the full score is 100.
    maxScore_ = list.empty() ? 0 : list.back()->ActivityGear();
    RefreshBoxes();
    RefreshSlider();
    // Cleared before a timer is added, or a second call would leave two countdowns writing the
    // same text.
    mTimerMgr.Clear();
    // Read once per call; the callback then subtracts the timer's own time. With 3600 seconds at
    // the start and 10.4 elapsed, 10 is taken off and 3590 is shown.
    const int seconds = SecondsToReset();
    mTimerMgr.AddTimer(1, static_cast<float>(seconds), {}, [this, seconds](float, int32_t guid) {
        const TimerMgr::Timer* timer = mTimerMgr.Get(guid);
        const int elapsed = timer ? static_cast<int>(timer->CurTime()) : 0;
        if (mText_Time) mText_Time->setText(TimeUtils::GetTimeStrByTime(seconds - elapsed));
    });
    // Subscribing comes last, so the handler finds the rows and record in place. The flag prevents
    // a second subscription when InitData runs again, and stays false if there is no event
    // component, so the next call tries again.
    if (!subscribed_)
        if (Framework::EventComponent* events = Screens::Events()) {
            events->Subscribe(EventId(), Framework::EventHandler::Bind<&PeriodMissionView::OnQuestChanged>(this));
            subscribed_ = true;
        }
}

void PeriodMissionView::OnClose() {
    if (subscribed_)
        if (Framework::EventComponent* events = Screens::Events())
            events->Unsubscribe(EventId(), Framework::EventHandler::Bind<&PeriodMissionView::OnQuestChanged>(this));
    subscribed_ = false;
    // The countdown's callback captures this view, so it must not remain after closing.
    mTimerMgr.Clear();
}

void PeriodMissionView::RefreshBoxes() {
    MissionQuestCtrl* quests = Screens::Quests();
    if (!rewardData_ || !quests) return;
    if (m_Text_Score) m_Text_Score->setText(std::to_string(rewardData_->activeValue));
    // Boxes and rows are paired by position and the loop ends with the shorter list; surplus boxes
    // are not touched.
    for (size_t k = 0; k < boxItems_.size() && k < scoreListData_.size(); ++k) {
        const DataTable_MissionActive& row = *scoreListData_[k];
        boxItems_[k]->SetData(quests->BoxState(tab_, row.Id()), row);
    }
}

void PeriodMissionView::RefreshSlider() {
    if (mSlider && rewardData_)
        mSlider->setValue(maxScore_ > 0 ? static_cast<float>(rewardData_->activeValue) / static_cast<float>(maxScore_) : 0.0f);
}

void PeriodMissionView::OnQuestChanged(const void*, Framework::GameEventArgs&) {
    RefreshBoxes();
    RefreshSlider();
    // The copy must be replaced before the list is refreshed, since BuildItem reads its rows from
    // it.
    questData_ = SortedQuests();
    if (mLoopListView) mLoopListView->RefreshAllShownItem();
}

void AchivementView::Bind() {
    if (bound_) return;
    bound_ = true;
    mListView = Found<Engine::UI::LoopListView>(*this, "ScrollList");
    // Without a controller the list starts empty.
    if (MissionQuestCtrl* quests = Screens::Quests()) achivementDatas_ = quests->GetAchivementSortData();
    if (mListView)
        mListView->InitListView(static_cast<int>(achivementDatas_.size()),
                                [this](Engine::UI::LoopListView& list, int index) { return BuildItem(list, index); });
    // Subscribed while binding, not at each opening, so changes reach this view for as long as it
    // lives.
    if (Framework::EventComponent* events = Screens::Events()) {
        events->Subscribe(OnAchievementQuestChangedEventArgs::EventId(),
                          Framework::EventHandler::Bind<&AchivementView::OnQuestChanged>(this));
        subscribed_ = true;
    }
}

void AchivementView::OnDestroy() {
    // The event component must not keep a handler that points to a destroyed view.
    if (!subscribed_) return;
    if (Framework::EventComponent* events = Screens::Events())
        events->Unsubscribe(OnAchievementQuestChangedEventArgs::EventId(),
                            Framework::EventHandler::Bind<&AchivementView::OnQuestChanged>(this));
    subscribed_ = false;
}

Engine::UI::LoopListViewItem* AchivementView::BuildItem(Engine::UI::LoopListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(achivementDatas_.size())) return nullptr;
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("AchivementItem");
    if (!item) return nullptr;
    // An item without the row component is still returned, but nothing is filled in.
    if (auto* row = item->gameObject()->GetComponent<AchivementItem>())
        row->ShowItemView(achivementDatas_[static_cast<size_t>(index)]);
    return item;
}

void AchivementView::OnQuestChanged(const void*, Framework::GameEventArgs&) {
    // If the controller is gone the previous copy stays, and the rows are redrawn from that.
    if (MissionQuestCtrl* quests = Screens::Quests()) achivementDatas_ = quests->GetAchivementSortData();
    if (mListView) mListView->RefreshAllShownItem();
}

} // namespace Kestrune
