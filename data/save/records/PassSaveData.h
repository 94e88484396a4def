#pragma once

#include <map>
#include <vector>

#include "data/random/RandomGroupTypeAndResult.h"
#include "data/save/SaveData.h"

namespace Kestrune {

class PassAfkData;

// The Pass rows the progress record reads.
struct PassRow {
    int Id = 0;
    int PassType = 0; // 1: a main pass
    int IsActive = 0; // 1: active
    std::vector<int> StageIDs;
    int AfkRandomGroupId = 0;
};

class IPassTable {
public:
    virtual ~IPassTable() = default;
    // Every row in table order.
    virtual const std::vector<PassRow>& Rows() const = 0;
    const PassRow* Find(int passId) const;
};

// Progress through the passes: current pass and state, ranks, stages reached, attempts, clears, challenges.
class PassSaveData : public SaveRecord<PassSaveData> {
public:
    static constexpr std::string_view kClassName = "PassSaveData";
    static constexpr int kLocked = -1, kOpen = 0, kEntered = 1, kCleared = 2;

    int currentPassId = 1;
    int currentSelectId = 1;
    int currentPassState = 0;
    std::map<int, int> rankDic;
    std::map<int, int> passRankDic;
    std::map<int, int> passChallengeTime;
    std::map<int, int> passPassedTime;
    std::map<int, RandomGroupTypeAndResult> stageRandomGroupType;
    std::map<int, bool> hasCompleteChallengeDic;

    // The pass rows and the away-reward record whose clock a cleared pass starts.
    void Bind(const IPassTable* passes, PassAfkData* afk) {
        passes_ = passes;
        afk_ = afk;
    }

    int GetPassState(int passId) const;
    // Moves progress forward only; a cleared pass starts its away-reward clock. No write.
    bool UpdatePassState(int passId, int state);
    int GetCurrentPassId() const;
    int GetPassCount() const;
    bool IsUnLockPass(int passId) const { return rankDic.contains(passId); }
    bool AfkIsOpen() const { return !rankDic.empty(); }
    int GetPassRank(int passId) const;
    bool UpdatePassProgress(int passId, int rank);
    int GetPassStageIndex(int passId) const;
    bool UpdatePassRandProgress(int passId, int rank);
    bool IsUnLockStage(int stageId) const;
    bool IsIdleRewardOpen(int passId, int stageCount) const;
    int GetCurStageIndex() const;
    int GetPassMaxStageId() const;
    void AddPassChallengeTime(int passId);
    void AddPassPassedTime(int passId);
    int GetChallegePassTime(int passId) const;
    int GetPassedPassTime(int passId) const;
    void AddHasCompleteChallenge(int id);
    bool PickUpedChallenge(int id) const;
    bool PickUpRewardCompleteChallenge(int id);
    int GetSelectPassId() const { return currentSelectId; }
    void UpDateSelectId(int selectId) { currentSelectId = selectId; }
    std::map<int, int>& GetEndlessModeRank() { return rankDic; }
    std::map<int, bool>& GetHasCompleteChallengeDic() { return hasCompleteChallengeDic; }

    KESTRUNE_SAVE_MEMBERS(currentPassId, currentSelectId, currentPassState, rankDic, passRankDic, passChallengeTime,
                          passPassedTime, stageRandomGroupType, hasCompleteChallengeDic)

private:
    const IPassTable* passes_ = nullptr;
    PassAfkData* afk_ = nullptr;
};

} // namespace Kestrune
