#pragma once

#include <vector>

#include "app/timers/TimerMgr.h"
#include "data/save/records/PlayerQuestData.h"
#include "meta/controllers/quests/QuestEnums.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
class Slider;
class Text;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class DataTable_MissionActive;
class MissionBoxItem;

// A daily or weekly page: its quest list, score boxes, score, slider and the countdown to its reset.
class PeriodMissionView : public Engine::Component {
public:
    // Finds the children and fills the quest list (once; the template builds the children after the
    // components).
    void Bind();
    // Takes the page's box rows (ascending gears), binds the controller's score record, draws the boxes and
    // starts the countdown; subscribes to the page's change event once until OnClose.
    void InitData(const std::vector<const DataTable_MissionActive*>& list);
    // Drops the change subscription and the countdown.
    void OnClose();

    const QuestRewardData* rewardData() const { return rewardData_; }
    const std::vector<MissionBoxItem*>& boxItems() const { return boxItems_; }
    int maxScore() const { return maxScore_; }

protected:
    explicit PeriodMissionView(QuestTab tab) : tab_(tab) {}
    void Update() override;
    void OnDestroy() override;

private:
    void OnQuestChanged(const void* sender, Framework::GameEventArgs& e);
    void RefreshBoxes();
    void RefreshSlider();
    std::vector<QuestData> SortedQuests() const;
    int EventId() const;
    int SecondsToReset() const;
    Engine::UI::LoopListViewItem* BuildItem(Engine::UI::LoopListView& list, int index);

    QuestTab tab_;
    Engine::UI::Text* mText_Time = nullptr;
    std::vector<MissionBoxItem*> boxItems_;
    const QuestRewardData* rewardData_ = nullptr;
    Engine::UI::LoopListView* mLoopListView = nullptr;
    TimerMgr mTimerMgr;
    std::vector<QuestData> questData_;
    Engine::UI::Slider* mSlider = nullptr;
    int maxScore_ = 0;
    std::vector<const DataTable_MissionActive*> scoreListData_;
    Engine::UI::Text* m_Text_Score = nullptr;
    bool subscribed_ = false;
    bool bound_ = false;
};

class DailyMissionView final : public PeriodMissionView {
public:
    DailyMissionView() : PeriodMissionView(QuestTab::Daily) {}
};

class WeeklyMissionView final : public PeriodMissionView {
public:
    WeeklyMissionView() : PeriodMissionView(QuestTab::Weekly) {}
};

// The achievement page: one row per achievement chain at its current tier.
class AchivementView final : public Engine::Component {
public:
    // Finds the list, fills it and starts listening to achievement changes (once).
    void Bind();
    const std::vector<AchivementData>& achivementDatas() const { return achivementDatas_; }

protected:
    void OnDestroy() override;

private:
    void OnQuestChanged(const void* sender, Framework::GameEventArgs& e);
    Engine::UI::LoopListViewItem* BuildItem(Engine::UI::LoopListView& list, int index);

    Engine::UI::LoopListView* mListView = nullptr;
    std::vector<AchivementData> achivementDatas_;
    bool subscribed_ = false;
    bool bound_ = false;
};

} // namespace Kestrune
