/*
 * Runs the seven-day quest screen, from the day tabs down to the quest rows and score boxes.
 * OnInit collects the nodes and wires the tabs; OnOpen subscribes to the quest events, starts the
 * closing timer and selects the remembered day, and OnClose takes back the subscription and the
 * timer. Selecting a tab or receiving a quest event refills showQuestList_, which the list view's
 * callback reads by index, so it has to be replaced before the list is redrawn. Claims go through
 * the quest controller.
 */
#include "meta/screens/missions/SevenDayQuestForm.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/Game.h"
#include "app/text/FormatUtils.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/tables/DataTable_CreatRoleTask.h"
#include "data/tables/DataTable_CreatRoleTaskBonus.h"
#include "meta/controllers/quests/ActivityEvents.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/quests/QuestEvents.h"
#include "meta/controllers/quests/SevenDayTaskActivity.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/missions/MissionItems.h"
#include "meta/screens/missions/RewardIcons.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kRemainText = 500210, kDayText = 500212;
constexpr int kScoreItem = 10001;
constexpr int kListRows = 9;

// Gives null when the activity is not open or its entry has another type. The pointer is borrowed
// from the dictionary, which keeps the owner.
SevenDayTaskActivity* TaskActivity() {
    auto& open = ActivityManager::Instance().activityOpenDic;
    auto it = open.find(std::string(ActivityManager::CreatRoleTask));
    return it == open.end() ? nullptr : dynamic_cast<SevenDayTaskActivity*>(it->second.get());
}

std::string Text(int id) { return LocalizationExtension::GetInfoById(id); }

// A direct child of `root` (the row and box templates name them).
Engine::GameObject* Child(Engine::GameObject* root, std::string_view path) {
    // The text may also be a path, as in "Slider/Text_Slider". A null root gives null, so lookups
    // can be chained without checks in between.
    Engine::Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void ShowIcon(Engine::UI::Image* image, int itemId) {
    // With no path or no such resource the image keeps the sprite it has.
    const std::string path = AssetUtility::GetItemIcon(itemId);
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

// The direct children of `parent` that carry T, in child order.
template <typename T>
std::vector<T*> ChildrenWith(Engine::GameObject* parent) {
    // Children without T are skipped and take no index, so positions in the result count matching
    // children only. The form relies on this order: entry 0 of the tabs is day 1.
    std::vector<T*> found;
    if (!parent) return found;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        if (auto* c = parent->transform().GetChild(i)->gameObject()->GetComponent<T>()) found.push_back(c);
    return found;
}

} // namespace

// ---- SevenDayTaskItem ----

void SevenDayTaskItem::ShowItemView(const QuestData& questData) {
    // The row keeps its own copy, so it does not depend on the form's list, which is replaced on
    // every refresh.
    mQuestData = questData;
    confData = Tools::GetDataTableRow<DataTable_CreatRoleTask>(Game::DataTable, questData.configID);
    Engine::GameObject* root = gameObject();
    // The state nodes are switched before the config check, so they follow the quest's state even
    // when its config row is not found.
    ShowQuestState(questData.state, Child(root, "completeGo"), Child(root, "unCompleteGo"), Child(root, "hasRewardGo"));
    if (!confData) return;
    const int target = confData->MissonTarget();
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Title"),
                     Engine::UI::FormatText(Text(confData->MissionDesc()), target));
    Engine::GameObject* sliderNode = Child(root, "Slider");
    // Progress 3 of 5 gives 0.6. A target of zero or less gives 0 instead of a division by zero.
    const float value = target > 0 ? static_cast<float>(questData.process) / static_cast<float>(target) : 0.0f;
    if (auto* slider = sliderNode ? sliderNode->GetComponent<Engine::UI::Slider>() : nullptr) slider->setValue(value);
    if (Engine::GameObject* sliderText = Child(root, "Slider/Text_Slider"))
        Screens::SetText(sliderText->GetComponent<Engine::UI::Text>(),
                         std::to_string(questData.process) + "/" + std::to_string(target));
    // At zero progress the fill is made fully transparent, and any other value makes it opaque
    // again. Both cases must be set because list rows are reused and the colour stays from the
    // quest shown before.
    if (auto* fill = Screens::NodeComponent<Engine::UI::Image>(root, "Fill")) {
        Engine::Color color = fill->color();
        color.a = value == 0.0f ? 0.0f : 1.0f;
        fill->setColor(color);
    }
    // Only the first reward entry is shown, read as item id and count around the first colon:
    // "10001:20" gives the text 20 and the icon of item 10001. Without a colon the text is emptied
    // and the icon is left alone.
    const std::vector<std::string>& reward = confData->Reward();
    const std::string first = reward.empty() ? std::string() : reward.front();
    const size_t colon = first.find(':');
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Score"),
                     colon == std::string::npos ? std::string() : first.substr(colon + 1));
    if (colon != std::string::npos)
        ShowIcon(Screens::NodeComponent<Engine::UI::Image>(root, "scoreIcon"), std::atoi(first.substr(0, colon).c_str()));
}

