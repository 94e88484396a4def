#include <algorithm>
#include <utility>
#include <vector>

#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightPickupHooks.h"
#include "battle/flow/waves/WaveController.h"
#include "data/random/groups/RandomGroupArgs.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

constexpr int kWeaponItem = 10001, kCoin = 6000;

// Weapon item 10001 (type 10, tag Weapon) holds skill group 101; skill group 102 has no item. Card 12 is a
// type-12 card whose copies are 3.
class WeaponPickupsTest : public EntitiesFixture {
protected:
    WeaponPickupsTest() : EntitiesFixture("2000\t\t8\n2001\t\t30\n2002\t\t0.5\n7200\t\t2;0.2;0.3\n9000\t\t0\n") {
        EntityUtility::RegisterEntityType(EntityType::Pickable, Framework::EntityLogicType::Of<PickableEntity>());
        Table("ItemType", "10\t7;900\t0\t1\t1\t23\tIcon\t2\t0\t0\n6\t6;3000\t0\t1\t0\t21\tIcon\t2\t0\t0\n");
        Table("Item", "10001\t1\t1\t10\t3\t\t1\t101\t\n6000\t1\t1\t6\t1\t\t\t\t\n");
        Table("SkillGroup", RowsByColumn("SkillGroup", {{{"Id", "101"}, {"WeaponType", "1"}, {"SkillLevel", "1"},
                                                         {"ItemId", "10001"}},
                                                        {{"Id", "102"}, {"WeaponType", "1"}, {"SkillLevel", "2"}}}));
        Table("SkillBuff", RowsByColumn("SkillBuff", {{{"Id", "12"}, {"BuffType", "12"}, {"Param1", "1;3"}}}));
        PickableEntity::ResetStatics();
        InstallFightPickupHooks();
        WaveController::Instance().Clear();
    }
    ~WeaponPickupsTest() override {
        WaveController::Instance().Clear();
        UninstallFightPickupHooks();
        PickableEntity::ResetStatics();
    }

    PickableEntity* Drop(int itemId, int state) {
        PickableData* record = Tools::CreatePickableEntity({3, 0, 0}, itemId, 1, [state](PickableData& d) { d.m_state = state; });
        if (!record) return nullptr;
        const int id = record->m_EntityId;
        if (entities.IsLoadingEntity(id)) Frame(0.0f);
        return EntityUtility::GetEntityLogic<PickableEntity>(id);
    }
    std::vector<PickableData*> Pickups() {
        std::vector<PickableData*> found;
        for (Framework::Entity* entity : EntityUtility::GetGroupEntities(EntityType::Pickable))
            if (auto* pickup = dynamic_cast<PickableEntity*>(entity->Logic())) found.push_back(pickup->Pickable());
        return found;
    }

    FightGameController fight;
};

TEST_F(WeaponPickupsTest, OnlyRestingWeaponsArePulledAndEveryRegisteredWeaponIsCounted) {
    WaveController& waves = WaveController::Instance();
    PickableEntity* resting = Drop(kWeaponItem, 0);
    PickableEntity* flying = Drop(kWeaponItem, 0);
    ASSERT_NE(Drop(kCoin, 0), nullptr);
    ASSERT_NE(resting, nullptr);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(waves.weaponItemCount(), 2);

    flying->SuckToHero();
    EXPECT_EQ(waves.PickUpAllWeapon(), 1);  // the coin and the one already flying stay as they are
    EXPECT_EQ(resting->Pickable()->m_state, 1);
    EXPECT_EQ(waves.PickUpAllWeapon(), 0);
    EXPECT_EQ(waves.weaponItemCount(), 2);  // flying weapons still hold the stage's end

    flying->Release();
    EXPECT_EQ(waves.weaponItemCount(), 1);
    waves.RemovePickUpItem(*resting);
    waves.RemovePickUpItem(*resting);  // a second removal changes nothing
    EXPECT_EQ(waves.weaponItemCount(), 0);
}

TEST_F(WeaponPickupsTest, AWeaponDropFallsFromTheSkyOnceOrAsOftenAsACopyCardSays) {
    fight.DropWeapon(102, 5.0f);  // no item: nothing
    EXPECT_TRUE(Pickups().empty());

    fight.DropWeapon(101, 5.0f);
    Frame(0.0f);
    ASSERT_EQ(Pickups().size(), 1u);
    EXPECT_EQ(Pickups()[0]->m_dropSource, 1);
    EXPECT_FLOAT_EQ(Pickups()[0]->m_dropDistance, 5.0f);

    // A copy card with one use: three pickups once, then one again.
    fight.skillBuffList.emplace_back(12, 1);
    fight.DropWeapon(101, 5.0f);
    Frame(0.0f);
    EXPECT_EQ(Pickups().size(), 4u);
    EXPECT_EQ(fight.skillBuffList[0].lastUseNumber, 0);
    fight.DropWeapon(101, 5.0f);
    Frame(0.0f);
    EXPECT_EQ(Pickups().size(), 5u);
    EXPECT_EQ(WaveController::Instance().weaponItemCount(), 5);

    // The tester's switch drops nothing, though a copy card still spends its use.
    fight.skillBuffList.emplace_back(12, 1);
    fight.DebugIsCloseDrop = true;
    fight.DropWeapon(101, 5.0f);
    Frame(0.0f);
    EXPECT_EQ(Pickups().size(), 5u);
    EXPECT_EQ(fight.skillBuffList[1].lastUseNumber, 0);
}

// A pickup wave's items are made resting on the ground (pickState 0) while a stage runs; after the stage's
// clear its arguments no longer reach the new pickups.
TEST_F(WeaponPickupsTest, APickupWavesItemsRestFromTheStartOnlyWhileTheStageListens) {
    WaveController& waves = WaveController::Instance();
    auto* args = Framework::ReferencePool::Acquire<RandomGroupPickAbleFreshEntityArgs>();
    args->pickState = 0;
    BattleItemGrants grants;
    waves.Initialize(0);
    ASSERT_TRUE(grants.CreatePickup(kCoin, 1, {1, 0, 0}, args));
    waves.Clear();
    ASSERT_TRUE(grants.CreatePickup(kCoin, 1, {2, 0, 0}, args));
    Framework::ReferencePool::Release(args);
    Frame(0.0f);
    std::vector<std::pair<float, int>> states;
    for (PickableData* pickup : Pickups()) states.emplace_back(pickup->m_Position.x, pickup->m_state);
    std::sort(states.begin(), states.end());
    EXPECT_EQ(states, (std::vector<std::pair<float, int>>{{1.0f, 0}, {2.0f, -1}}));
}

} // namespace
} // namespace Kestrune::Testing
