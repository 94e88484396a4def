/*
 * Keeps the daily, weekly, seven-day and achievement quests of the PlayerQuestData record.
 * AddProcess moves their progress, RewardQuest turns a finished quest into score or an achievement
 * tier into items, and RewardBox pays the items of a box whose score is reached. InitData must run
 * first: it adds the entries the record lacks and indexes row ids by quest type, and until then
 * those three methods do nothing. Claims are saved at once through SaveClaim, while progress is
 * handed to the record's SetAllData.
 */
#include "meta/controllers/quests/MissionQuestCtrl.h"

#include <algorithm>

#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Achivement.h"
#include "data/tables/DataTable_AchivementGroup.h"
#include "data/tables/DataTable_CreatRoleTask.h"
#include "data/tables/DataTable_CreatRoleTaskBonus.h"
#include "data/tables/DataTable_Mission.h"
#include "data/tables/DataTable_MissionActive.h"
#include "meta/controllers/MetaAnalyticsReads.h"
#include "meta/controllers/SaveAtOnce.h"
#include "meta/controllers/quests/QuestEvents.h"
#include "meta/controllers/quests/QuestProgress.h"
#include "meta/controllers/reddot/RedDotManger.h"
#include "platform/engine/Log.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {
namespace {

constexpr int kFinished = static_cast<int>(QuestState::Finished);
constexpr int kUnFinished = static_cast<int>(QuestState::UnFinished);
constexpr int kHasReward = static_cast<int>(QuestState::HasReward);
// The NextID of an achievement tier that has no successor.
constexpr int kLastTier = -1;

QuestData NewQuest(int id, QuestTab tab) {
    QuestData quest;
    quest.configID = id;
    quest.state = kUnFinished;
    // The tab is stored with the quest because TargetOf and ScoreOf later choose the table to read
    // by it.
    quest.questTabType = static_cast<int>(tab);
    return quest;
}

template <typename Row>
const Framework::DataTable<Row>* TableOf(const Framework::DataTableComponent& tables) {
    return tables.GetDataTable<Row>();
}

} // namespace

// The record pointer is taken once here and used by all the methods below, so the saves must be
// able to give PlayerQuestData when this object is built.
MissionQuestCtrl::MissionQuestCtrl(const MetaContext& context)
    : context_(context), record_(context.saves.GetData<PlayerQuestData>()) {}

// Call this once per object. The type indexes are appended to without being cleared, so a second
// run would list each id twice and AddProcess would count one report twice.
void MissionQuestCtrl::InitData() {
    const auto& tables = context_.tables;
    if (const auto* missions = TableOf<DataTable_Mission>(tables)) {
        for (const DataTable_Mission& row : missions->GetAllDataRows()) {
            if (row.MissionTab() == static_cast<int>(QuestTab::Weekly)) {
                // try_emplace leaves a saved quest as it is, so progress survives a restart and
                // just the rows new to the table get a fresh entry.
                record_->weeklyQuest.try_emplace(row.Id(), NewQuest(row.Id(), QuestTab::Weekly));
            } else if (row.MissionTab() == static_cast<int>(QuestTab::Daily)) {
                record_->dailyQuest.try_emplace(row.Id(), NewQuest(row.Id(), QuestTab::Daily));
            }
            // Rows of other tabs are indexed too; AddProcess skips them by testing the tab again.
            questTypeDic_[static_cast<QuestType>(row.MissonType())].push_back(row.Id());
        }
    }
    if (const auto* groups = TableOf<DataTable_AchivementGroup>(tables)) {
        for (const DataTable_AchivementGroup& row : groups->GetAllDataRows()) {
            auto& list = record_->achivementQuest;
            // Achievements are kept in a list, not a map, so the group id is searched for before
            // adding. New groups go to the end in table order, the order FindAchivement's quick
            // lookup counts on.
            if (std::none_of(list.begin(), list.end(), [&](const AchivementData& a) { return a.mGroupID == row.Id(); })) {
                AchivementData achievement;
                achievement.mGroupID = row.Id();
                achievement.state = kUnFinished;
                list.push_back(achievement);
            }
            achivementTypeDic_[static_cast<QuestType>(row.MissonType())].push_back(row.Id());
        }
    }
    if (const auto* tasks = TableOf<DataTable_CreatRoleTask>(tables)) {
        for (const DataTable_CreatRoleTask& row : tasks->GetAllDataRows()) {
            // The outer key is the row's MissionTab, the inner one its id. GetSevenQuestSortData
            // takes that same outer key as its index.
            record_->sevenDayQuest[row.MissionTab()].try_emplace(row.Id(), NewQuest(row.Id(), QuestTab::SevenDayTask));
            sevenDayTaskTypeDic_[static_cast<QuestType>(row.MissonType())].push_back(row.Id());
        }
    }
    auto& redDots = context_.redDots;
    // The tests capture this object, so it has to outlive their use by the badges. Seven-day
    // quests register no badge here.
    redDots.GetOrNew(RedDotType::DailyTask).Register([this] { return DailyTaskCanReward(); }, nullptr);
    redDots.GetOrNew(RedDotType::WeekTask).Register([this] { return WeekTaskCanReward(); }, nullptr);
    redDots.GetOrNew(RedDotType::Achivement).Register([this] { return AchivementCanReward(); }, nullptr);
    RefreshRedDot();
    // Must be set before the login reports below, because AddProcess returns at once while it is
    // false.
    hasInit_ = true;
    // A new record gets two login reports, with parameters 1 and 2, each reaching the rows whose
    // MissionParam matches it. The flag is cleared after them, so later starts do not repeat them,
    // and the Save that follows covers the cleared flag.
    if (record_->isFirstTimeData) {
        AddProcess(QuestType::Login, 1, false, {1}, true);
        AddProcess(QuestType::Login, 1, false, {2}, true);
        record_->isFirstTimeData = false;
    }
    record_->Save();
}

