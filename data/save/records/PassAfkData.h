#pragma once

#include <functional>
#include <map>
#include <string>

#include "data/random/RandomGroupTypeAndResult.h"
#include "data/save/DateTime.h"
#include "data/save/SaveData.h"

namespace Kestrune {

class PassSaveData;
class IPassTable;

// What the away and idle rewards need of the game: the random-group firing, tuning values and reports.
class IRewardClockRules {
public:
    virtual ~IRewardClockRules() = default;
    virtual int RandomItemCount(int randomGroupId) const = 0;
    // Fires a random group with the hero's position and grants what it gives, recorded in `state`.
    virtual void FireRandomGroup(int randomGroupId, float fixedRatio, float randomRatio,
                                 RandomGroupTypeAndResult* state) = 0;
    // Analytics item gain of an idle reward.
    virtual void ReportItemGain(int itemId, int count) = 0;
    virtual float GameParamFloat(int paramId) const = 0;
    virtual bool IsIdleRewardUnlocked() const = 0;
    // The badge of red-dot type 15 (IdleReward) with its show and unlock tests.
    virtual void RegisterIdleRewardRedDot(std::function<bool()> show, std::function<bool()> unlock) = 0;
    virtual void RefreshIdleRewardRedDot() = 0;
    // Quest progress of kind IdleRewardTimes, adding 1.
    virtual void ReportIdleRewardClaim() = 0;
};

// The away reward of every cleared pass: whole hours from one to twelve, UTC seconds.
class PassAfkData : public SaveRecord<PassAfkData> {
public:
    static constexpr std::string_view kClassName = "PassAfkData";
    static constexpr int TimeSecond_Hour = 3600;
    static constexpr int TimeSecond_12Hour = 43200;

    std::map<int, int> lastStartTimeDic;

    void Bind(PassSaveData* passes, const IPassTable* table, IRewardClockRules* rules) {
        passes_ = passes;
        table_ = table;
        rules_ = rules;
    }

    bool HasReward(int passId, const PassSaveData* passSaveData = nullptr) const;
    // Starts the clock, or takes the whole hours accrued (a start moves by those hours, to now from 12 on).
    bool PickUpReward(int passId, bool addItems, bool saveNow, PassSaveData* passSaveData = nullptr,
                      RandomGroupTypeAndResult* randomTypeAndResult = nullptr);
    void AddPassItem(int passId, const PassSaveData* passSaveData, int passedHour,
                     RandomGroupTypeAndResult* randomTypeAndResult);
    bool QuickReward(int passId, const PassSaveData* passSaveData = nullptr,
                     RandomGroupTypeAndResult* randomTypeAndResult = nullptr);
    void ForceUnLock(int passId, bool saveNow, const PassSaveData* passSaveData = nullptr);
    int GetQucikPickedCount() const { return quick_PickedCount; }
    void QucikPickedCountAddOne() { ++quick_PickedCount; }
    void ResetQucikPickedCount() { quick_PickedCount = 0; }
    // Time to the next UTC midnight as "{0}h{1}min{2}s".
    std::string GetLeftFreshTime() const;
    int GetCurrentSecond() const;

    template <typename Self, typename Visitor>
    static void VisitMembers(Self& self, Visitor& visitor) {
        visitor("lastStartTimeDic", self.lastStartTimeDic);
        visitor("quick_PickedCount", self.quick_PickedCount);
    }

private:
    const PassSaveData* Passes(const PassSaveData* given) const { return given ? given : passes_; }
    bool IsCleared(int passId, const PassSaveData* passes) const;

    int quick_PickedCount = 0;
    PassSaveData* passes_ = nullptr;
    const IPassTable* table_ = nullptr;
    IRewardClockRules* rules_ = nullptr;
};

// The idle reward of the idle-reward screen, on the device's local clock.
class PassIdleRwdData : public SaveRecord<PassIdleRwdData> {
public:
    static constexpr std::string_view kClassName = "PassIdleRwdData";
    static constexpr int kBadgeSeconds = 1800;

    DateTime lastGetRewardTime;
    DateTime lastGetFixedRewardTime;
    DateTime lastGetRandomRewardTime;
    int dailyBuyFastTime = 0;
    int dailyBuyFastAdsTime = 0;
    int simpleGetRwdCount = 0;
    RandomGroupTypeAndResult resultType{RandomGroupResultRecordType::GroupAndItems, RandomGroupTreeResultType::None,
                                        RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table};

    void Bind(IRewardClockRules* rules) { rules_ = rules; }

    int GetLastTimeSpan() const;
    bool CanReward() const { return GetLastTimeSpan() >= kBadgeSeconds; }
    bool CheckIsUnLock() const { return rules_ && rules_->IsIdleRewardUnlocked(); }
    void InitRedDot();
    void RefreshRedDot();
    bool IsMoreThanTimeSpan() const;
    float GetLeftPickedTime() const;
    int GetRewardLastFixedTime() const;
    int GetRewardLastRandomTime() const;
    void GetReward(int fixRemainTime, int randomRemainTime);
    void ResetLastGetRwdTime(bool saveNow);
    void UnLockSystem();
    void ResetFastIdleRewardTime();
    bool HasReward(int) const { return true; }
    int GetSimpleRwdCount() const { return simpleGetRwdCount; }
    int GetCurrentSecond() const;

    KESTRUNE_SAVE_MEMBERS(lastGetRewardTime, lastGetFixedRewardTime, lastGetRandomRewardTime, dailyBuyFastTime,
                          dailyBuyFastAdsTime, simpleGetRwdCount, resultType)

private:
    DateTime LocalNow() const;
    int ParamInt(int paramId) const { return rules_ ? static_cast<int>(rules_->GameParamFloat(paramId)) : 0; }

    IRewardClockRules* rules_ = nullptr;
};

} // namespace Kestrune
