/*
 * Exercises the fight controller's tutorial guidance and its list of chests with real pickup
 * entities. The fixture wires save data, tables, pickup hooks and event subscriptions into
 * process-wide state, and the tests then drop items and step the tutorial, timers or frames by
 * hand. The first weapon dropped is remembered by id, and both the arrow and the delayed pull work
 * from that id. Chests reach a shared optional list through show events, and the fixture counts
 * the icon event raised by each change. Since hooks, statics and instance pointers outlive a test,
 * the destructor takes them down again.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/timers/TimerMgr.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/fight/FightPickupHooks.h"
#include "battle/flow/waves/WaveController.h"
#include "common/events/WeaponEvents.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/SaveEnvironment.h"
#include "data/save/records/GuideData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

constexpr int kWeaponItem = 10001, kCoin = 6000, kChest = 13002;

// A new player's save (fight guide step 1 not shown), the hero at the origin, and items: a weapon, a coin whose
// type shows an icon but is no drop item, and a chest that shows an icon.
class TutorialAndChestsTest : public EntitiesFixture {
protected:
    TutorialAndChestsTest() {
        // Test name and process id together keep test processes that run side by side from sharing
        // one preferences file.
        dir_ = std::filesystem::temp_directory_path() /
               ("kestrune_tutorial_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(::getpid()));
        // A directory left by an earlier run with the same process id would bring its old
        // preferences along, and the player would no longer count as new.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        prefs = std::make_unique<Engine::StoredPreferences>(dir_ / "prefs.json");
        env = std::make_unique<SaveEnvironment>(SaveEnvironment{*prefs, clock, events});
        saves = std::make_unique<SaveDataComponent>(*env, "1.0");
        saves->Load();
        // The global only borrows the component. The destructor body sets it to null before the
        // member saves is destroyed.
        Game::SaveData = saves.get();

        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<RoleEntity>());
        EntityUtility::RegisterEntityType(EntityType::Pickable, Framework::EntityLogicType::Of<PickableEntity>());
        Table("ItemType", "10\t7;900\t0\t1\t1\t23\tIcon\t2\t0\t0\n6\t6;3000\t0\t1\t0\t21\tIcon\t2\t0\t0\n"
                          "16\t900;3000;4000\t0\t1\t1\t26\tIcon\t2\t0\t0\n");
        Table("Item", "10001\t1\t1\t10\t3\t\t1\t101\t\n6000\t1\t1\t6\t1\t\t\t\t\n13002\t1\t1\t16\t3\t\t\t\t\n");
        PickableEntity::ResetStatics();
        InstallFightPickupHooks();
        // Assigned after the hooks are installed so that this empty handler is the last one
        // written. Picking something up then grants no item.
        PickableEntity::hooks.addItem = [](int, int, BaseRoleEntity&) {};
        WaveController::Instance().Clear();
        FightGameController::Instance = &fight;
        // Reset leaves no list at all, which is a different state from an empty list: chests are
        // recorded only once a list exists.
        FightGameController::PickableChestList.reset();

        auto* data = Framework::ReferencePool::Acquire<RoleData>();
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 1001, true);
        hero = Show<RoleEntity>(data);
        BattleHero::Set(hero->Id());
        arrow = hero->transform()->Find("WeaponArrow")->gameObject();
        events.Subscribe(UpdateChestIconEventArgs::EventId(),
                         Framework::EventHandler::Bind<&TutorialAndChestsTest::OnChestIcon>(this));
        // The handler is bound to the address of the member fight, so the destructor has to
        // unsubscribe with an equal binding while fight is still alive.
        events.Subscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                         Framework::EventHandler::Bind<&FightGameController::OnShowEntitySuccess>(&fight));
    }
    ~TutorialAndChestsTest() override {
        events.Unsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                           Framework::EventHandler::Bind<&FightGameController::OnShowEntitySuccess>(&fight));
        FightGameController::PickableChestList.reset();
        FightGameController::Instance = nullptr;
        WaveController::Instance().Clear();
        UninstallFightPickupHooks();
        PickableEntity::ResetStatics();
        Game::SaveData = nullptr;
        std::filesystem::remove_all(dir_);
    }
    void OnChestIcon(const void*, Framework::GameEventArgs&) { ++chestIconEvents; }

    // Creates one item and returns its entity, or null when no pickup record is made. The id is
    // copied from the record first, because the entity is looked up by id once it has been shown.
    PickableEntity* Drop(int itemId, Engine::Vector3 at) {
        PickableData* record = Tools::CreatePickableEntity(at, itemId, 1);
        if (!record) return nullptr;
        const int id = record->m_EntityId;
        // The entity may still be loading after the call. A frame of zero length lets the load
        // finish without moving any pickup or timer.
        if (entities.IsLoadingEntity(id)) Frame(0.0f);
        return EntityUtility::GetEntityLogic<PickableEntity>(id);
    }
    static int IdOf(const PickableEntity& pickup) { return pickup.EntityData()->m_EntityId; }
    // The planar direction the arrow points along.
    Engine::Vector3 ArrowHeading() const {
        const Engine::Vector3 f = arrow->transform().forward();
        return Engine::Vector3{f.x, 0.0f, f.z}.normalized();
    }

    std::filesystem::path dir_;
    Engine::ManualWallClock clock{1'798'362'000'000, 0};
    // The save environment is built from prefs, and saves from the environment. Members are
    // destroyed in reverse order, so each goes before what it was built from; keep this order.
    std::unique_ptr<Engine::StoredPreferences> prefs;
    std::unique_ptr<SaveEnvironment> env;
    std::unique_ptr<SaveDataComponent> saves;
    FightGameController fight;
    RoleEntity* hero = nullptr;
    Engine::GameObject* arrow = nullptr;
    int chestIconEvents = 0;
};

TEST_F(TutorialAndChestsTest, TheFirstPickupIsPointedAtAndPulledToTheHeroAfter30Seconds) {
    PickableEntity* weapon = Drop(kWeaponItem, {0, 0, 6});
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(fight.tutorialWeapon, IdOf(*weapon));
    ASSERT_NE(Drop(kCoin, {-4, 0, 0}), nullptr);
    EXPECT_EQ(fight.tutorialWeapon, IdOf(*weapon)) << "a later pickup is not remembered";

    // The weapon is moved after it was remembered, so the arrow has to follow its current
    // position. From the hero at the origin, (3, 0, 4) is 5 units away, which gives the heading
    // (0.6, 0, 0.8).
    weapon->SetPos({3, 0, 4});
    fight.UpdateTutorial(0.5f);
    const Engine::Vector3 heading = ArrowHeading();
    EXPECT_NEAR(heading.x, 0.6f, 1e-4f);
    EXPECT_NEAR(heading.z, 0.8f, 1e-4f);
    EXPECT_EQ(arrow->transform().position(), hero->transform()->position());

    for (int i = 0; i < 294; ++i) fight.UpdateTutorial(0.1f);  // 29.9 s
    EXPECT_FALSE(fight.getWeaponTimeEnd);
    EXPECT_LE(weapon->Pickable()->m_state, 0);
    // The first step of 0.5 s and 294 steps of 0.1 s make 29.9 s; this one reaches 30 s and starts
    // the pull.
    fight.UpdateTutorial(0.1f);
    EXPECT_TRUE(fight.getWeaponTimeEnd);
    EXPECT_EQ(weapon->Pickable()->m_state, 1) << "the weapon backs off, then flies to the hero";
    // The step limit keeps a weapon that is stuck in state 1 from hanging the test; the assertion
    // after the loop then fails instead.
    for (int i = 0; i < 100 && weapon->Pickable()->m_state == 1; ++i) weapon->FlyStep(0.02f);
    ASSERT_EQ(weapon->Pickable()->m_state, 2);
    fight.UpdateTutorial(5.0f);
    EXPECT_EQ(weapon->Pickable()->m_state, 2) << "pulled once only: a second pull would back off again";
}

// Once the remembered weapon has left, the arrow hides and no other pickup takes its place before the first roll.
TEST_F(TutorialAndChestsTest, AReleasedTutorialWeaponLeavesNothingToPointAt) {
    PickableEntity* weapon = Drop(kWeaponItem, {0, 0, 6});
    ASSERT_NE(weapon, nullptr);
    const int remembered = IdOf(*weapon);
    // Switched on by hand, so that the check below sees the update hide the arrow and not merely a
    // starting state.
    arrow->SetActive(true);
    weapon->Release();
    // One step of 31 s also passes the 30 s pull time, so the pull has to cope with an entity that
    // is already gone.
    fight.UpdateTutorial(31.0f);
    EXPECT_FALSE(arrow->activeSelf());
    ASSERT_NE(Drop(kWeaponItem, {0, 0, 3}), nullptr);
    // The id of the released weapon is kept. Being non-zero, it stops the new weapon from being
    // remembered in its place.
    EXPECT_EQ(fight.tutorialWeapon, remembered);
}

// The tutorial stage puts the arrow up 0.3 s after its start, over the weapon it remembered.
TEST_F(TutorialAndChestsTest, TheArrowIsUpFromThreeTenthsOfASecondIntoTheTutorialStage) {
    fight.timerMgr = std::make_unique<TimerMgr>();
    PickableEntity* weapon = Drop(kWeaponItem, {0, 0, 6});
    ASSERT_NE(weapon, nullptr);
    fight.StartStage();
    // After 0.25 s the 0.3 s delay is still running, and the further 0.1 s takes it to 0.35 s. The
    // timers and the tutorial are stepped by equal amounts because the test drives each of them
    // itself.
    fight.timerMgr->LogicUpdate(0.25f);
    fight.UpdateTutorial(0.25f);
    EXPECT_FALSE(arrow->activeSelf());
    fight.timerMgr->LogicUpdate(0.1f);
    fight.UpdateTutorial(0.1f);
    EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(TutorialAndChestsTest, PlayersPastTheTutorialGetNoTutorialWeapon) {
    // The guide step has to be marked before the drop, since the weapon is remembered as it
    // appears. An id of 0 means that none is remembered.
    saves->GetData<GuideData>()->SetShowFightGuide(1, true);
    ASSERT_NE(Drop(kWeaponItem, {0, 0, 6}), nullptr);
    EXPECT_EQ(fight.tutorialWeapon, 0);
}

// Chests join the list when shown and leave it when picked up or released, each change announced once.
TEST_F(TutorialAndChestsTest, TheChestListFollowsTheIconPickupsOnTheGround) {
    PickableEntity* unlisted = Drop(kChest, {1, 0, 0});
    Frame(0.0f);
    EXPECT_FALSE(FightGameController::PickableChestList.has_value()) << "no list before the battle makes it";
    EXPECT_EQ(chestIconEvents, 0);
    unlisted->Release();

    FightGameController::PickableChestList.emplace();
    PickableEntity* first = Drop(kChest, {1, 0, 0});
    ASSERT_NE(Drop(kCoin, {2, 0, 0}), nullptr);
    PickableEntity* second = Drop(kChest, {3, 0, 0});
    Frame(0.0f);
    // This refers to the vector inside the static optional, so the checks below see later changes
    // without fetching it again. It stays valid only until the list is reset or made anew.
    const std::vector<int>& chests = *FightGameController::PickableChestList;
    EXPECT_EQ(chests, (std::vector<int>{IdOf(*first), IdOf(*second)}));
    // Two chests give two events. The coin adds none, although its type shows an icon.
    EXPECT_EQ(chestIconEvents, 2);

    // A repeated show event lists nothing twice.
    events.FireNow(this, Framework::ShowEntitySuccessEventArgs::Create(IdOf(*second), {}, 0.0f, nullptr));
    EXPECT_EQ(chests.size(), 2u);

    first->OnPickedToHero();
    Frame(0.0f);
    EXPECT_EQ(chests, (std::vector<int>{IdOf(*second)}));
    // The pickup brings the count from 2 to 3, which also shows that the repeated show event
    // announced nothing.
    EXPECT_EQ(chestIconEvents, 3);

    // Hiding the entity is the second way off the list, next to being picked up, and it is
    // announced in the same way.
    EntityUtility::HideEntity(IdOf(*second));
    Frame(0.0f);
    EXPECT_TRUE(chests.empty());
    EXPECT_EQ(chestIconEvents, 4);
}

} // namespace
} // namespace Kestrune::Testing
