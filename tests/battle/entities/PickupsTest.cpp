/*
 * These tests create pickups by item id and follow them from the drop through landing and flight
 * to the grant, which a hook records instead of giving the item. A pickup's state leads the way:
 * -1 while it drops, 0 while it waits, 1 once it flies to the hero. Some steps are driven by
 * frames, while flights are advanced by calling FlyStep directly. Gem items take another path and
 * end up in the gem manager's store.
 */
#include <vector>

#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/pickups/PickupTools.h"
#include "data/random/groups/RandomGroupArgs.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/tween/Tweens.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

constexpr int kCoin = 6000, kChainItem = 900004, kGem = 5020;

// Items: a coin, the chain item and the gem; their type's entity is the fixture's entity 2. The flight starts
// at -8 (GameParam 2000 is +8) and accelerates by 30.
class PickupsTest : public EntitiesFixture {
protected:
    PickupsTest() : EntitiesFixture("2000\t\t8\n2001\t\t30\n2002\t\t0.5\n7200\t\t2;0.2;0.3\n9000\t\t0\n") {
        EntityUtility::RegisterEntityType(EntityType::Pickable, Framework::EntityLogicType::Of<PickableEntity>());
        Table("ItemType", "6\t6;3000\t0\t1\t0\t21\tIcon\t2\t0\t0\n5\t900;2000\t0\t1\t0\t20\tIcon\t2\t0\t0\n");
        // The fourth column names the item's type: 6 for the coin and the chain item, 5 for the
        // gem.
        Table("Item", "6000\t1\t1\t6\t1\t\t\t\t\n900004\t1\t1\t6\t1\t\t\t\t\n5020\t1\t1\t5\t1\t\t\t\t\n");
        // Static state outlives a test, so it is reset here as well as in the destructor.
        PickableEntity::ResetStatics();
        PickableEntity::hooks = PickupHooks();
        // Captures the fixture, so the destructor has to replace the hooks before the fixture is
        // gone.
        PickableEntity::hooks.addItem = [this](int item, int count, BaseRoleEntity& role) {
            grants.push_back({item, count, &role});
        };
        hero = ShowRole(1001, EntityType::Role);
        // Pickups fly to the hero registered here, so it is set before a test drops one.
        BattleHero::Set(hero->EntityData()->m_EntityId);
    }
    ~PickupsTest() override {
        PickableEntity::hooks = PickupHooks();
        // A test may install a refusal here; clearing it lets later tests create gems again.
        Tools::canCreateGems = nullptr;
        PickableEntity::ResetStatics();
    }

    PickableEntity* Drop(int itemId, Engine::Vector3 at, int state = 0) {
        // The state is set in the callback, before the entity is shown, because showing already
        // acts on it.
        PickableData* record = Tools::CreatePickableEntity(at, itemId, 3, [state](PickableData& d) { d.m_state = state; });
        if (!record) return nullptr;
        const int id = record->m_EntityId;
        // A frame of zero length lets the loading finish without advancing the pickup's landing
        // time.
        if (entities.IsLoadingEntity(id)) Frame(0.0f);
        return EntityUtility::GetEntityLogic<PickableEntity>(id);
    }
    // Physics steps until the pickup is granted (at most `steps`); the x positions it went through.
    std::vector<float> Fly(PickableEntity& pickup, int steps = 200) {
        std::vector<float> xs;
        // The id is copied first, as the loop goes on asking for it after the grant has released
        // the pickup.
        const int id = pickup.EntityData()->m_EntityId;
        for (int i = 0; i < steps && Shown(id); ++i) {
            // Recorded before the step, so the first entry is the starting position.
            xs.push_back(pickup.transform()->position().x);
            pickup.FlyStep(0.02f);
        }
        return xs;
    }

    struct Grant {
        int item, count;
        BaseRoleEntity* role;
    };
    TestRole* hero = nullptr;
    std::vector<Grant> grants;
};

