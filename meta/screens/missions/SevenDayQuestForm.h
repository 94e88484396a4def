#pragma once

#include <memory>
#include <vector>

#include "app/timers/TimerMgr.h"
#include "app/ui/UGuiForm.h"
#include "data/save/records/PlayerQuestData.h"
#include "meta/controllers/quests/QuestEnums.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
class Slider;
class Toggle;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class DataTable_CreatRoleTask;
class DataTable_CreatRoleTaskBonus;
class SevenDayTaskActivity;

// One quest row of a seven-day tab: its title, progress, score and claim button.
class SevenDayTaskItem final : public Engine::Component {
public:
    void ShowItemView(const QuestData& questData);
    // Claims the quest through the quest controller, which adds its score.
    void RewardQuest();

    const QuestData& questData() const { return mQuestData; }

private:
    QuestData mQuestData;
    const DataTable_CreatRoleTask* confData = nullptr;
};

// A score box of the seven-day quests: its threshold, state and claim button.
class SevenDayTaskBoxItem final : public Engine::Component {
public:
    void SetData(QuestState state, const DataTable_CreatRoleTaskBonus& row);
    void RefreshState(QuestState state);
    // Claims the box through the quest controller, which grants and saves its items; a box that cannot be
    // claimed (short of points, or already claimed) gives nothing.
    void Reward();
    // The box's rewards in the form's reward tips, when the template has them.
    void ShowReward();

    QuestState state() const { return state_; }

private:
    const DataTable_CreatRoleTaskBonus* mConfData = nullptr;
    QuestState state_ = QuestState::UnFinished;
};

// The seven-day quests: a tab per day (locked until the day is reached, badged while it holds a finished
// quest), the day's quests, the score with its boxes and bar, and the activity's time left; closed when the
// activity ends.
class SevenDayQuestForm final : public UGuiForm {
public:
    static constexpr int kDays = 7;

    // Shows the quests of a day (1 to 7).
    void ShowTaskDatas(int day);
    void RefreshBoxData();
    void RefreshDotView();

    int showIndex() const { return showIndex_; }
    const std::vector<QuestData>& shownQuests() const { return showQuestList_; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void InitDaysChanged();
    void Subscribe(bool on);
    void OnRefreshView(const void* sender, Framework::GameEventArgs& e);
    void OnRefreshRedDot(const void* sender, Framework::GameEventArgs& e);
    Engine::UI::LoopListViewItem* OnGetItemByIndex(Engine::UI::LoopListView& list, int index);

    std::vector<Engine::UI::Toggle*> days_;
    Engine::UI::LoopListView* mMissionList_ = nullptr;
    std::vector<SevenDayTaskBoxItem*> missionBoxItems_;
    std::vector<Engine::UI::Slider*> sliders_;
    int showIndex_ = 0;
    std::vector<QuestData> showQuestList_;
    SevenDayTaskActivity* mActivity_ = nullptr;
    std::unique_ptr<TimerMgr> timerMgr_;
    int activityEndTimeId_ = 0;
};

} // namespace Kestrune
