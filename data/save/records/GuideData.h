#pragma once

#include "data/save/SaveData.h"

namespace Kestrune {

class PassSaveData;

// Tutorial steps and bubbles already shown.
class GuideData : public SaveRecord<GuideData> {
public:
    static constexpr std::string_view kClassName = "GuideData";

    bool hasShowGuideSplash = false;
    bool isOpenGuide = true;
    bool hasShowCombianBubble = false;
    bool hasShowTarotBubble = false;
    bool hasShowTargetBossBubble = false;
    bool hasShowTargetTimeBubble = false;
    bool hasShowTargetKillNumberBubble = false;
    bool hasShowStageOverBubble = false;

    // Steps other than 1 and 2 count as shown; 1 and 2 also once any stage progress exists.
    bool HasShowFightGuide(int step, const PassSaveData& passes) const;
    // Sets the flag of step 1 or 2; no write.
    void SetShowFightGuide(int step, bool show);

    template <typename Self, typename Visitor>
    static void VisitMembers(Self& self, Visitor& visitor) {
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRUNE_SAVE_MEMBER, hasShowGuideSplash, isOpenGuide,
                                                 hasShowCombianBubble, hasShowTarotBubble, hasShowTargetBossBubble,
                                                 hasShowTargetTimeBubble, hasShowTargetKillNumberBubble,
                                                 hasShowStageOverBubble))
        visitor("hasShowFightGuide_1", self.fightGuide1_);
        visitor("hasShowFightGuide_2", self.fightGuide2_);
    }

private:
    bool fightGuide1_ = false;
    bool fightGuide2_ = false;
};

// Online-reward clock (UTC seconds) and claim count.
class OnlineRwdData : public SaveRecord<OnlineRwdData> {
public:
    static constexpr std::string_view kClassName = "OnlineRwdData";

    int GetCurrentSecond() const;
    // Starts the clock on first use and writes.
    void InitOnlineGetTime();
    void GetReward();
    int GetLastTimeSpan() const { return GetCurrentSecond() - lastGetOnlineRwdTime; }
    int GetOnlineRwdCount() const { return getOnlineRwdCount; }
    void ResetLastGetRwdTime(bool saveNow);

    int lastGetOnlineRwdTime = 0;
    int getOnlineRwdCount = 0;
    KESTRUNE_SAVE_MEMBERS(lastGetOnlineRwdTime, getOnlineRwdCount)
};

} // namespace Kestrune