void MissionQuestCtrl::AddProcess(QuestType type, int number, bool isSetProcess, const std::vector<int>& param,
                                  bool isSave) {
    // A report that arrives before InitData is dropped, not kept for later.
    if (!hasInit_) return;
    const auto& tables = context_.tables;
    bool changed = false;
    // Each of the three blocks works alike: the type index gives the candidate ids, the row's
    // parameters must match the report, and then the number is set or added against the row's
    // target. One report can therefore move a daily quest, an achievement and a seven-day quest
    // together.
    if (auto it = questTypeDic_.find(type); it != questTypeDic_.end()) {
        for (int id : it->second) {
            const auto* row = Tools::GetDataTableRow<DataTable_Mission>(&tables, id);
            if (!row) continue;
            const bool weekly = row->MissionTab() == static_cast<int>(QuestTab::Weekly);
            if (!weekly && row->MissionTab() != static_cast<int>(QuestTab::Daily)) continue;
            if (!CheckDataIsSame(row->MissionParam(), param)) continue;
            auto& quests = weekly ? record_->weeklyQuest : record_->dailyQuest;
            auto quest = quests.find(id);
            if (quest == quests.end()) continue;
            if (isSetProcess) {
                QuestProgress::Set(quest->second, number, row->MissonTarget());
            } else {
                QuestProgress::Add(quest->second, number, row->MissonTarget());
            }
            changed = true;
            if (weekly) {
                // Raised inside the loop, once per matching quest: three matching weekly rows
                // raise it three times. The achievement and seven-day events come once, after
                // their loops.
                context_.events.FireNow(this, OnWeeklyQuestChangedEventArgs::Create());
                context_.redDots.Refresh(RedDotType::WeekTask);
            } else {
                context_.events.FireNow(this, OnDailyQuestChangedEventArgs::Create());
                context_.redDots.Refresh(RedDotType::DailyTask);
            }
        }
    }
    if (auto it = achivementTypeDic_.find(type); it != achivementTypeDic_.end()) {
        for (int groupId : it->second) {
            const auto* row = Tools::GetDataTableRow<DataTable_AchivementGroup>(&tables, groupId);
            if (!row || !CheckDataIsSame(row->MissionParam(), param)) continue;
            AchivementData* achievement = FindAchivement(groupId);
            if (!achievement) continue;
            // Asking for the target also settles the tier of an achievement that has none yet,
            // since TargetOf goes through ConfigID.
            const int target = TargetOf(*achievement);
            if (isSetProcess) {
                QuestProgress::Set(*achievement, number, target);
            } else {
                QuestProgress::Add(*achievement, number, target);
            }
            changed = true;
        }
        // Raised whenever the type has achievement groups, even if no group matched the
        // parameters.
        context_.events.FireNow(this, OnAchievementQuestChangedEventArgs::Create());
        context_.redDots.Refresh(RedDotType::Achivement);
    }
    if (auto it = sevenDayTaskTypeDic_.find(type); it != sevenDayTaskTypeDic_.end()) {
        for (int id : it->second) {
            const auto* row = Tools::GetDataTableRow<DataTable_CreatRoleTask>(&tables, id);
            if (!row || !CheckDataIsSame(row->MissionParam(), param)) continue;
            QuestData* quest = FindQuest(QuestTab::SevenDayTask, id);
            if (!quest) continue;
            if (isSetProcess) {
                QuestProgress::Set(*quest, number, row->MissonTarget());
            } else {
                QuestProgress::Add(*quest, number, row->MissonTarget());
            }
            changed = true;
        }
        context_.events.Fire(this, OnSevenDayQuestChangedEventArgs::Create());
    }
    // Battle reports are not flushed at once, but they are written with the next frame's saves.
    if (isSave || changed) record_->SetAllData();
}