// Does nothing until ShowItemView has found a config row, since the id to claim comes from there.
void SevenDayTaskItem::RewardQuest() {
    MissionQuestCtrl* quests = Screens::Quests();
    // The controller queues the change event the form and the activity redraw on.
    if (confData && quests) quests->RewardQuest(QuestTab::SevenDayTask, confData->Id());
}

// ---- SevenDayTaskBoxItem ----

void SevenDayTaskBoxItem::SetData(QuestState state, const DataTable_CreatRoleTaskBonus& row) {
    // The row is kept by address for the later Reward and ShowReward calls, so it must outlive its
    // use by this box.
    mConfData = &row;
    if (Engine::GameObject* score = Child(gameObject(), "Text_Value"))
        Screens::SetText(score->GetComponent<Engine::UI::Text>(), std::to_string(row.ActivityGear()));
    RefreshState(state);
}

// Split from SetData so that a claim can change the state without setting the threshold again.
void SevenDayTaskBoxItem::RefreshState(QuestState state) {
    state_ = state;
    Engine::GameObject* root = gameObject();
    ShowQuestState(static_cast<int>(state), Child(root, "canRewardGo"), Child(root, "normalGo"), Child(root, "hasRewardGo"));
}

void SevenDayTaskBoxItem::Reward() {
    MissionQuestCtrl* quests = Screens::Quests();
    // The controller's answer decides, not the state stored here. On a refusal the box keeps its
    // look and no reward window opens; on success the box is redrawn at once, without waiting for
    // an event.
    if (!mConfData || !quests || !quests->RewardBox(QuestTab::SevenDayTask, mConfData->Id())) return;
    RefreshState(QuestState::HasReward);
    RewardCtrl::Instance().OpenReward(DataUtils::GetRewardByConfigStr(mConfData->Reward()));
}

void SevenDayTaskBoxItem::ShowReward() {
    if (mConfData) ShowBoxRewardTip(*this, DataUtils::GetItemDatasByConfigStr(mConfData->Reward()));
}

// ---- SevenDayQuestForm ----

void SevenDayQuestForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    // These lists must be filled before InitDaysChanged, which walks the tabs.
    days_ = ChildrenWith<Engine::UI::Toggle>(Screens::Node(root, "DayTab"));
    missionBoxItems_ = ChildrenWith<SevenDayTaskBoxItem>(Screens::Node(root, "BoxContent"));
    sliders_ = ChildrenWith<Engine::UI::Slider>(Screens::Node(root, "Sliders"));
    mMissionList_ = Screens::NodeComponent<Engine::UI::LoopListView>(root, "MissionList");
    // The list starts with a fixed row count while showQuestList_ is still empty, so the callback
    // answers null until ShowTaskDatas sets the real count.
    if (mMissionList_)
        mMissionList_->InitListView(kListRows, [this](Engine::UI::LoopListView& list, int index) {
            return OnGetItemByIndex(list, index);
        });
    mActivity_ = TaskActivity();
    InitDaysChanged();
    timerMgr_ = std::make_unique<TimerMgr>();
}

