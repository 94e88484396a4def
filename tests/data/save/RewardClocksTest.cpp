/*
 * Checks the records that pay out by elapsed time, and the way every default record survives a
 * trip through JSON. The fixture's clock starts at 09:00 UTC, which is 10:00 local, and moves only
 * on request, so each span can be worked out by hand. IdleRules stands in for the game's rules and
 * stores what the records fire, register and count.
 */
#include <gtest/gtest.h>

#include <limits>

#include "common/events/ItemEvents.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerQuestData.h"
#include "tests/data/save/SaveFixture.h"

namespace Kestrune {
namespace {

using Testing::SaveFixture;

// Returns fixed parameters and keeps the red-dot callbacks, so that a test can call them as the UI
// would. The fraction in 7200.9 shows that the interval is cut to whole seconds.
class IdleRules : public IRewardClockRules {
public:
    int RandomItemCount(int) const override { return 3; }
    void FireRandomGroup(int groupId, float fixedRatio, float randomRatio, RandomGroupTypeAndResult*) override {
        fired.push_back({groupId, fixedRatio, randomRatio});
    }
    void ReportItemGain(int, int) override {}
    float GameParamFloat(int paramId) const override { return paramId == 1031 ? 7200.9f : paramId == 1037 ? 3.0f : 2.0f; }
    bool IsIdleRewardUnlocked() const override { return true; }
    void RegisterIdleRewardRedDot(std::function<bool()> s, std::function<bool()> u) override {
        show = std::move(s);
        unlock = std::move(u);
    }
    void RefreshIdleRewardRedDot() override { ++refreshes; }
    void ReportIdleRewardClaim() override { ++claims; }
    struct Fired {
        int group;
        float fixedRatio, randomRatio;
    };
    std::vector<Fired> fired;
    std::function<bool()> show, unlock;
    int refreshes = 0, claims = 0;
};

TEST_F(SaveFixture, IdleRewardRunsOnTheLocalClock) {
    PassIdleRwdData idle;
    idle.Attach(env.get());
    IdleRules rules;
    idle.Bind(&rules);
    // The seconds since the smallest date do not fit in an int, so the span is held at the largest
    // one.
    EXPECT_EQ(idle.GetLastTimeSpan(), std::numeric_limits<int>::max()); // from the smallest date
    // Unlocking sets the last claim to half an hour ago, so a reward is due at once.
    idle.UnLockSystem();
    EXPECT_TRUE(idle.CanReward());
    EXPECT_EQ(idle.dailyBuyFastTime, 1);
    EXPECT_EQ(idle.dailyBuyFastAdsTime, 3);
    EXPECT_EQ(idle.lastGetRewardTime.ToIsoText(), "2026-12-27T09:30:00+01:00");
    // 1,800 of the 7,200 seconds have already run, leaving 5,400.
    EXPECT_FLOAT_EQ(idle.GetLeftPickedTime(), 7200.0f - 1800.0f);

    idle.InitRedDot();
    ASSERT_TRUE(rules.show);
    EXPECT_TRUE(rules.show());
    idle.GetReward(100, 200);
    // The registered callback reads the live record, so it turns false as soon as the claim resets
    // the time.
    EXPECT_FALSE(rules.show());
    EXPECT_EQ(idle.GetRewardLastFixedTime(), 100);
    EXPECT_EQ(idle.GetRewardLastRandomTime(), 200);
    EXPECT_EQ(rules.claims, 1);
    // The last claim now lies 60 seconds in the future, so the wait grows to 7,200 + 60. The
    // stored time stays at the moment of the claim.
    clock.Advance(-60'000); // the clock set back: nothing due
    EXPECT_FALSE(idle.CanReward());
    EXPECT_FLOAT_EQ(idle.GetLeftPickedTime(), 7260.0f);
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PassIdleRwdData"))["lastGetRewardTime"],
              "2026-12-27T10:00:00+01:00");
}

TEST_F(SaveFixture, AwayRewardRatiosFollowTheRank) {
    struct Table : IPassTable {
        const std::vector<PassRow>& Rows() const override { return rows; }
        std::vector<PassRow> rows{{1, 1, 1, {101}, 900}};
    } table;
    PassSaveData passes;
    PassAfkData afk;
    IdleRules rules;
    afk.Attach(env.get());
    afk.Bind(&passes, &table, &rules);
    passes.UpdatePassProgress(1, 2);
    // The 4 passed in comes out as 4.4 for the fixed part and 5.0 for the random part, fired for
    // the group in the pass row.
    afk.AddPassItem(1, nullptr, 4, nullptr);
    ASSERT_EQ(rules.fired.size(), 1u);
    EXPECT_EQ(rules.fired[0].group, 900);
    EXPECT_FLOAT_EQ(rules.fired[0].fixedRatio, 4.4f);
    EXPECT_FLOAT_EQ(rules.fired[0].randomRatio, 5.0f);

    EXPECT_FALSE(afk.QuickReward(1)); // not cleared
    // passes is bound only now, so the clearing that follows can start the away clock in afk.
    passes.Bind(&table, &afk);
    passes.UpdatePassState(1, 2);
    const int start = afk.lastStartTimeDic.at(1);
    clock.Advance(7'200'000);
    EXPECT_TRUE(afk.QuickReward(1));
    // A quick reward leaves the running away time alone, even with two hours on the clock.
    EXPECT_EQ(afk.lastStartTimeDic.at(1), start);
}

TEST_F(SaveFixture, OnlineClockAndFightGuides) {
    OnlineRwdData online;
    online.Attach(env.get());
    online.InitOnlineGetTime();
    const int started = online.lastGetOnlineRwdTime;
    EXPECT_EQ(started, 1'798'362'000);
    clock.Advance(90'000);
    // A second call must not restart a clock that already runs; otherwise the span below would be
    // 0 and not 90.
    online.InitOnlineGetTime();
    EXPECT_EQ(online.GetLastTimeSpan(), 90);
    // Claiming counts one reward, restarts the clock at the current second and writes the record
    // at once: 1798362000 + 90 is the stored time.
    online.GetReward();
    EXPECT_EQ(online.GetOnlineRwdCount(), 1);
    EXPECT_EQ(online.GetLastTimeSpan(), 0);
    EXPECT_EQ(OnDisk("Kestrune.OnlineRwdData"), R"({"lastGetOnlineRwdTime":1798362090,"getOnlineRwdCount":1})");

    GuideData guide;
    PassSaveData passes;
    EXPECT_TRUE(guide.HasShowFightGuide(3, passes));
    EXPECT_FALSE(guide.HasShowFightGuide(1, passes));
    guide.SetShowFightGuide(2, true);
    EXPECT_TRUE(guide.HasShowFightGuide(2, passes));
    passes.UpdatePassRandProgress(1, 1);
    // No setter was called for guide 1; its answer follows the progress held in passes, unlike
    // guide 2, which has a flag of its own.
    EXPECT_TRUE(guide.HasShowFightGuide(1, passes));
    const auto json = guide.ToJson();
    EXPECT_EQ(json["hasShowFightGuide_2"], true);
    EXPECT_EQ(json["isOpenGuide"], true);
}

// Comparing the text before and after needs no knowledge of a record's members, so a type added to
// DefaultSaveTypes() is covered without a change here.
TEST_F(SaveFixture, EveryRecordReadsBackWhatItWrites) {
    SaveDataComponent saves(*env, "1.0");
    saves.Load();
    for (const auto& type : DefaultSaveTypes()) {
        SaveData* record = saves.GetData(type.type);
        const std::string text = record->ToJsonText();
        auto copy = type.create();
        copy->FromJson(SaveJson::Json::parse(text));
        EXPECT_EQ(copy->ToJsonText(), text) << record->Key();
    }
    saves.GetData<PlayerQuestData>()->SetAllData();
    // The save request is only queued until the events are delivered; after that the component
    // lists the record as pending.
    events.Update(0.0f, 0.0f);
    EXPECT_EQ(saves.pendingCount(), 1u);
}

} // namespace
} // namespace Kestrune