// For the achievement tab questID is a group id; for the other tabs it is a row id. False means
// nothing was changed.
bool MissionQuestCtrl::RewardQuest(QuestTab tab, int questID) {
    if (!hasInit_) return false;
    switch (tab) {
    case QuestTab::Daily:
    case QuestTab::Weekly:
    case QuestTab::SevenDayTask: {
        QuestData* quest = FindQuest(tab, questID);
        if (!quest || quest->state != kFinished) return false;
        // Moving the state on first makes a claim single: a second call no longer finds the quest
        // Finished and returns false.
        quest->state = kHasReward;
        // These quests pay score, read from the row's Reward, into the tab's activeValue, which
        // the boxes are measured against. With 30 held, a quest worth 20 gives 50, and a box of
        // gear 50 becomes claimable.
        const int score = ScoreOf(*quest);
        using Plovy::Analytics::MissionRewardType;
        using Plovy::Analytics::VyxUtils;
        if (tab == QuestTab::Daily) {
            record_->dailyRewardData.activeValue += score;
            // Refreshed after the score is added, because the badge test looks at the boxes as
            // well as the quests.
            context_.redDots.Refresh(RedDotType::DailyTask);
            context_.events.FireNow(this, OnDailyQuestChangedEventArgs::Create());
        } else if (tab == QuestTab::Weekly) {
            record_->weeklyRewardData.activeValue += score;
            context_.redDots.Refresh(RedDotType::WeekTask);
            context_.events.Fire(this, OnWeeklyQuestChangedEventArgs::Create());
        } else {
            record_->sevenDayRewardData.activeValue += score;
            context_.events.Fire(this, OnSevenDayQuestChangedEventArgs::Create());
        }
        if (tab == QuestTab::SevenDayTask) {
            const auto* row = Tools::GetDataTableRow<DataTable_CreatRoleTask>(&context_.tables, questID);
            VyxUtils::TraceMissionReward(MissionRewardType::SevenDayTask, questID,
                                         AnalyticsItems(row ? DataUtils::GetItemDatasByConfigStrArr(row->Reward())
                                                            : std::vector<ItemData>{}));
        } else {
            VyxUtils::TraceMissionReward(tab == QuestTab::Daily ? MissionRewardType::DailyTask : MissionRewardType::WeeklyTask,
                                         questID, {});
        }
        // No item went to the bag on this path, so the quest record is saved without the item
        // record.
        SaveClaim(false);
        return true;
    }
    case QuestTab::Achivement: {
        AchivementData* achievement = FindAchivement(questID);
        if (!achievement || achievement->state != kFinished) return false;
        // The tier paid is the current one. This points at the table row, so moving the
        // achievement on below does not change what is granted.
        const auto* tier = Tools::GetDataTableRow<DataTable_Achivement>(&context_.tables, ConfigID(*achievement));
        if (!tier) return false;
        const std::vector<ItemData> items = DataUtils::GetItemDatasByConfigStrArr(tier->Reward());
        const int next = tier->NextID();
        // The chain ends at -1 or at an id without a row; the group then stays at HasReward.
        // Otherwise the group moves to the next tier and can be claimed again once that is
        // Finished.
        if (next == kLastTier || !context_.tables.GetDataTable<DataTable_Achivement>()->HasDataRow(next)) {
            achievement->state = kHasReward;
        } else {
            ChangeConfigId(*achievement, next);
        }
        for (const ItemData& item : items) context_.bag.AddBagItem(item.ItemID, item.Count, ItemGetSource::Achievement);
        Plovy::Analytics::VyxUtils::TraceMissionReward(Plovy::Analytics::MissionRewardType::Achievement, questID,
                                                       AnalyticsItems(items));
        // The new tier may already be Finished, so the badge is tested again after the move
        // instead of being switched off.
        context_.redDots.Refresh(RedDotType::Achivement);
        context_.events.Fire(this, OnAchievementQuestChangedEventArgs::Create());
        SaveClaim(!items.empty());
        return true;
    }
    }
    return false;
}

