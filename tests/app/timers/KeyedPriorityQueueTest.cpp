/*
 * Exercises a priority queue whose entries can also be found and removed by key, with the smallest
 * priority number coming out first by default. The fixture subscribes its handler before it
 * enqueues, so `changes` already holds the head changes of the setup when a test body starts. A
 * null value stands for a missing element, and the helpers turn it into "none" so that
 * expectations can be written as text.
 */
#include "app/timers/KeyedPriorityQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kestrune {
namespace {

using Value = std::shared_ptr<std::string>;
using Queue = KeyedPriorityQueue<int, Value, uint64_t>;

Value V(const char* text) { return std::make_shared<std::string>(text); }

std::vector<std::string> Texts(const std::vector<Value>& values) {
    std::vector<std::string> out;
    for (const Value& v : values) out.push_back(v ? *v : "none");
    return out;
}

// Empties the queue as it reads it, so a test can use it only as its last step.
std::vector<std::string> Drain(Queue& queue) {
    std::vector<Value> out;
    while (queue.Count() > 0) out.push_back(queue.Dequeue());
    return Texts(out);
}

class KeyedPriorityQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue.AddFirstElementChanged([this](const Queue& sender, const Queue::HeadChangedArgs& e) {
            EXPECT_EQ(&sender, &queue);
            changes.push_back(Texts({e.OldFirstElement, e.NewFirstElement}));
        });
        queue.Enqueue(5, V("five"), 5);
        queue.Enqueue(1, V("one"), 1);
        queue.Enqueue(3, V("three"), 3);
    }

    Queue queue;
    std::vector<std::vector<std::string>> changes;
};

TEST_F(KeyedPriorityQueueTest, DequeuesInPriorityOrder) {
    EXPECT_EQ(*queue.Peek(), "one");
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"one", "three", "five"}));
    EXPECT_EQ(queue.Dequeue(), nullptr);
}

TEST_F(KeyedPriorityQueueTest, HeadChangesAreRaisedOnlyWhenTheHeadValueChanges) {
    // Five enters an empty queue, then one overtakes it; three ranks behind one and raises
    // nothing.
    EXPECT_EQ(changes, (std::vector<std::vector<std::string>>{{"none", "five"}, {"five", "one"}}));
    changes.clear();
    EXPECT_EQ(*queue.Remove(1), "one");
    EXPECT_EQ(*queue.Peek(), "three");
    EXPECT_EQ(changes, (std::vector<std::vector<std::string>>{{"one", "three"}}));
    changes.clear();
    queue.Remove(5); // not the head
    queue.Dequeue(); // the old head is reported as none
    EXPECT_TRUE(changes.empty()) << "the queue became empty";
    queue.Enqueue(9, V("nine"), 9);
    queue.Enqueue(8, V("eight"), 8);
    queue.Dequeue();
    // Dequeuing eight reports its old value as none, unlike Remove(1) above, which reported "one".
    EXPECT_EQ(changes.back(), (std::vector<std::string>{"none", "nine"}));
}

TEST_F(KeyedPriorityQueueTest, LookupsByKeyAndSlotOrderCopies) {
    EXPECT_EQ(*queue.Get(3), "three");
    EXPECT_EQ(queue.Get(4), nullptr);
    EXPECT_EQ(queue.Remove(4), nullptr);
    // Slot order is heap order, not sorted order: one is swapped above five, then three is
    // appended below one and stays there.
    EXPECT_EQ(Texts(queue.Values()), (std::vector<std::string>{"one", "five", "three"}));
    EXPECT_EQ(queue.Keys(), (std::vector<int>{1, 5, 3}));
}

TEST_F(KeyedPriorityQueueTest, FindByPrioritySearchesOnlyHighEnoughPriorities) {
    auto any = [](const Value&) { return true; };
    auto isFive = [](const Value& v) { return *v == "five"; };
    EXPECT_EQ(*queue.FindByPriority(3, any), "one");
    // Five would match but has priority 5, past the limit of 4, so it is not found.
    EXPECT_EQ(queue.FindByPriority(4, isFive), nullptr);
    EXPECT_EQ(*queue.FindByPriority(5, isFive), "five");
    EXPECT_EQ(queue.FindByPriority(0, any), nullptr);
}

TEST_F(KeyedPriorityQueueTest, WorksAsNewAfterClear) {
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_EQ(queue.Peek(), nullptr);
    queue.Enqueue(2, V("two"), 2);
    queue.Enqueue(7, V("seven"), 7);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"two", "seven"}));
}

// Equal priorities do not come out first in, first out: the newer entry takes the head.
TEST(KeyedPriorityQueue, LaterNodeOfEqualPriorityClimbsAboveEarlierOne) {
    Queue queue;
    queue.Enqueue(1, V("earlier"), 4);
    queue.Enqueue(2, V("later"), 4);
    EXPECT_EQ(*queue.Peek(), "later");
}

TEST(KeyedPriorityQueue, DerivedQueueMayOrderTheOtherWay) {
    struct LargestFirst : Queue {
        bool IsHigher(const uint64_t& p1, const uint64_t& p2) const override { return p1 >= p2; }
    } queue;
    for (uint64_t p : {3u, 9u, 1u, 5u}) queue.Enqueue(static_cast<int>(p), V(std::to_string(p).c_str()), p);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"9", "5", "3", "1"}));
}

TEST(KeyedPriorityQueue, RemovedHandlerIsNotCalled) {
    Queue queue;
    int calls = 0;
    auto id = queue.AddFirstElementChanged([&](const Queue&, const Queue::HeadChangedArgs&) { ++calls; });
    queue.Enqueue(1, V("a"), 1);
    queue.RemoveFirstElementChanged(id);
    // Priority 0 makes "b" the new head, which would raise a second call if the handler were still
    // registered.
    queue.Enqueue(0, V("b"), 0);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Kestrune