TEST_F(PickupsTest, CreationMakesPickupsGemsOrNothing) {
    EXPECT_EQ(Tools::CreatePickableEntity({}, 424242, 1), nullptr);
    EXPECT_FALSE(errors.empty()); // the row lookup's error

    std::vector<bool> shownBefore;
    PickableData* record = Tools::CreatePickableEntity({4, 0, 1}, kCoin, 7, [&](PickableData& d) {
        EXPECT_EQ(d.m_Position, (Engine::Vector3{4, 0, 1}));
        EXPECT_EQ(d.m_ItemCount, 7);
        shownBefore.push_back(entities.HasEntity(d.m_EntityId) || entities.IsLoadingEntity(d.m_EntityId));
    });
    ASSERT_NE(record, nullptr);
    // One entry, false: the callback ran once, and the entity was neither shown nor loading yet.
    EXPECT_EQ(shownBefore, std::vector<bool>{false});
    EXPECT_EQ(record->m_EntityType, EntityType::Pickable);

    // Experience becomes a gem, and outside normal play nothing.
    auto* gems = PickableItemManager::Instance();
    // The null result does not mean failure here: the gem has been queued with the manager instead
    // of a pickup entity.
    EXPECT_EQ(Tools::CreatePickableEntity({}, kGem, 3), nullptr);
    Tools::canCreateGems = [] { return false; };
    EXPECT_EQ(Tools::CreatePickableEntity({}, kGem, 3), nullptr);
    // The hero is put 50 away so that the gem at the origin is not collected before it is counted.
    gems->ScheduleStep(0.02f, {50, 0, 0}, {50, 0, 0}, 1.5f);
    gems->CompleteStep();
    // The refused call added nothing, and a count of 3 makes one gem, not three.
    EXPECT_EQ(gems->BatchSize(0), 1);
}

TEST_F(PickupsTest, ACalledPickupBacksOffThenFliesToTheHeroAndGrantsItsItemOnce) {
    PickableEntity* coin = Drop(kCoin, {3, 0, 0});
    ASSERT_NE(coin, nullptr);
    coin->SuckToHero();
    EXPECT_EQ(coin->Pickable()->m_state, 1);
    // GameParam 2000 is positive: the start speed is still a back-off.
    EXPECT_FLOAT_EQ(PickableEntity::flyConfig().flyStartSpeed, -8.0f);
    // At -8 with an acceleration of 30 the speed reaches zero after about 0.27 s, some 13 steps of
    // 0.02. The third position therefore still lies on the way out.
    const std::vector<float> xs = Fly(*coin);
    ASSERT_GT(xs.size(), 3u);
    EXPECT_GT(xs[2], xs[0]);      // away from the hero first
    EXPECT_LT(xs.back(), xs[2]);  // then to it
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].item, kCoin);
    EXPECT_EQ(grants[0].count, 3);
    EXPECT_EQ(grants[0].role, hero);
}

TEST_F(PickupsTest, APickupCalledWhileDroppingLandsFirstAndOneLandingWhileTheStageEndsFliesAtOnce) {
    PickableEntity* dropping = Drop(kCoin, {2, 0, 2}, -1);
    ASSERT_NE(dropping, nullptr);
    // The call comes in mid-jump. The pickup is put on its landing point first, so that the flight
    // starts from the ground.
    dropping->SuckToHero();
    EXPECT_EQ(dropping->transform()->position(), dropping->To); // the jump was completed
    EXPECT_EQ(dropping->Pickable()->m_state, 1);

    // With this answer a pickup starts to fly as it lands, without anyone calling it.
    PickableEntity::hooks.isCanEndStage = [] { return true; };
    PickableEntity* waiting = Drop(kCoin, {-2, 0, 2}, 0);
    ASSERT_NE(waiting, nullptr);
    for (int i = 0; i < 4 && waiting->Pickable()->m_state == 0; ++i) {
        Frame(0.5f);
        Engine::Tweening::TweenManager::Update(0.5f, 0.5f);
    }
    EXPECT_EQ(waiting->transform()->position(), (Engine::Vector3{-2, 0, 2})); // a wave pickup does not jump
    EXPECT_EQ(waiting->Pickable()->m_state, 1);
    // Only this pickup is stepped, so the first one, also in state 1, adds no grant.
    Fly(*waiting);
    EXPECT_EQ(grants.size(), 1u);
}

TEST_F(PickupsTest, AWavePickupShowsItsMarkerWithoutItsSpriteUntilItLandsAndRefreshesItsViewEachShow) {
    PickableEntity* coin = Drop(kCoin, {1, 0, 6}, 0);
    ASSERT_NE(coin, nullptr);
    Engine::Transform* spriteAt = coin->transform()->Find("ManagedSprite");
    Engine::Transform* groundAt = coin->transform()->Find("Ground");
    ASSERT_TRUE(spriteAt && groundAt);
    auto* sprite = spriteAt->gameObject()->GetComponent<RecordingSprite>();
    auto* billboard = spriteAt->gameObject()->GetComponent<RecordingBillboard>();
    // One animation and one billboard refresh for the first show; the lists are kept across the
    // reuse and grow with the next.
    EXPECT_EQ(sprite->animations, std::vector<int>{0});
    EXPECT_EQ(billboard->refreshes, 1);
    EXPECT_FALSE(spriteAt->gameObject()->activeSelf());
    EXPECT_TRUE(groundAt->gameObject()->activeSelf());
    Frame(0.5f);
    EXPECT_FALSE(spriteAt->gameObject()->activeSelf()) << "lands after the jump's 0.8 s";
    Frame(0.5f);
    EXPECT_TRUE(spriteAt->gameObject()->activeSelf());
    EXPECT_TRUE(groundAt->gameObject()->activeSelf()) << "the marker stays on the ground";

    coin->Release();
    PickableEntity* again = Drop(kCoin, {1, 0, 6}, -1);
    // The child pointers found above stay usable because the same instance returns.
    ASSERT_EQ(again, coin) << "the pooled instance comes back";
    EXPECT_EQ(sprite->animations, (std::vector<int>{0, 0}));
    EXPECT_EQ(billboard->refreshes, 2);
    EXPECT_TRUE(spriteAt->gameObject()->activeSelf()) << "a dropped pickup shows its sprite while it jumps";
    EXPECT_FALSE(groundAt->gameObject()->activeSelf());
}

