/*
 * Claims rewards and makes purchases in a forked child that dies by SIGKILL, then checks in the
 * parent that a restart on the same store finds the result. The claim changes only the child's
 * copy of memory, so what the parent sees of it afterwards can have come only through the store.
 * Each test then reads the balances and tries the same claim again, or asks whether an unlock is
 * still waiting.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/LoginSevenDayActivity.h"
#include "meta/controllers/shop/DailyShopCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// A claim or purchase whose process is killed right after it returns: after a restart it is there, with what it
// granted and paid, and it cannot be made again.
class ClaimCrashTest : public Testing::MetaFixture {
protected:
    ClaimCrashTest() {
        GameParams();
        Table("EnergyExchange", "1\t1\t20\t30\tfalse\n");
        Table("ModuleUnLock", "2\t\t\t\tShop\tfalse\t1\n5\t6:2\t\t2000:100\tTalent\ttrue\t1\n");
        Table("RandomGroup", "511\t7\t1\t1\t0\t\t1\t\t\n");
        Table("ShopSlots", "11\t2\t1\t1\t-1\t511\t\t0\t0\t0\t0\t0\t0\t0\n");
        Table("ShopItem", "1\t9002\t1\t3000\t5\t1\t0\t\n");
        Table("Activity", "1\tlogin\tCreatRoleLogin\t0\t7\t\t\n");
        Table("CreatRoleLogin", "1\tday 1\t2000:200\t0\t0\n");
        // StartUp creates `saves`, so the gems can be set only after it.
        StartUp();
        InitControllers();
        saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 100);
    }
    void InitControllers() {
        EnergyExchangeCtrl::Instance().InitData();
        ModuleMgr::Instance().Init();
        ShopCtrl::Instance().Init();
        ActivityManager::Instance().Initialize();
    }
    // Runs `claim` in a child process that is killed the moment it returns, then starts again on the store.
    void KilledRightAfter(const std::function<bool()>& claim) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            if (!claim()) _exit(1);
            // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything;
            // the _exit(1) of a refused claim skips them too, but fails the signal check in the
            // parent.
            kill(getpid(), SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the claim did not go through";
        Restart();
        InitControllers();
    }
    LoginSevenDayActivity& login() {
        // Looked up on each call, since InitControllers runs again after the restart; at() throws
        // when there is no entry of that name.
        return static_cast<LoginSevenDayActivity&>(*ActivityManager::Instance().activityOpenDic.at("CreatRoleLogin"));
    }
};

TEST_F(ClaimCrashTest, EnergyPurchase) {
    KilledRightAfter([] { return EnergyExchangeCtrl::Instance().ExchangeByGem(); });
    EXPECT_EQ(Held(ItemIds::Energy), 20);
    EXPECT_EQ(Held(ItemIds::Gems), 70);
    // The 70 gems left would still pay a price of 30, so the refusal rests on more than the
    // balance.
    EXPECT_FALSE(EnergyExchangeCtrl::Instance().ExchangeByGem());
}

TEST_F(ClaimCrashTest, DailyShopPurchase) {
    KilledRightAfter([] { return DailyShopCtrl::Instance().BuySlot(0); });
    EXPECT_EQ(Held(9002), 1);
    EXPECT_EQ(Held(ItemIds::Gems), 95);
    EXPECT_FALSE(DailyShopCtrl::Instance().BuySlot(0));
}

TEST_F(ClaimCrashTest, LoginReward) {
    KilledRightAfter([this] { return login().ClaimReward(1); });
    EXPECT_EQ(Held(ItemIds::Coins), 200);
    EXPECT_FALSE(login().ClaimReward(1));
}

TEST_F(ClaimCrashTest, FeatureUnlockResources) {
    // Set before the fork so that the child's copy of the save holds it.
    saves->GetData<PlayerData>()->level = 2;
    KilledRightAfter([] { return ModuleMgr::Instance().DoUnLockModule(5, true); });
    EXPECT_EQ(Held(ItemIds::Coins), 100);
    EXPECT_TRUE(ModuleMgr::Instance().IsUnLock(5));
    EXPECT_FALSE(ModuleMgr::Instance().ReadyUnLockModule()); // nothing left to announce or grant again
}

} // namespace
} // namespace Kestrune
