/*
 * Plain data for quest progress, grouped into one record whose member lists name what is saved.
 * The fields are public and changing them notifies nobody, so SetAllData has to follow a change
 * for it to be reported.
 */
#pragma once

#include <map>
#include <vector>

#include "data/save/SaveData.h"

namespace Kestrune {

struct QuestData {
    int configID = 0;
    int process = 0;
    int state = 0;
    std::vector<int> paramsData;
    int questTabType = 0;
    KESTRUNE_SAVE_MEMBERS(configID, process, state, paramsData, questTabType)
};

struct AchivementData {
    int configID = 0;
    int mGroupID = 0;
    int process = 0;
    int state = 0;
    KESTRUNE_SAVE_MEMBERS(configID, mGroupID, process, state)
};

struct QuestRewardData {
    int activeValue = 0;
    std::vector<int> hasRewardBox;
    KESTRUNE_SAVE_MEMBERS(activeValue, hasRewardBox)
};

// Daily, weekly and seven-day quests, achievements and their reward boxes.
class PlayerQuestData : public SaveRecord<PlayerQuestData> {
public:
    static constexpr std::string_view kClassName = "PlayerQuestData";

    std::map<int, QuestData> dailyQuest;
    std::map<int, QuestData> weeklyQuest;
    std::vector<AchivementData> achivementQuest;
    // Nested by two integer keys; reading with operator[] would insert an empty entry at either
    // level, so look up with find.
    std::map<int, std::map<int, QuestData>> sevenDayQuest;
    QuestRewardData dailyRewardData;
    QuestRewardData weeklyRewardData;
    QuestRewardData sevenDayRewardData;
    bool isFirstTimeData = true;

    // Reports the record changed; the save component writes it in its next update.
    void SetAllData();

    // A new field has to be added to this list too, or it is left out of the saved record.
    KESTRUNE_SAVE_MEMBERS(dailyQuest, weeklyQuest, achivementQuest, sevenDayQuest, dailyRewardData,
                          weeklyRewardData, sevenDayRewardData, isFirstTimeData)
};

} // namespace Kestrune