bool MissionQuestCtrl::BoxClaimable(const QuestRewardData& period, int gear, int boxId) const {
    const auto& claimed = period.hasRewardBox;
    // Reaching the gear exactly is enough: a box of gear 40 opens at 40.
    return period.activeValue >= gear && std::find(claimed.begin(), claimed.end(), boxId) == claimed.end();
}

bool MissionQuestCtrl::CanRewardBox(QuestTab tab, int boxId) const {
    if (tab == QuestTab::SevenDayTask) {
        const auto* row = Tools::GetDataTableRow<DataTable_CreatRoleTaskBonus>(&context_.tables, boxId);
        return row && BoxClaimable(record_->sevenDayRewardData, row->ActivityGear(), boxId);
    }
    const auto* row = Tools::GetDataTableRow<DataTable_MissionActive>(&context_.tables, boxId);
    // Daily and weekly boxes share one table, so the row's type must match the tab; a weekly box
    // id asked for under Daily is refused.
    if (!row || row->ActivityType() != static_cast<int>(tab)) return false;
    const auto& period = tab == QuestTab::Daily ? record_->dailyRewardData : record_->weeklyRewardData;
    // The choice above gives the weekly period for every tab but Daily, so the achievement tab,
    // which has no boxes, is ruled out here.
    return tab != QuestTab::Achivement && BoxClaimable(period, row->ActivityGear(), boxId);
}

// Gives the display state of a box. For gear 40, a score of 39 is UnFinished, 40 is Finished, and
// a claimed box is HasReward. The box id must belong to the tab, since the row's type is not
// compared here.
QuestState MissionQuestCtrl::BoxState(QuestTab tab, int boxId) const {
    int gear = 0;
    const QuestRewardData* period = nullptr;
    if (tab == QuestTab::SevenDayTask) {
        const auto* row = Tools::GetDataTableRow<DataTable_CreatRoleTaskBonus>(&context_.tables, boxId);
        if (!row) return QuestState::UnFinished;
        gear = row->ActivityGear();
        period = &record_->sevenDayRewardData;
    } else {
        const auto* row = Tools::GetDataTableRow<DataTable_MissionActive>(&context_.tables, boxId);
        if (!row || tab == QuestTab::Achivement) return QuestState::UnFinished;
        gear = row->ActivityGear();
        period = tab == QuestTab::Daily ? &record_->dailyRewardData : &record_->weeklyRewardData;
    }
    // The score is tested before the claim list, so a box below its gear reads UnFinished whatever
    // the list holds.
    if (period->activeValue < gear) return QuestState::UnFinished;
    const auto& claimed = period->hasRewardBox;
    return std::find(claimed.begin(), claimed.end(), boxId) != claimed.end() ? QuestState::HasReward : QuestState::Finished;
}

// Fills one segment of a score bar, from the previous gear to this one. With gears 20, 50 and 100
// and a score of 35, segment 0 is 1, segment 1 is (35 - 20) / (50 - 20) = 0.5 and segment 2 is 0.
// An index past the end gives 0.
float MissionQuestCtrl::BoxSegmentFill(int score, const std::vector<int>& gears, size_t index) {
    if (index >= gears.size()) return 0.0f;
    const int gear = gears[index];
    if (score >= gear) return 1.0f;
    const int from = index == 0 ? 0 : gears[index - 1];
    if (score <= from || gear <= from) return 0.0f;
    return static_cast<float>(score - from) / static_cast<float>(gear - from);
}

