/*
 * Checks a listener that passes the trigger contacts of its own object's collider on to handlers
 * that can be swapped at run time. The fixture puts a trigger sphere on zone and a sphere with a
 * Rigidbody on walker, which starts five units away. Each test adds the listener itself, once the
 * collider is in place. Contacts come out of Step, so a test moves walker's transform first and
 * then steps to see the effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/ColliderListener.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Kestrune;

namespace {

struct ColliderListenerTest : ::testing::Test {
    Engine::GameObject* zone = nullptr;
    Engine::GameObject* walker = nullptr;
    void SetUp() override {
        zone = Engine::GameObject::Create("zone");
        zone->AddComponent<Engine::SphereCollider>()->setIsTrigger(true);
        walker = Engine::GameObject::Create("walker");
        walker->transform().setPosition({5, 0, 0});
        walker->AddComponent<Engine::SphereCollider>();
        walker->AddComponent<Engine::Rigidbody>();
    }
    // Objects and physics live in global worlds behind static calls, so both are reset; otherwise
    // the next test would start with this one's zone and walker still present.
    void TearDown() override {
        Engine::World::Reset();
        Engine::PhysicsWorld::Reset();
    }
    void Step() { Engine::PhysicsWorld::Current().Step(0.02f); }
};

} // namespace

TEST_F(ColliderListenerTest, ForwardsContactsToReplaceableHandlers) {
    auto* listener = zone->AddComponent<ColliderListener>();
    EXPECT_EQ(listener->collider, zone->GetComponent<Engine::Collider>());
    Step();
    walker->transform().setPosition({0.5f, 0, 0});
    Step(); // no handler set yet: the do-nothing ones run
    std::vector<std::string> calls;
    // Assignment replaces the handler and += appends to it, so one step yields "stay walker" and
    // then "second", in that order.
    listener->onTriggerStay = [&](Engine::Collider* other) { calls.push_back("stay " + other->gameObject()->name()); };
    listener->onTriggerStay += [&](Engine::Collider*) { calls.push_back("second"); };
    listener->onTriggerExit = [&](Engine::Collider*) { calls.push_back("exit"); };
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"stay walker", "second"}));

    listener->Clear(); // former users hear nothing more
    walker->transform().setPosition({5, 0, 0});
    Step();
    // Still the two entries from the stay step: the exit handler set above would have pushed a
    // third.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ColliderListenerTest, SetAllColliderSwitchesOnlyWhatItGoverns) {
    auto* listener = zone->AddComponent<ColliderListener>();
    listener->SetAllCollider(true); // already enabled: untouched
    EXPECT_TRUE(listener->collider->enabled());
    listener->SetAllCollider(false);
    EXPECT_FALSE(listener->collider->enabled());

    auto* bare = Engine::GameObject::Create("bare")->AddComponent<ColliderListener>();
    EXPECT_EQ(bare->collider, nullptr);
    bare->SetAllCollider(false); // nothing to switch
}
