/*
 * Checks how modules unlock: conditions from a table are compared with the player's records, a
 * module that newly meets them is announced by an event, and DoUnLockModule then sets the flag and
 * grants the resources. The announcement is queued, so a test calls events.Update before it looks
 * at the collected ids. An announcement that was not answered must survive a restart, which is why
 * the unlock record is saved and loaded again.
 */
#include <gtest/gtest.h>

#include "common/events/MetaEvents.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerSkillData.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

class ModuleMgrTest : public Testing::MetaFixture {
protected:
    ModuleMgrTest() {
        GameParams();
        // A condition is kind:count, where kind 1 counts runs, 3 skills, 4 equipment and 6 is the
        // level. Module 7 has two lists and needs both: 1 run and level 8. Module 5 also names
        // what unlocking grants, 100 of item 2000 and 5 of item 3000.
        Table("ModuleUnLock", "1\t\t\t\tFight\tfalse\t1\n"
                              "3\t3:2\t\t\tBuyEnergy\tfalse\t1\n"
                              "4\t4:1\t\t\tSkill\tfalse\t1\n"
                              "5\t6:5;1:10\t\t2000:100;3000:5\tTalent\ttrue\t1\n"
                              "7\t1:1\t6:8\t\tEndless\ttrue\t1\n"
                              "8\t1:3\t\t\tIdleReward\ttrue\t1\n"
                              "9\t9:1\t\t\tChallenge\ttrue\t1\n");
        StartUp();
        events.Subscribe(OnModuleUnLockEventArgs::EventId(), Framework::EventHandler::Bind<&ModuleMgrTest::OnAnnounced>(this));
    }

public:
    // Public because a test body names &ModuleMgrTest::OnAnnounced, and C++ does not let a derived
    // class form that pointer from a protected member.
    void OnAnnounced(const void*, Framework::GameEventArgs& e) {
        announced.push_back(static_cast<int>(e.As<OnModuleUnLockEventArgs>()->moduleName));
    }
    // Looked up on each call, so no reference is kept across a Restart.
    PlayerData& player() { return *saves->GetData<PlayerData>(); }
    std::vector<int> announced;
};

TEST_F(ModuleMgrTest, ConditionLists) {
    struct Case {
        int level, playTimes, skills, equips;
        std::vector<int> met;
    } cases[] = {
        {1, 0, 0, 0, {1}},
        {5, 0, 0, 0, {1, 5}},           // either entry of a list
        {1, 10, 0, 0, {1, 5, 8}},
        {8, 1, 0, 0, {1, 5, 7}},        // both lists
        {1, 1, 2, 1, {1, 3, 4}},
    };
    // CheckIsUnLock must judge the present values: the cases also go down, from level 5 back to 1,
    // and a module met earlier has to drop out again.
    ModuleMgr& modules = ModuleMgr::Instance();
    modules.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", runs " << c.playTimes);
        player().level = c.level;
        player().playTimes = c.playTimes;
        auto& skills = saves->GetData<PlayerSkillData>()->activedSkill;
        skills.clear();
        // Indexing the map creates the entry, and the condition counts entries, so their contents
        // do not matter.
        for (int i = 0; i < c.skills; ++i) skills[i + 1];
        saves->GetData<PlayerEquipData>()->count = c.equips;
        std::vector<int> met;
        for (int id : {1, 3, 4, 5, 7, 8, 9})
            if (modules.CheckIsUnLock(id)) met.push_back(id);
        EXPECT_EQ(met, c.met);
    }
}

TEST_F(ModuleMgrTest, AnnouncedOnceThenUnlockedWithItsResourcesInTheBag) {
    ModuleMgr& modules = ModuleMgr::Instance();
    modules.Init();
    EXPECT_EQ(modules.UnlockedIds(), std::vector<int>{1}); // met at the first start: unlocked without a word
    player().level = 5;
    EXPECT_TRUE(modules.ReadyUnLockModule());
    EXPECT_FALSE(modules.ReadyUnLockModule()); // already being announced
    events.Update(0, 0);
    EXPECT_EQ(announced, std::vector<int>{5});

    EXPECT_TRUE(modules.DoUnLockModule(5, true));
    // No row has the id 42, so there is nothing to unlock.
    EXPECT_FALSE(modules.DoUnLockModule(42, true));
    EXPECT_FALSE(modules.DoUnLockModule(5, true)); // a second answer to the announcement grants nothing
    EXPECT_TRUE(modules.IsUnLock(5));
    // No hero is needed: the resources are in the bag, on disk with the flag.
    EXPECT_EQ(Held(ItemIds::Coins), 100);
    EXPECT_EQ(Held(ItemIds::Gems), 5);
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"))["itemPool"]["2000"]["Count"], 100);
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.ModuleUnLockData"))["UnLockDic"]["5"], true);
}

TEST_F(ModuleMgrTest, AnAnnouncementLeftOpenIsMadeAgainAtTheNextStart) {
    ModuleMgr::Instance().Init();
    // Three runs meet the 1:3 condition of module 8; module 7 still lacks its level.
    player().playTimes = 3;
    ASSERT_TRUE(ModuleMgr::Instance().ReadyUnLockModule());
    saves->GetData<ModuleUnLockData>()->Save(); // the program ends before the announcement closes
    Restart();
    // Subscribed again because the restart does not carry over the fixture's handler.
    events.Subscribe(OnModuleUnLockEventArgs::EventId(), Framework::EventHandler::Bind<&ModuleMgrTest::OnAnnounced>(this));
    announced.clear();
    ModuleMgr::Instance().Init();
    // The test does not call ReadyUnLockModule after the restart, so the repeated announcement has
    // to come from Init.
    events.Update(0, 0);
    EXPECT_EQ(announced, std::vector<int>{8});

    // Unlocking the idle reward starts the online-reward clock at that moment.
    ASSERT_TRUE(ModuleMgr::Instance().DoUnLockModule(8, true));
    // The record keeps whole seconds, while the clock gives milliseconds.
    EXPECT_EQ(saves->GetData<OnlineRwdData>()->lastGetOnlineRwdTime, clock.UtcMilliseconds() / 1000);
}

} // namespace
} // namespace Kestrune