bool MissionQuestCtrl::RewardBox(QuestTab tab, int boxId) {
    if (!hasInit_ || !CanRewardBox(tab, boxId)) return false;
    std::string reward;
    QuestRewardData* period = nullptr;
    ItemGetSource source = ItemGetSource::None;
    if (tab == QuestTab::SevenDayTask) {
        // CanRewardBox has already found this row, so the lookup is used without another null
        // test; the same holds for the other table below.
        reward = Tools::GetDataTableRow<DataTable_CreatRoleTaskBonus>(&context_.tables, boxId)->Reward();
        period = &record_->sevenDayRewardData;
        source = ItemGetSource::SevenDayTaskReward;
    } else {
        reward = Tools::GetDataTableRow<DataTable_MissionActive>(&context_.tables, boxId)->Reward();
        const bool daily = tab == QuestTab::Daily;
        period = daily ? &record_->dailyRewardData : &record_->weeklyRewardData;
        source = daily ? ItemGetSource::DailyTaskBox : ItemGetSource::WeeklyTaskBox;
    }
    // Recording the id is what closes the box. The score is not spent, so a score of 50 can open
    // the boxes of gear 20 and 50 alike.
    period->hasRewardBox.push_back(boxId);
    const std::vector<ItemData> items = DataUtils::GetItemDatasByConfigStr(reward);
    for (const ItemData& item : items) context_.bag.AddBagItem(item.ItemID, item.Count, source);
    if (tab == QuestTab::SevenDayTask) {
        Plovy::Analytics::VyxUtils::TraceTaskReward(boxId, AnalyticsItems(items));
    } else {
        Plovy::Analytics::VyxUtils::TraceMissionReward(tab == QuestTab::Daily ? Plovy::Analytics::MissionRewardType::DailyBox
                                                                              : Plovy::Analytics::MissionRewardType::WeeklyBox,
                                                       boxId, AnalyticsItems(items));
    }
    // Comes after the id is recorded, so the badge tests no longer count this box.
    RefreshRedDot();
    SaveClaim(!items.empty());
    return true;
}

void MissionQuestCtrl::SaveClaim(bool withItems) {
    // When items were granted, their record goes into the same call as the claim, so that both are
    // saved together. A null entry stands for no item record.
    SaveAtOnce({record_, withItems ? context_.saves.GetData<PlayerItemData>() : nullptr});
}

void MissionQuestCtrl::ClearDayQuestData() {
    for (auto& [id, quest] : record_->dailyQuest) QuestProgress::Clear(quest);
    // Resets the score and the list of claimed boxes together, so the boxes can be earned again in
    // the new period. The record is not saved by this method.
    record_->dailyRewardData = {};
    context_.redDots.Refresh(RedDotType::DailyTask);
    context_.events.FireNow(this, OnDailyQuestChangedEventArgs::Create());
}

void MissionQuestCtrl::ClearWeekQuestData() {
    for (auto& [id, quest] : record_->weeklyQuest) QuestProgress::Clear(quest);
    // The weekly counterpart: quests, score and claimed boxes start over together, and saving is
    // again left outside.
    record_->weeklyRewardData = {};
    context_.redDots.Refresh(RedDotType::WeekTask);
    context_.events.FireNow(this, OnWeeklyQuestChangedEventArgs::Create());
}

std::vector<QuestData> MissionQuestCtrl::SortedByStateProgressScore(const std::map<int, QuestData>& quests) const {
    // Percent and score need table lookups, so they are worked out once per quest and not at every
    // comparison.
    struct Keyed {
        QuestData quest;
        float percent;
        int score;
    };
    std::vector<Keyed> keyed;
    for (const auto& [id, quest] : quests) keyed.push_back({quest, QuestProgress::Percent(quest, TargetOf(quest)), ScoreOf(quest)});
    // Lower state values come first, then lower progress, then lower score. The sort is stable and
    // the map is walked by id, so full ties stay in rising id order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.quest.state != b.quest.state) return a.quest.state < b.quest.state;
        if (a.percent != b.percent) return a.percent < b.percent;
        return a.score < b.score;
    });
    std::vector<QuestData> sorted;
    for (const Keyed& k : keyed) sorted.push_back(k.quest);
    return sorted;
}