void SevenDayQuestForm::InitDaysChanged() {
    // Without an activity the value -1 is below every index, so all tabs are locked. With a day
    // index of 2, tabs 0 to 2 are open and the later ones locked.
    const int reached = mActivity_ ? mActivity_->DayIndex() : -1;
    for (size_t i = 0; i < days_.size(); ++i) {
        Engine::GameObject* tab = days_[i]->gameObject();
        const int index = static_cast<int>(i);
        if (Engine::GameObject* label = Child(tab, "Text_Day"))
            Screens::SetText(label->GetComponent<Engine::UI::Text>(), Engine::UI::FormatText(Text(kDayText), index + 1));
        const bool locked = reached < index;
        days_[i]->setInteractable(!locked);
        Screens::SetActive(Child(tab, "lock"), locked);
        // The index is captured by value because the loop variable is gone when the tab is
        // pressed. The event for a tab being turned off is ignored; only the tab turned on loads a
        // list. Running this method a second time would add a second listener to each tab.
        days_[i]->onValueChanged.AddListener([this, index](bool on) {
            if (!on) return;
            showIndex_ = index;
            ShowTaskDatas(index + 1);
        });
    }
}

void SevenDayQuestForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Subscribe(true);
    RefreshBoxData();
    // Looked up again because the activity may have opened or ended since OnInit.
    mActivity_ = TaskActivity();
    if (mActivity_)
        activityEndTimeId_ = timerMgr_->AddTimer(1, static_cast<float>(mActivity_->GetRemainTime()),
                                                 [this](float, int32_t) { Close(); });
    // The remembered day's tab is turned on; when it already is, its list is filled here.
    if (static_cast<size_t>(showIndex_) < days_.size()) {
        Engine::UI::Toggle* tab = days_[static_cast<size_t>(showIndex_)];
        if (tab->isOn())
            ShowTaskDatas(showIndex_ + 1);
        else
            tab->setIsOn(true);
    }
    RefreshDotView();
}

void SevenDayQuestForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    timerMgr_->LogicUpdate(elapseSeconds);
    // The text is read from the activity on each update, separately from the closing timer. Once
    // no time is left, the last text stays.
    if (mActivity_ && mActivity_->GetRemainTime() > 0)
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_RemineTime"),
                         Engine::UI::FormatText(Text(kRemainText), FormatUtils::TimeFormat(mActivity_->GetRemainTime())));
}

void SevenDayQuestForm::OnClose(bool isShutdown, const std::any& userData) {
    // Zero means that no timer was started, as when the form opened without an activity. Resetting
    // the id keeps a later close from deleting the same timer twice.
    if (activityEndTimeId_ != 0) timerMgr_->DelTimer(activityEndTimeId_);
    activityEndTimeId_ = 0;
    Subscribe(false);
    UGuiForm::OnClose(isShutdown, userData);
}

void SevenDayQuestForm::Subscribe(bool on) {
    Framework::EventComponent* events = Screens::Events();
    if (!events) return;
    // One table serves both directions, so each handler that is added is also the one removed. A
    // new event belongs here and needs no separate removal.
    const std::pair<int, Framework::EventHandler> handlers[] = {
        {OnSevenDayQuestChangedEventArgs::EventId(), Framework::EventHandler::Bind<&SevenDayQuestForm::OnRefreshView>(this)},
        {OnSevenDayQuestRedDotEventArgs::EventId(), Framework::EventHandler::Bind<&SevenDayQuestForm::OnRefreshRedDot>(this)}};
    for (const auto& [id, handler] : handlers) {
        if (on)
            events->SafeSubscribe(id, handler);
        else
            events->SafeUnsubscribe(id, handler);
    }
}

