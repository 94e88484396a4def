/*
 * Checks the life of entities from the request through loading, showing, updating and hiding to
 * reuse from a pool. A first show waits for an entity update to create the instance, whereas a
 * show that finds a pooled instance completes at once. Hiding takes the entity out immediately,
 * but its instance enters the pool only in the next update. The logic classes here write their
 * callbacks to global logs, the factory can be made to fail, and the fixture steps events and
 * entities together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "platform/framework/event/EventComponent.h"

using namespace Framework;
using Engine::Vector3;

namespace {

// Holds the callbacks of all probes in the order they ran. It is global because the component
// creates the logic objects itself, so a test can't hand them a log beforehand.
std::vector<std::string> g_calls;

// A logic class that records what it is told and can be set to throw or to hide another entity
// during its update. The -1 defaults can't come from a real step, so they mark a probe that wasn't
// updated.
struct Probe : EntityLogic {
    int scaleChanges = 0;
    float lastElapse = -1.0f;
    float lastReal = -1.0f;
    bool throwOnUpdate = false;
    EntityComponent* hideOnUpdate = nullptr;
    int hideId = 0;

    void OnScaleTimeChanged() override { ++scaleChanges; }
    void OnInit(UserData userData) override {
        EntityLogic::OnInit(userData);
        g_calls.push_back("init");
    }
    void OnRecycle() override { g_calls.push_back("recycle"); }
    void OnShow(UserData userData) override {
        EntityLogic::OnShow(userData);
        g_calls.push_back("show " + std::to_string(Id()));
    }
    void OnHide(bool isShutdown, UserData userData) override {
        EntityLogic::OnHide(isShutdown, userData);
        g_calls.push_back(std::string(isShutdown ? "shutdown " : "hide ") + std::to_string(Id()));
    }
    void OnUpdate(float elapse, float real) override {
        // Thrown before the times are stored, so a throwing probe keeps its old values.
        if (throwOnUpdate) throw std::runtime_error("boom");
        lastElapse = elapse;
        lastReal = real;
        if (hideOnUpdate) hideOnUpdate->HideEntity(hideId);
    }
    using EntityLogic::InternalSetVisible;
};

struct Other : EntityLogic {};

// Logic classes that count their updates and log the walk, to follow it through shows and hides.
std::vector<int> g_walk;
struct Counted : EntityLogic {
    int updates = 0;
    void OnUpdate(float, float) override {
        ++updates;
        g_walk.push_back(Id());
    }
};
// Two types with the same behaviour, so that a pooled instance can come back needing another logic
// class.
struct CountedA : Counted {};
struct CountedB : Counted {};

// Refuses one asset, builds the others as empty objects.
struct PickyFactory : EntityInstanceFactory {
    Engine::GameObject* Instantiate(const std::string& assetName, std::string& error) override {
        if (assetName == "Broken") {
            // This text travels through the component into the failure event's errorMessage.
            error = "no such template";
            return nullptr;
        }
        return Engine::GameObject::Create(assetName);
    }
};

struct Reports {
    std::vector<int> shown;
    std::vector<std::string> failed;
    void OnSuccess(const void*, GameEventArgs& e) { shown.push_back(e.As<ShowEntitySuccessEventArgs>()->entityId); }
    void OnFailure(const void*, GameEventArgs& e) {
        auto* f = e.As<ShowEntityFailureEventArgs>();
        // Joined into one string to compare, for example "5 Enemy no such template".
        failed.push_back(std::to_string(f->entityId) + " " + f->entityGroupName + " " + f->errorMessage);
    }
};

struct EntityComponentTest : ::testing::Test {
    // Declared before the entity component, which takes its address on construction and is
    // destroyed first.
    EventComponent events;
    EntityComponent entities{&events, std::make_unique<PickyFactory>()};
    Reports reports;
    std::vector<std::string> log;

    void SetUp() override {
        g_calls.clear();
        Engine::Time::Reset();
        // The sink captures the fixture, so TearDown has to remove it before the fixture is gone.
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        events.Subscribe(ShowEntitySuccessEventArgs::EventId(),
                         EventHandler::Bind<&Reports::OnSuccess>(&reports));
        events.Subscribe(ShowEntityFailureEventArgs::EventId(),
                         EventHandler::Bind<&Reports::OnFailure>(&reports));
        // Long release and expiry times with room for 16 instances keep pooled objects alive
        // through these short tests.
        entities.AddEntityGroup("Enemy", 60.0f, 16, 60.0f, 0);
    }
    void TearDown() override {
        // Entities go first because they hold a pointer to the event component. The sink is
        // removed last, so that messages logged during the teardown still have a place to go.
        entities.Shutdown();
        events.Shutdown();
        Engine::World::Reset();
        Engine::Log::SetSink({});
    }
    void Frame(float dt = 0.02f) {
        Engine::Time::BeginFrame(dt);
        // Events run before entities, so one raised by the entity update below is delivered in the
        // next Frame. That is why tests run two frames before they look at reports.
        events.Update(dt, dt);
        entities.Update(dt, dt);
    }
    // The cast is unchecked: the id must belong to a shown entity whose logic is a Probe.
    Probe* Logic(int id) { return static_cast<Probe*>(entities.GetEntity(id)->Logic()); }
    // Shows an entity and runs the frame in which its instance is made.
    Probe* Shown(int id, const std::string& asset = "Slime") {
        entities.ShowEntity<Probe>(id, asset, "Enemy", 0);
        // A show served from the pool has already finished, so no frame is spent on it.
        if (entities.IsLoadingEntity(id)) Frame();
        return Logic(id);
    }
};

} // namespace

TEST_F(EntityComponentTest, FirstShowCompletesOnALaterFrameAndReportsThroughEvents) {
    entities.ShowEntity<Probe>(1, "Assets/Res/Entity/Enemy/Slime.prefab", "Enemy", 90);
    EXPECT_TRUE(entities.IsLoadingEntity(1));
    EXPECT_FALSE(entities.HasEntity(1));
    Frame();
    ASSERT_TRUE(entities.HasEntity(1));
    EXPECT_EQ(entities.GetEntityGroup("Enemy")->EntityCount(), 1);
    // A new instance is placed under the root of its group.
    EXPECT_EQ(entities.GetEntity(1)->Handle()->transform().parent(), entities.GetEntityGroup("Enemy")->Root());
    EXPECT_TRUE(Logic(1)->Available());
    EXPECT_TRUE(reports.shown.empty()); // queued
    Frame();
    EXPECT_EQ(reports.shown, std::vector<int>{1});
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "show 1"}));
}

TEST_F(EntityComponentTest, HiddenInstanceIsReusedByTheNextShowOfTheSameAsset) {
    Probe* first = Shown(1);
    Engine::GameObject* object = first->gameObject();
    // Changed so that the reuse below has something to reset.
    first->SetScaleTime(0.0f);
    entities.HideEntity(1);
    EXPECT_FALSE(entities.HasEntity(1));
    EXPECT_FALSE(first->Available());
    EXPECT_EQ(first->Id(), 1); // hidden, not yet recycled
    Frame(); // recycled into the pool
    EXPECT_EQ(entities.GetEntityGroup("Enemy")->UnusedInstanceCount(), 1);
    EXPECT_EQ(first->Id(), 0);

    entities.ShowEntity<Probe>(2, "Slime", "Enemy", 0);
    ASSERT_TRUE(entities.HasEntity(2)); // from the pool: at once
    Probe* second = Logic(2);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->gameObject(), object);
    EXPECT_EQ(second->ScaleTime(), 1.0f);
    // Putting the scale back to 1 for the next show doesn't call OnScaleTimeChanged.
    EXPECT_EQ(second->scaleChanges, 1); // only the set to 0
    // There is no second "init": a reused logic is shown again without being initialized again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "show 1", "hide 1", "recycle", "show 2"}));

    entities.ShowEntity<Probe>(3, "Bat", "Enemy", 0);
    EXPECT_TRUE(entities.IsLoadingEntity(3)); // other asset: a new instance
}

TEST_F(EntityComponentTest, PooledInstancesAreFoundByAssetAndGroupWhateverStringNamesThem) {
    entities.AddEntityGroup("Boss", 60.0f, 16, 60.0f, 0);
    // Slime appears in two groups and Enemy holds two assets, so neither the asset nor the group
    // alone is enough to find the right pool.
    const struct {
        int id;
        const char* asset;
        const char* group;
    } shows[] = {{1, "Slime", "Enemy"}, {2, "Bat", "Enemy"}, {3, "Slime", "Boss"}};
    std::map<std::string, Engine::GameObject*> objects; // by group and asset
    for (const auto& s : shows) entities.ShowEntity<Probe>(s.id, s.asset, s.group, 0);
    Frame();
    for (const auto& s : shows) {
        objects[std::string(s.group) + "/" + s.asset] = entities.GetEntity(s.id)->Handle();
        entities.HideEntity(s.id);
    }
    Frame(); // recycled into three pools

    // One buffer names the assets in turn, and the groups alternate: each show takes its own pool's instance.
    for (int round = 0; round < 2; ++round) {
        // The string object is kept across the shows and given new text, so a lookup that
        // remembered its address instead of its content would pick the wrong pool.
        std::string asset;
        for (size_t i = 0; i < std::size(shows); ++i) {
            asset = shows[i].asset;
            // The first round uses ids 10 to 12 and the second 20 to 22.
            const int id = 10 * (round + 1) + static_cast<int>(i);
            entities.ShowEntity<Probe>(id, asset, shows[i].group, 0);
            ASSERT_TRUE(entities.HasEntity(id)) << id;
            EXPECT_EQ(entities.GetEntity(id)->Handle(), objects[std::string(shows[i].group) + "/" + asset]) << id;
        }
        for (size_t i = 0; i < std::size(shows); ++i) entities.HideEntity(10 * (round + 1) + static_cast<int>(i));
        Frame();
        // Two assets wait in Enemy and one in Boss, the same as before the round: each reused
        // instance went back to its own group.
        EXPECT_EQ(entities.GetEntityGroup("Enemy")->UnusedInstanceCount(), 2);
        EXPECT_EQ(entities.GetEntityGroup("Boss")->UnusedInstanceCount(), 1);
    }
    entities.ShowEntity<Probe>(30, "Golem", "Enemy", 0);
    EXPECT_TRUE(entities.IsLoadingEntity(30)); // no pool of that asset
}

TEST_F(EntityComponentTest, ReusedInstanceWithAnotherLogicClassGetsAFreshLogic) {
    Probe* first = Shown(1);
    entities.HideEntity(1);
    Frame();
    entities.ShowEntity<Other>(2, "Slime", "Enemy", 0);
    // Read without a frame in between, so the game object did come from the pool although its
    // logic class differs.
    EntityLogic* logic = entities.GetEntity(2)->Logic();
    EXPECT_NE(logic, first);
    EXPECT_NE(dynamic_cast<Other*>(logic), nullptr);
    // The old logic component is removed from the object and not left beside the new one.
    EXPECT_EQ(logic->gameObject()->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(logic->Id(), 2);
}

TEST_F(EntityComponentTest, ScaleTimeNotifiesOnlyOnChangeAndScalesTheGameStep) {
    Probe* probe = Shown(1);
    // The scale is already 1, so this must not notify.
    probe->SetScaleTime(1.0f);
    EXPECT_EQ(probe->scaleChanges, 0);
    probe->SetScaleTime(0.0f);
    probe->SetScaleTime(1.0f);
    EXPECT_EQ(probe->scaleChanges, 2);

    probe->SetScaleTime(0.5f);
    Frame(0.02f);
    // The game step is scaled, 0.02 * 0.5 = 0.01, while the real step stays 0.02.
    EXPECT_FLOAT_EQ(probe->lastElapse, 0.01f);
    EXPECT_FLOAT_EQ(probe->lastReal, 0.02f);
    probe->SetScaleTime(0.0f);
    Frame(0.02f);
    // At scale 0 the entity is still updated, with a game step of zero.
    EXPECT_EQ(probe->lastElapse, 0.0f);
    EXPECT_FLOAT_EQ(probe->lastReal, 0.02f);
}

TEST_F(EntityComponentTest, VisibilityMovesTheObjectAlongItsUpAxisOnlyOnce) {
    Probe* probe = Shown(1);
    Engine::Transform& t = probe->gameObject()->transform();
    struct Step {
        float startY; // NaN: keep the position
        bool visible;
        float expectedY;
    };
    const float keep = std::numeric_limits<float>::quiet_NaN();
    // Hiding adds 20001 along the up axis and showing takes it away, so 5 becomes 20006 and then 5
    // again. The position decides whether to move: a repeated call changes nothing, 20000.5 counts
    // as moved away and returns to -0.5, and exactly 20000 stays put in both directions.
    const Step steps[] = {
        {5.0f, false, 20006.0f}, {keep, true, 5.0f}, {keep, true, 5.0f}, {keep, false, 20006.0f},
        {keep, false, 20006.0f}, {20000.5f, true, -0.5f}, {20000.0f, true, 20000.0f}, {20000.0f, false, 20000.0f},
    };
    for (const Step& s : steps) {
        if (!std::isnan(s.startY)) t.setPosition({1.0f, s.startY, 2.0f});
        probe->BornSetVisible(s.visible);
        EXPECT_FLOAT_EQ(t.position().y, s.expectedY) << "from " << s.startY << " visible " << s.visible;
        EXPECT_FLOAT_EQ(t.position().x, 1.0f);
        // The flag follows the request even where the object didn't move.
        EXPECT_EQ(probe->Visible(), s.visible);
        EXPECT_TRUE(probe->Available());
    }

    // The move follows the object's own up axis.
    t.setPosition({0.0f, 0.0f, 0.0f});
    t.setEulerAngles({0.0f, 0.0f, 90.0f});
    Vector3 up = t.up();
    // After a quarter turn about z the up axis lies along x. The check takes up from the
    // transform, so it holds for either sign.
    ASSERT_NEAR(std::abs(up.x), 1.0f, 1e-4f);
    // The last step already left the entity invisible, yet it moves again, because its position
    // was put back to the origin.
    probe->InternalSetVisible(false);
    EXPECT_NEAR(t.position().x, up.x * 20001.0f, 0.5f);
    EXPECT_NEAR(t.position().y, 0.0f, 0.5f);
}

TEST_F(EntityComponentTest, OrdinaryVisibilitySetterRefusesAnUnavailableEntity) {
    Probe* probe = Shown(1);
    Engine::Transform& t = probe->gameObject()->transform();
    entities.HideEntity(1);
    EXPECT_FLOAT_EQ(t.position().y, 20001.0f);
    // Cleared so that the count below covers the refused call alone.
    log.clear();
    probe->SetVisible(true);
    EXPECT_FLOAT_EQ(t.position().y, 20001.0f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not available"), std::string::npos);
    Frame();
    entities.ShowEntity<Probe>(2, "Slime", "Enemy", 0); // pooled show brings it back
    EXPECT_FLOAT_EQ(t.position().y, 0.0f);
}

TEST_F(EntityComponentTest, RefusedShowsAndHides) {
    Shown(1);
    // Nothing is pooled, so entity 2 stays in loading. The next two shows thus cover an id that is
    // shown and one that is still loading.
    entities.ShowEntity<Probe>(2, "Slime", "Enemy", 0);
    EXPECT_THROW(entities.ShowEntity<Probe>(1, "Slime", "Enemy", 0), GameFrameworkException);
    EXPECT_THROW(entities.ShowEntity<Probe>(2, "Slime", "Enemy", 0), GameFrameworkException);
    EXPECT_THROW(entities.ShowEntity<Probe>(3, "Slime", "Boss", 0), GameFrameworkException);
    EXPECT_THROW(entities.ShowEntity<Probe>(3, "", "Enemy", 0), GameFrameworkException);
    EXPECT_THROW(entities.ShowEntity(3, EntityLogicType(), "Slime", "Enemy", 0), GameFrameworkException);
    EXPECT_THROW(entities.HideEntity(99), GameFrameworkException);
    EXPECT_FALSE(entities.AddEntityGroup("Enemy", 1, 1, 1, 0));
    // The refused shows of id 3 left nothing behind.
    EXPECT_FALSE(entities.HasEntity(3));
}

TEST_F(EntityComponentTest, FailedInstantiationReportsFailureAndLeavesNothing) {
    entities.ShowEntity<Probe>(5, "Broken", "Enemy", 0, &reports);
    // The load fails in this frame; the event that reports it arrives in the next.
    Frame();
    EXPECT_FALSE(entities.HasEntity(5));
    EXPECT_FALSE(entities.IsLoadingEntity(5));
    Frame();
    EXPECT_EQ(reports.failed, std::vector<std::string>{"5 Enemy no such template"});
    entities.ShowEntity<Probe>(5, "Slime", "Enemy", 0); // the id is free again
    EXPECT_TRUE(entities.IsLoadingEntity(5));
}

TEST_F(EntityComponentTest, HidingALoadingEntityCancelsItsLoad) {
    entities.ShowEntity<Probe>(1, "Slime", "Enemy", 0);
    // Unlike the unknown id 99 above, an id that is loading can be hidden without an exception.
    entities.HideEntity(1);
    EXPECT_FALSE(entities.IsLoadingEntity(1));
    Frame();
    // The first frame would have made the instance and the second would have delivered its event,
    // so after both the silence is conclusive.
    Frame();
    EXPECT_FALSE(entities.HasEntity(1));
    EXPECT_TRUE(reports.shown.empty());
    EXPECT_TRUE(reports.failed.empty());
}

TEST_F(EntityComponentTest, LoadsOfAFrameCompleteByPriority) {
    entities.ShowEntity<Probe>(1, "A", "Enemy", 1);
    entities.ShowEntity<Probe>(2, "B", "Enemy", 90);
    entities.ShowEntity<Probe>(3, "C", "Enemy", 1);
    Frame();
    // Priority 90 goes first although it was requested second; the two loads of equal priority
    // keep the order of their requests.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "show 2", "init", "show 1", "init", "show 3"}));
}

TEST_F(EntityComponentTest, AttachedChildrenFollowAndAreHiddenWithTheirParent) {
    Probe* parent = Shown(1, "Hero");
    Probe* child = Shown(2, "Sword");
    Engine::GameObject* hand = Engine::GameObject::Create("Hand", parent->transform());
    entities.AttachEntity(2, 1, "Hand");
    EXPECT_EQ(child->transform()->parent(), &hand->transform());
    EXPECT_EQ(entities.GetParentEntity(2), entities.GetEntity(1));
    EXPECT_EQ(entities.GetChildEntities(1), std::vector<Entity*>{entities.GetEntity(2)});
    // Entity 2 hangs below entity 1, so this would close a loop in the tree.
    EXPECT_THROW(entities.AttachEntity(1, 2), GameFrameworkException); // below its own child
    EXPECT_THROW(entities.AttachEntity(1, 1), GameFrameworkException);

    entities.DetachEntity(2);
    EXPECT_EQ(child->transform()->parent(), entities.GetEntityGroup("Enemy")->Root());
    EXPECT_EQ(entities.GetParentEntity(2), nullptr);
    entities.DetachEntity(2); // no parent: nothing

    entities.AttachEntity(2, 1);
    // Hiding the parent also hides the child, and the child goes first. It is put back under the
    // group's root, so it doesn't stay below the parent's pooled object.
    entities.HideEntity(1);
    EXPECT_FALSE(entities.HasEntity(2));
    EXPECT_EQ(child->transform()->parent(), entities.GetEntityGroup("Enemy")->Root());
    EXPECT_EQ(g_calls.back(), "hide 1");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "hide 2");
}

TEST_F(EntityComponentTest, FailingOrHidingUpdatesDoNotDisturbTheOthers) {
    Probe* thrower = Shown(1);
    Probe* hider = Shown(2);
    Probe* victim = Shown(3);
    thrower->throwOnUpdate = true;
    hider->hideOnUpdate = &entities;
    hider->hideId = 3;
    // The frames run by Shown may already have updated this probe, so the marker is set again.
    victim->lastElapse = -1.0f;
    log.clear();
    Frame(0.02f);
    // The exception is caught and logged per entity, and the walk goes on to the hider.
    EXPECT_EQ(log, std::vector<std::string>{"Entity '[1]Slime' OnUpdate with exception 'boom'."});
    EXPECT_FLOAT_EQ(hider->lastReal, 0.02f);
    EXPECT_FALSE(entities.HasEntity(3));
    EXPECT_EQ(victim->lastElapse, -1.0f); // hidden before its turn
}

TEST_F(EntityComponentTest, PoolLetsExpiredAndExcessInstancesGo) {
    // Releases run every second, keep at most 2 instances and drop those unused for longer than
    // 4.5 seconds.
    entities.AddEntityGroup("Bullet", 1.0f, 2, 4.5f, 0);
    for (int id = 1; id <= 4; ++id) entities.ShowEntity<Probe>(id, "Shot", "Bullet", 0);
    Frame();
    for (int id = 1; id <= 4; ++id) entities.HideEntity(id);
    // The loading frame and this one add up to 0.02 + 0.5 = 0.52 seconds, still short of the first
    // release.
    Frame(0.5f);
    EntityGroup& group = *entities.GetEntityGroup("Bullet");
    EXPECT_EQ(group.UnusedInstanceCount(), 4);
    Frame(0.5f); // the first release: over the capacity of 2
    EXPECT_EQ(group.UnusedInstanceCount(), 2);
    for (int i = 0; i < 3; ++i) Frame(1.0f);
    // Four seconds have passed since the hides, which is below the 4.5-second expiry.
    EXPECT_EQ(group.UnusedInstanceCount(), 2);
    Frame(1.0f); // 5 s unused: expired
    EXPECT_EQ(group.UnusedInstanceCount(), 0);
}

TEST_F(EntityComponentTest, ShutdownHidesEverythingAsAShutdown) {
    Shown(1);
    Shown(2);
    // Recycling happens inside Shutdown, without waiting for another frame, and after both
    // entities are hidden. TearDown calls Shutdown again, so a second call has to be harmless.
    entities.Shutdown();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "show 1", "init", "show 2", "shutdown 1", "shutdown 2",
                                                 "recycle", "recycle"}));
}

TEST_F(EntityComponentTest, ShutdownAfterTheWorldIsGoneTouchesNoInstance) {
    Shown(1);
    Shown(2);
    entities.HideEntity(2);
    // The world goes first, while entity 1 is still shown and entity 2 waits to be recycled, so
    // Shutdown meets instances in both states whose objects no longer exist.
    Engine::World::Reset();
    entities.Shutdown();
    EXPECT_EQ(entities.EntityCount(), 0);
    EXPECT_EQ(entities.EntityGroupCount(), 0);
}

TEST_F(EntityComponentTest, EntitiesHiddenAheadOfTheWalkAreSkippedInALongGroup) {
    // Long enough that the walk fetches ahead: one victim well inside the list, one among its last entities.
    std::vector<Probe*> probes;
    for (int id = 1; id <= 13; ++id) probes.push_back(Shown(id));
    probes[0]->hideOnUpdate = probes[1]->hideOnUpdate = &entities;
    // Entities 1 and 2 do the hiding at the start of the walk, so 5 and 12 are both still ahead of
    // it.
    probes[0]->hideId = 5;
    probes[1]->hideId = 12;
    // Clears what earlier frames stored, so a value of 0.02 must come from the frame below.
    for (Probe* p : probes) p->lastElapse = -1.0f;
    Frame(0.02f);
    for (int id = 1; id <= 13; ++id)
        EXPECT_EQ(probes[static_cast<size_t>(id - 1)]->lastElapse, id == 5 || id == 12 ? -1.0f : 0.02f) << id;
}

TEST_F(EntityComponentTest, UpdateWalkReachesEachShownLogicOnceThroughRandomShowsAndHides) {
    // Pooled instances come back under another id, with the same or another logic class: every frame each shown
    // entity's current logic is updated exactly once, and entities keep their order in the walk from frame to
    // frame while the hides leave holes in the group's list and those are closed.
    Engine::Random random(7);
    // Holds the ids that were requested and not yet hidden, including those still loading. The
    // fixed seed above makes a failing sequence repeatable.
    std::vector<int> live;
    std::vector<int> lastWalk;
    int next = 1;
    for (int frame = 0; frame < 80; ++frame) {
        // The upper bound is excluded, so a frame has 0 to 5 steps. About one in three hides an
        // entity if there is one, and the others show a new id.
        for (int step = random.Range(0, 6); step > 0; --step) {
            if (!live.empty() && random.Range(0, 3) == 0) {
                const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(live.size())));
                entities.HideEntity(live[at]);
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
                continue;
            }
            const std::string asset = random.Range(0, 2) ? "Slime" : "Bat";
            if (random.Range(0, 2)) entities.ShowEntity<CountedA>(next, asset, "Enemy", 0);
            else entities.ShowEntity<CountedB>(next, asset, "Enemy", 0);
            live.push_back(next++);
        }
        // Counts are taken just before the frame and only for entities already shown; those still
        // loading have no logic to count yet.
        std::map<int, int> before;
        for (int id : live)
            if (entities.HasEntity(id)) before[id] = static_cast<Counted*>(entities.GetEntity(id)->Logic())->updates;
        g_walk.clear();
        Frame();
        for (const auto& [id, count] : before)
            ASSERT_EQ(static_cast<Counted*>(entities.GetEntity(id)->Logic())->updates, count + 1)
                << "entity " << id << " in frame " << frame;
        std::map<int, size_t> place;
        for (size_t i = 0; i < g_walk.size(); ++i) place[g_walk[i]] = i;
        // Collects the new places of the entities that were also in the last walk, in their old
        // order. If the walk goes from 1, 2, 3, 4 to 1, 3, 4, 5, the places are 0, 1, 2; an
        // unsorted list would mean that entities had changed order.
        std::vector<size_t> kept;
        for (int id : lastWalk)
            if (place.contains(id)) kept.push_back(place[id]);
        ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end())) << "frame " << frame;
        lastWalk = g_walk;
    }
}