std::vector<QuestData> MissionQuestCtrl::GetDailyQuestSortData() const {
    std::vector<QuestData> sorted = SortedByStateProgressScore(record_->dailyQuest);
    // Equal scores put the higher id first.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const QuestData& a, const QuestData& b) {
        if (a.state != b.state) return a.state < b.state;
        const float pa = QuestProgress::Percent(a, TargetOf(a)), pb = QuestProgress::Percent(b, TargetOf(b));
        if (pa != pb) return pa < pb;
        const int sa = ScoreOf(a), sb = ScoreOf(b);
        if (sa != sb) return sa < sb;
        return a.configID > b.configID;
    });
    return sorted;
}

std::vector<QuestData> MissionQuestCtrl::GetWeeklyQuestSortData() const {
    return SortedByStateProgressScore(record_->weeklyQuest);
}

std::vector<QuestData> MissionQuestCtrl::GetSevenQuestSortData(int index) const {
    auto it = record_->sevenDayQuest.find(index);
    // A tab value without quests gives an empty list.
    if (it == record_->sevenDayQuest.end()) return {};
    return SortedByStateProgressScore(it->second);
}

std::vector<AchivementData> MissionQuestCtrl::GetAchivementSortData() const {
    std::vector<AchivementData> sorted = record_->achivementQuest;
    // Sorts a copy by state alone and leaves the record's order untouched, which FindAchivement
    // relies on. Equal states keep the record's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AchivementData& a, const AchivementData& b) { return a.state < b.state; });
    return sorted;
}

bool MissionQuestCtrl::DailyTaskCanReward() const {
    // The badge lights for either of two reasons: a finished quest waiting to be claimed, or a box
    // whose gear the score has reached.
    for (const auto& [id, quest] : record_->dailyQuest)
        if (quest.state == kFinished) return true;
    if (const auto* boxes = context_.tables.GetDataTable<DataTable_MissionActive>())
        for (const DataTable_MissionActive& row : boxes->GetAllDataRows())
            if (row.ActivityType() == 1 && BoxClaimable(record_->dailyRewardData, row.ActivityGear(), row.Id())) return true;
    return false;
}

bool MissionQuestCtrl::WeekTaskCanReward() const {
    for (const auto& [id, quest] : record_->weeklyQuest)
        if (quest.state == kFinished) return true;
    // Boxes of ActivityType 2 are measured against the weekly score, those of type 1 against the
    // daily score.
    if (const auto* boxes = context_.tables.GetDataTable<DataTable_MissionActive>())
        for (const DataTable_MissionActive& row : boxes->GetAllDataRows())
            if (row.ActivityType() == 2 && BoxClaimable(record_->weeklyRewardData, row.ActivityGear(), row.Id())) return true;
    return false;
}

bool MissionQuestCtrl::AchivementCanReward() const {
    return std::any_of(record_->achivementQuest.begin(), record_->achivementQuest.end(),
                       [](const AchivementData& a) { return a.state == kFinished; });
}

// Used where a change may touch several tabs; the single-tab paths refresh their own badge.
void MissionQuestCtrl::RefreshRedDot() {
    context_.redDots.Refresh(RedDotType::DailyTask);
    context_.redDots.Refresh(RedDotType::WeekTask);
    context_.redDots.Refresh(RedDotType::Achivement);
}

int MissionQuestCtrl::GetSevenDayTaskScore() const { return record_->sevenDayRewardData.activeValue; }

void MissionQuestCtrl::GetIdleReward() {
    auto* player = context_.saves.GetData<PlayerData>();
    // The flag is set once; later calls find it true and leave the player record alone.
    if (player && !player->HasGetRewardIdle) player->SetHasGetRewardValue(true);
}

// Counts finished quests and achievements of all four kinds. Boxes are not counted, so a badge can
// be lit by a box while this gives 0.
int MissionQuestCtrl::ClaimableCount() const {
    auto finished = [](const std::map<int, QuestData>& quests) {
        return static_cast<int>(std::count_if(quests.begin(), quests.end(), [](const auto& q) { return q.second.state == kFinished; }));
    };
    int count = finished(record_->dailyQuest) + finished(record_->weeklyQuest);
    for (const auto& [day, quests] : record_->sevenDayQuest) count += finished(quests);
    count += static_cast<int>(std::count_if(record_->achivementQuest.begin(), record_->achivementQuest.end(),
                                            [](const AchivementData& a) { return a.state == kFinished; }));
    return count;
}

