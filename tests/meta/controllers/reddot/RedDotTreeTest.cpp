/*
 * Checks a tree of red dots in which JSON records link parents to children, Register gives a node
 * its test and gate, and Refresh works out a node again and climbs to its parents. The tests
 * change plain flags between refreshes, because a flag on its own moves no node. The last test
 * adds views, which find the tree through SetCurrent and join their node during a world update.
 */
#include <gtest/gtest.h>

#include "meta/controllers/reddot/RedDotManger.h"
#include "meta/controllers/reddot/RedDotView.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {
namespace {

constexpr const char* kTaskTree = R"({"RedDotList": [{"redType": "Task", "childTypes": ["DailyTask", "WeekTask"]}]})";

class RedDotTreeTest : public ::testing::Test {
protected:
    void Link() {
        std::string error;
        ASSERT_TRUE(redDots.ApplyTree(kTaskTree, error)) << error;
    }
    // GetOrNew makes a missing node, so a test can register conditions on a type before the tree
    // names it.
    RedDotItem& Node(RedDotType type) { return redDots.GetOrNew(type); }

    RedDotManger redDots;
    bool daily = false, weekly = false;
};

TEST_F(RedDotTreeTest, ParentLightsWhileAnyChildHoldsAndAGateDarkensIt) {
    Link();
    // The gate lambda holds this local by reference, so WeekTask must not be refreshed once the
    // test body has ended.
    bool weeklyGate = true;
    Node(RedDotType::DailyTask).Register([this] { return daily; }, nullptr);
    Node(RedDotType::WeekTask).Register([this] { return weekly; }, [&] { return weeklyGate; });
    EXPECT_FALSE(redDots.Refresh(RedDotType::Task)); // no test of its own, no child holds

    daily = true;
    redDots.Refresh(RedDotType::DailyTask);
    EXPECT_TRUE(Node(RedDotType::Task).showValue());

    // WeekTask is not refreshed here and last answered false, so Task stays lit only if its own
    // refresh runs the child's test anew instead of reading a stored value.
    weekly = true;
    daily = false;
    redDots.Refresh(RedDotType::DailyTask); // the parent asks its other child
    EXPECT_TRUE(Node(RedDotType::Task).showValue());

    weeklyGate = false;
    redDots.Refresh(RedDotType::WeekTask);
    EXPECT_FALSE(Node(RedDotType::WeekTask).showValue()); // shown by its test, closed by its gate
    EXPECT_FALSE(Node(RedDotType::Task).showValue());
    EXPECT_FALSE(redDots.Refresh(RedDotType::Email)); // no tests, no children
}

TEST_F(RedDotTreeTest, TestsRegisteredBeforeOrAfterTheTreeGiveTheSameLinks) {
    daily = true;
    Node(RedDotType::DailyTask).Register([this] { return daily; }, nullptr);
    Link();
    EXPECT_TRUE(Node(RedDotType::Task).showValue()); // the loaded links refresh the parent
    Link();                                          // a record naming an existing node adds nothing twice
    EXPECT_EQ(Node(RedDotType::Task).ChildItems().size(), 2u);
    EXPECT_EQ(Node(RedDotType::DailyTask).ParentItems().size(), 1u);

    std::string error;
    // An unknown type name fails the call, and the error text has to quote that name.
    EXPECT_FALSE(redDots.ApplyTree(R"({"RedDotList": [{"redType": "Nope"}]})", error));
    EXPECT_NE(error.find("Nope"), std::string::npos);
}

TEST_F(RedDotTreeTest, ANodeMetAgainOnTheWayAnswersWithItsLastValueInsteadOfLooping) {
    std::string error;
    ASSERT_TRUE(redDots.ApplyTree(R"({"RedDotList": [{"redType": "Task", "childTypes": ["Shop"]},
                                                    {"redType": "Shop", "childTypes": ["Task"]}]})", error));
    bool shop = true;
    Node(RedDotType::Shop).Register([&] { return shop; }, nullptr);
    EXPECT_TRUE(redDots.Refresh(RedDotType::Shop));
    EXPECT_TRUE(Node(RedDotType::Task).showValue());
    // Task is still lit from the first refresh, yet Shop must go dark: two nodes in a cycle may
    // not keep each other lit.
    shop = false;
    EXPECT_FALSE(redDots.Refresh(RedDotType::Shop));
}

TEST_F(RedDotTreeTest, PlainDotsAreShownAndHiddenAndLogicDotsAskedToRedraw) {
    Link();
    Node(RedDotType::DailyTask).Register([this] { return daily; }, nullptr);
    // Set before the world update, since the views look for their node when they start.
    RedDotManger::SetCurrent(&redDots);
    Engine::GameObject* plain = Engine::GameObject::Create("plain");
    Engine::GameObject* drawn = Engine::GameObject::Create("drawn");
    auto* plainView = plain->AddComponent<RedDotView>();
    plainView->type = RedDotType::Task;
    auto* logicView = drawn->AddComponent<RedDotView>();
    logicView->type = RedDotType::Task;
    logicView->hasLogic = true;
    int redraws = 0;
    logicView->onClick().push_back([&] { ++redraws; });
    Engine::World::Current().Update(); // the views start and join their node
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(drawn->activeSelf());

    daily = true;
    // Starting the view may already have called the callback, so the later check compares with
    // this count and not with zero.
    const int before = redraws;
    redDots.Refresh(RedDotType::DailyTask); // the climb redraws the parent's dots
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_GT(redraws, before);
    Engine::GameObject::Destroy(plain);
    Engine::GameObject::Destroy(drawn);
    Engine::World::Current().LateUpdateAndCleanup();
    EXPECT_TRUE(Node(RedDotType::Task).ViewItem().empty()); // destroyed dots leave their node
    Engine::World::Reset();
    // The manager is a member of this fixture, so the shared pointer is cleared before it is
    // destroyed.
    RedDotManger::SetCurrent(nullptr);
}

} // namespace
} // namespace Kestrune