TEST_F(PickupsTest, TheHerosBodyTouchingALandedPickupSendsItFlying) {
    PickableEntity* coin = Drop(kCoin, {5, 0, 0}, 0);
    ASSERT_NE(coin, nullptr);
    // The hero is still too far away, so a physics step alone must not start the flight.
    Engine::PhysicsWorld::Current().Step(0.02f);
    EXPECT_EQ(coin->Pickable()->m_state, 0);
    // Now 0.2 from the pickup, so the bodies touch; the next physics step reports it and no frame
    // is needed.
    hero->transform()->setPosition({4.8f, 0, 0});
    Engine::PhysicsWorld::Current().Step(0.02f);
    EXPECT_EQ(coin->Pickable()->m_state, 1);
}

TEST_F(PickupsTest, TheChainItemIsGrantedOncePerChainMember) {
    TestRole* body1 = ShowRole(1001, EntityType::Role, {1, 0, 0});
    TestRole* body2 = ShowRole(1001, EntityType::Role, {2, 0, 0});
    // The hook supplies the members, and a single pickup grants its item to each of them in this
    // order: three members, three grants.
    PickableEntity::hooks.chainRoles = [&] { return std::vector<BaseRoleEntity*>{hero, body1, body2}; };
    PickableEntity* item = Drop(kChainItem, {0, 0, 3});
    ASSERT_NE(item, nullptr);
    item->SuckToHero();
    Fly(*item);
    ASSERT_EQ(grants.size(), 3u);
    EXPECT_EQ(grants[1].role, body1);
    EXPECT_EQ(grants[2].role, body2);
}

// Each pickup of a firing is told to a fresh copy of the caller's arguments, never the caller's own object.
class PickupArgsListener {
public:
    void On(const void*, Framework::GameEventArgs& e) {
        // The subscription uses the id of RandomGroupItemArgs, so other arguments may arrive under
        // it and are skipped.
        auto* args = dynamic_cast<RandomGroupPickAbleFreshEntityArgs*>(&e);
        if (!args) return;
        sent.push_back(args);
        // The values are copied during the call, so the checks do not need the arguments to live
        // past the event.
        records.push_back(args->entityData);
        pickStates.push_back(args->pickState);
        states.push_back(args->state);
    }
    // Kept for comparing addresses only, never to be read through.
    std::vector<const void*> sent;
    std::vector<PickableData*> records;
    std::vector<int> pickStates, states;
};

TEST_F(PickupsTest, EveryPickupOfAFiringIsToldWithItsOwnCopyOfTheArguments) {
    PickupArgsListener listener;
    const auto handler = Framework::EventHandler::Bind<&PickupArgsListener::On>(&listener);
    events.Subscribe(RandomGroupItemArgs::EventId(), handler);
    auto* args = Framework::ReferencePool::Acquire<RandomGroupPickAbleFreshEntityArgs>();
    args->pickState = 0;
    BattleItemGrants battleGrants;
    EXPECT_TRUE(battleGrants.CreatePickup(kCoin, 1, {1, 0, 0}, args));
    // The same arguments are passed twice, yet the listener must see a separate record for each
    // pickup.
    EXPECT_TRUE(battleGrants.CreatePickup(kCoin, 1, {2, 0, 0}, args));
    // The handler points at a local listener and has to be removed before that goes out of scope.
    events.Unsubscribe(RandomGroupItemArgs::EventId(), handler);
    ASSERT_EQ(listener.sent.size(), 2u);
    EXPECT_NE(listener.sent[0], static_cast<const void*>(args));
    EXPECT_NE(listener.records[0], listener.records[1]);
    EXPECT_EQ(listener.pickStates, (std::vector<int>{0, 0}));
    // State 1 is set on the copies alone; a shared object would have changed the caller's too.
    EXPECT_EQ(listener.states, (std::vector<int>{1, 1}));
    EXPECT_EQ(args->state, 0); // the caller's object is still the caller's
    // The calls did not take ownership of the arguments, so the caller returns them to the pool.
    Framework::ReferencePool::Release(args);
}

} // namespace
} // namespace Kestrune::Testing