void SevenDayQuestForm::ShowTaskDatas(int day) {
    MissionQuestCtrl* quests = Screens::Quests();
    // The data is replaced first because setting the count makes the callback read it. Without a
    // controller the list becomes empty.
    showQuestList_ = quests ? quests->GetSevenQuestSortData(day) : std::vector<QuestData>{};
    if (!mMissionList_) return;
    // Setting the count redraws every shown row.
    mMissionList_->SetListItemCount(static_cast<int>(showQuestList_.size()), false);
    // A newly chosen day starts at its top. OnRefreshView leaves this step out, so a claim does
    // not send the player back to the first row.
    mMissionList_->MovePanelToItemIndex(0);
}

void SevenDayQuestForm::RefreshBoxData() {
    MissionQuestCtrl* quests = Screens::Quests();
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_CreatRoleTaskBonus>() : nullptr;
    if (!quests || !table) return;
    const int score = quests->GetSevenDayTaskScore();
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_TotalScore"), std::to_string(score));
    ShowIcon(Screens::NodeComponent<Engine::UI::Image>(gameObject(), "processScoreIcon"), kScoreItem);
    const auto& rows = table->GetAllDataRows();
    std::vector<int> gears;
    // All thresholds are collected, even when there are fewer boxes than rows, because the segment
    // fill is worked out from the whole list.
    for (const DataTable_CreatRoleTaskBonus& row : rows) gears.push_back(row.ActivityGear());
    // Box i belongs to table row i, so the boxes in the template must follow the table's order.
    // Surplus boxes or rows are passed over.
    for (size_t i = 0; i < missionBoxItems_.size() && i < rows.size(); ++i)
        missionBoxItems_[i]->SetData(quests->BoxState(QuestTab::SevenDayTask, rows[i].Id()), rows[i]);
    // The bar is made of several sliders, each showing its own segment for the same score.
    for (size_t i = 0; i < sliders_.size(); ++i) sliders_[i]->setValue(MissionQuestCtrl::BoxSegmentFill(score, gears, i));
}

void SevenDayQuestForm::RefreshDotView() {
    SevenDayTaskActivity* activity = TaskActivity();
    // Called before canRewardDays() is read below; its return value is not used here.
    if (activity) activity->CanReward();
    for (size_t i = 0; i < days_.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        // The activity lists days from 1 while tabs count from 0, so day 3 lights the tab at index
        // 2. Without an activity every badge is turned off.
        const bool badge = activity && std::find(activity->canRewardDays().begin(), activity->canRewardDays().end(), day) !=
                                           activity->canRewardDays().end();
        Screens::SetActive(Child(days_[i]->gameObject(), "red"), badge);
    }
}

void SevenDayQuestForm::OnRefreshView(const void*, Framework::GameEventArgs&) {
    MissionQuestCtrl* quests = Screens::Quests();
    // The whole day is fetched again, not just the changed quest, because a claim can alter the
    // sorted order. The row data must be in place before the redraw at the end.
    showQuestList_ = quests ? quests->GetSevenQuestSortData(showIndex_ + 1) : std::vector<QuestData>{};
    RefreshBoxData();
    if (mMissionList_) mMissionList_->RefreshAllShownItem();
}

void SevenDayQuestForm::OnRefreshRedDot(const void*, Framework::GameEventArgs&) { RefreshDotView(); }

Engine::UI::LoopListViewItem* SevenDayQuestForm::OnGetItemByIndex(Engine::UI::LoopListView& list, int index) {
    // Returning null tells the list that there is no row at this index.
    if (index < 0 || index >= static_cast<int>(showQuestList_.size())) return nullptr;
    // The name has to match the list's item template exactly, spelling included.
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("MissonItem");
    if (!item) return nullptr;
    if (auto* row = item->gameObject()->GetComponent<SevenDayTaskItem>())
        row->ShowItemView(showQuestList_[static_cast<size_t>(index)]);
    return item;
}

} // namespace Kestrune