int MissionQuestCtrl::TargetOf(const QuestData& quest) const {
    switch (static_cast<QuestTab>(quest.questTabType)) {
    case QuestTab::Daily:
    case QuestTab::Weekly: {
        const auto* row = Tools::GetDataTableRow<DataTable_Mission>(&context_.tables, quest.configID);
        return row ? row->MissonTarget() : 0;
    }
    case QuestTab::SevenDayTask: {
        const auto* row = Tools::GetDataTableRow<DataTable_CreatRoleTask>(&context_.tables, quest.configID);
        return row ? row->MissonTarget() : 0;
    }
    // Achievements take their target from the tier row through the other overload; here they give
    // 0, as a missing row does.
    default: return 0;
    }
}

// The achievement is not const because ConfigID may fill in its first tier.
int MissionQuestCtrl::TargetOf(AchivementData& achievement) const {
    const auto* row = Tools::GetDataTableRow<DataTable_Achivement>(&context_.tables, ConfigID(achievement));
    return row ? row->MissonTarget() : 0;
}

int MissionQuestCtrl::ScoreOf(const QuestData& quest) const {
    // The seven-day tab has its own table; every other tab value is looked up in Mission. A
    // missing row scores 0.
    if (quest.questTabType == static_cast<int>(QuestTab::SevenDayTask)) {
        const auto* row = Tools::GetDataTableRow<DataTable_CreatRoleTask>(&context_.tables, quest.configID);
        return row ? QuestProgress::ScoreOf(row->Reward()) : 0;
    }
    const auto* row = Tools::GetDataTableRow<DataTable_Mission>(&context_.tables, quest.configID);
    return row ? QuestProgress::ScoreOf(row->Reward()) : 0;
}

int MissionQuestCtrl::ConfigID(AchivementData& achievement) const {
    // An id of 0 means no tier has been settled yet. The first row of the group in table order
    // becomes the starting tier and is stored, so later calls skip the search. If the group has no
    // row, the id stays 0.
    if (achievement.configID != 0) return achievement.configID;
    if (const auto* tiers = context_.tables.GetDataTable<DataTable_Achivement>())
        for (const DataTable_Achivement& row : tiers->GetAllDataRows())
            if (row.Group() == achievement.mGroupID) {
                achievement.configID = row.Id();
                break;
            }
    return achievement.configID;
}

void MissionQuestCtrl::ChangeConfigId(AchivementData& achievement, int id) const {
    achievement.configID = id;
    // The id must be changed first, since TargetOf reads the target of the tier it names. Progress
    // carries over: with process 100, a next target of 200 gives UnFinished, while one of 100 is
    // Finished at once.
    achievement.state = achievement.process < TargetOf(achievement) ? kUnFinished : kFinished;
}

AchivementData* MissionQuestCtrl::FindAchivement(int groupId) {
    auto& list = record_->achivementQuest;
    // Group ids end in 001, 002, ... in table order, which is their place in the list.
    const int position = groupId % 1000 - 1;
    if (position >= 0 && position < static_cast<int>(list.size()) && list[static_cast<size_t>(position)].mGroupID == groupId)
        return &list[static_cast<size_t>(position)];
    auto it = std::find_if(list.begin(), list.end(), [&](const AchivementData& a) { return a.mGroupID == groupId; });
    // The pointer leads into the list, so it holds just until the list grows.
    if (it != list.end()) return &*it;
    Engine::Log::WarningF("No achievement of group {}", groupId);
    return nullptr;
}

QuestData* MissionQuestCtrl::FindQuest(QuestTab tab, int questId) {
    std::map<int, QuestData>* quests = nullptr;
    if (tab == QuestTab::Daily) quests = &record_->dailyQuest;
    if (tab == QuestTab::Weekly) quests = &record_->weeklyQuest;
    if (tab == QuestTab::SevenDayTask) {
        // The quest id alone does not tell the day, so the table row supplies the MissionTab under
        // which the record files it.
        const auto* row = Tools::GetDataTableRow<DataTable_CreatRoleTask>(&context_.tables, questId);
        if (!row) return nullptr;
        auto day = record_->sevenDayQuest.find(row->MissionTab());
        if (day == record_->sevenDayQuest.end()) return nullptr;
        quests = &day->second;
    }
    // The achievement tab has no map of quests and ends here with null.
    if (!quests) return nullptr;
    auto it = quests->find(questId);
    return it == quests->end() ? nullptr : &it->second;
}

} // namespace Kestrune
