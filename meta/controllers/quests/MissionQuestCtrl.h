#pragma once

#include <map>
#include <vector>

#include "data/save/records/PlayerQuestData.h"
#include "meta/controllers/MetaContext.h"
#include "meta/controllers/quests/QuestEnums.h"

namespace Kestrune {

// Daily and weekly quests with their score boxes, achievements and seven-day tasks, and the one entry
// through which the whole game reports progress.
class MissionQuestCtrl {
public:
    explicit MissionQuestCtrl(const MetaContext& context);

    // Creates the quests of new rows, registers the badges and, on a new save, reports the first login.
    void InitData();
    bool hasInit() const { return hasInit_; }

    // Adds `number` to (or, in set mode, raises to it) every quest of the kind whose parameters equal `param`
    // (an empty list matches rows without parameters). Reports before InitData are dropped.
    void AddProcess(QuestType type, int number, bool isSetProcess = false, const std::vector<int>& param = {},
                    bool isSave = false);

    // Claims a finished quest (the group id for achievements): its points, or an achievement tier's items,
    // saved with the claim at once. False, with nothing changed, for a quest that is not claimable.
    bool RewardQuest(QuestTab tab, int questID);
    // Claims a score box (MissionActive for daily and weekly, CreatRoleTaskBonus for seven-day): grants its
    // items and saves them with the claim at once. False when the points are short or it was claimed.
    bool RewardBox(QuestTab tab, int boxId);
    bool CanRewardBox(QuestTab tab, int boxId) const;
    // A score box's state: UnFinished while the points are short, HasReward once claimed, else Finished.
    QuestState BoxState(QuestTab tab, int boxId) const;
    // How full the bar segment that ends at box `index` is (0 to 1), for boxes at ascending `gears`: the
    // segments together form one bar that fills box by box.
    static float BoxSegmentFill(int score, const std::vector<int>& gears, size_t index);

    void ClearDayQuestData();
    void ClearWeekQuestData();

    std::vector<QuestData> GetDailyQuestSortData() const;
    std::vector<QuestData> GetWeeklyQuestSortData() const;
    std::vector<QuestData> GetSevenQuestSortData(int index) const;
    std::vector<AchivementData> GetAchivementSortData() const;

    bool DailyTaskCanReward() const;
    bool WeekTaskCanReward() const;
    bool AchivementCanReward() const;
    void RefreshRedDot();

    int GetSevenDayTaskScore() const;
    void GetIdleReward();
    // Finished quests waiting to be claimed, over the four families.
    int ClaimableCount() const;

    static bool CheckDataIsSame(const std::vector<int>& a, const std::vector<int>& b) { return a == b; }

    // The target of a daily, weekly or seven-day quest, and of an achievement's current tier.
    int TargetOf(const QuestData& quest) const;
    int TargetOf(AchivementData& achievement) const;
    int ScoreOf(const QuestData& quest) const;
    // The current tier of an achievement, taking the group's first tier the first time it is asked.
    int ConfigID(AchivementData& achievement) const;
    // The achievement of a group id, or null (with a log line) when the record holds none.
    AchivementData* FindAchivement(int groupId);
    const PlayerQuestData& record() const { return *record_; }

private:
    QuestData* FindQuest(QuestTab tab, int questId);
    bool BoxClaimable(const QuestRewardData& period, int gear, int boxId) const;
    void SaveClaim(bool withItems);
    std::vector<QuestData> SortedByStateProgressScore(const std::map<int, QuestData>& quests) const;
    void ChangeConfigId(AchivementData& achievement, int id) const;

    MetaContext context_;
    PlayerQuestData* record_;
    std::map<QuestType, std::vector<int>> questTypeDic_;
    std::map<QuestType, std::vector<int>> achivementTypeDic_;
    std::map<QuestType, std::vector<int>> sevenDayTaskTypeDic_;
    bool hasInit_ = false;
};

} // namespace Kestrune
