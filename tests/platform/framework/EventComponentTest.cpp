/*
 * Runs an EventComponent with two small argument classes and a listener that writes what it
 * receives to a log, so delivery order can be compared as a list of strings. Arguments are taken
 * from the reference pool by Create, go in through Fire, which waits for Update, or FireNow, which
 * delivers before it returns, and are back in the pool once delivery ends. The listener fires
 * further events from inside its own handler for certain texts, which exercises queueing and
 * nesting. Component and listener are new for each test, but the pool is reached through static
 * calls, so its counts are compared with a value read earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/event/EventComponent.h"

using namespace Framework;

namespace {

struct TextArgs : GameEventArgsOf<TextArgs> {
    std::string text;
    static TextArgs* Create(std::string t) {
        TextArgs* a = Acquire();
        a->text = std::move(t);
        return a;
    }
    // Drops the text so that a pooled object does not carry it to its next user; a test below
    // reads a returned object and expects it empty.
    void Clear() override { text.clear(); }
};

struct OtherArgs : GameEventArgsOf<OtherArgs> {
    static OtherArgs* Create() { return Acquire(); }
};

struct Listener {
    EventComponent* events = nullptr;
    std::vector<std::string> log;
    std::string tag = "A";

    void OnText(const void*, GameEventArgs& e) {
        auto* t = e.As<TextArgs>();
        if (!t) return;
        log.push_back(tag + ":" + t->text);
        // The new event has a different text, so handling it does not queue another and the Update
        // that delivers it can end.
        if (t->text == "queue-inner") events->Fire(this, TextArgs::Create("queued-late"));
        if (t->text == "now-outer") {
            events->FireNow(this, TextArgs::Create("now-inner"));
            // Logged after the nested call, so its place in the log shows whether the inner
            // delivery was complete when FireNow returned.
            log.push_back(tag + ":after-inner");
        }
    }
    void OnOther(const void*, GameEventArgs&) { log.push_back(tag + ":other"); }
};

struct EventComponentTest : ::testing::Test {
    EventComponent events;
    Listener listener;
    void SetUp() override { listener.events = &events; }
    // Builds a new handler value on each call. Subscribing with one and unsubscribing with another
    // works because handlers compare by object and bound function.
    EventHandler Text(Listener& l) { return EventHandler::Bind<&Listener::OnText>(&l); }
};

} // namespace

TEST_F(EventComponentTest, ClassesGetDistinctStableIds) {
    EXPECT_NE(TextArgs::EventId(), OtherArgs::EventId());
    TextArgs* a = TextArgs::Create("x");
    EXPECT_EQ(TextArgs::EventId(), a->Id());
    // This object was never fired, so no delivery returns it to the pool and the test has to.
    ReferencePool::Release(a);
}

TEST_F(EventComponentTest, QueuedEventsWaitForUpdateAndEventsQueuedWhileDeliveringArriveInTheSameUpdate) {
    events.Subscribe(TextArgs::EventId(), Text(listener));
    events.Fire(this, TextArgs::Create("queue-inner"));
    events.Fire(this, TextArgs::Create("second"));
    EXPECT_TRUE(listener.log.empty());
    events.Update(0.016f, 0.016f);
    // The inner event joins the queue behind "second", which was already waiting, so it comes last
    // but still within the one Update.
    EXPECT_EQ(listener.log, (std::vector<std::string>{"A:queue-inner", "A:second", "A:queued-late"}));
    EXPECT_EQ(events.queuedCount(), 0u);
}

TEST_F(EventComponentTest, FireNowNestsInsideTheOuterHandler) {
    events.Subscribe(TextArgs::EventId(), Text(listener));
    events.FireNow(this, TextArgs::Create("now-outer"));
    EXPECT_EQ(listener.log, (std::vector<std::string>{"A:now-outer", "A:now-inner", "A:after-inner"}));
}

TEST_F(EventComponentTest, ArgumentsReturnToThePoolClearedAfterTheLastHandler) {
    events.Subscribe(TextArgs::EventId(), Text(listener));
    TextArgs* first = TextArgs::Create("one");
    // Read after Create, when the object is already out of the pool, so its return alone accounts
    // for the +1 below.
    size_t unusedBefore = ReferencePool::Info<TextArgs>().unusedCount();
    events.FireNow(this, first);
    EXPECT_EQ(ReferencePool::Info<TextArgs>().unusedCount(), unusedBefore + 1);
    EXPECT_TRUE(first->text.empty());
    EXPECT_EQ(TextArgs::Create("two"), first); // reused, nothing allocated
    // Create handed out the same object again, so firing it through the old pointer sends it back
    // to the pool.
    events.FireNow(this, first);
}

TEST_F(EventComponentTest, HandlerIdentityIsObjectAndOperation) {
    Listener other;
    other.tag = "B";
    events.SafeSubscribe(TextArgs::EventId(), Text(listener));
    events.SafeSubscribe(TextArgs::EventId(), Text(listener));
    events.SafeSubscribe(TextArgs::EventId(), Text(other));
    // Three calls but two handlers: the repeat for the first listener is ignored, and the other
    // listener counts separately although it binds the same function.
    EXPECT_EQ(events.Count(TextArgs::EventId()), 2);
    EXPECT_THROW(events.Subscribe(TextArgs::EventId(), Text(listener)), GameFrameworkException);
    EXPECT_TRUE(events.Check(TextArgs::EventId(), Text(listener)));
    EXPECT_FALSE(events.Check(TextArgs::EventId(), EventHandler::Bind<&Listener::OnOther>(&listener)));

    events.FireNow(this, TextArgs::Create("x"));
    // One entry although the listener was passed to SafeSubscribe twice.
    EXPECT_EQ(listener.log, std::vector<std::string>{"A:x"});

    events.SafeUnsubscribe(OtherArgs::EventId(), Text(listener)); // never subscribed: silent
    EXPECT_THROW(events.Unsubscribe(OtherArgs::EventId(), Text(listener)), GameFrameworkException);
    events.Unsubscribe(TextArgs::EventId(), Text(listener));
    EXPECT_EQ(events.Count(TextArgs::EventId()), 1);
    EXPECT_THROW(events.Subscribe(TextArgs::EventId(), EventHandler()), GameFrameworkException);
}

TEST_F(EventComponentTest, EventWithoutListenersIsDroppedAndReleased) {
    // Taken before Create, so the count matches again only if the event nobody listens to is
    // released as well.
    size_t before = ReferencePool::Info<OtherArgs>().usingCount();
    events.Fire(this, OtherArgs::Create());
    events.Update(0, 0);
    EXPECT_EQ(ReferencePool::Info<OtherArgs>().usingCount(), before);
}

TEST_F(EventComponentTest, HandlerRemovedDuringDeliveryIsNotCalled) {
    struct Remover {
        EventComponent* events;
        Listener* victim;
        void On(const void*, GameEventArgs&) {
            events->Unsubscribe(TextArgs::EventId(), EventHandler::Bind<&Listener::OnText>(victim));
        }
    } remover{&events, &listener};
    // Must be subscribed before the listener: handlers run in order of subscription, and the
    // removal has to happen while the listener's turn is still to come.
    events.Subscribe(TextArgs::EventId(), EventHandler::Bind<&Remover::On>(&remover));
    events.Subscribe(TextArgs::EventId(), Text(listener));
    events.FireNow(this, TextArgs::Create("x"));
    EXPECT_TRUE(listener.log.empty());
    // The remover itself is the one handler left.
    EXPECT_EQ(events.Count(TextArgs::EventId()), 1);
}

TEST(ReferencePoolTest, ReleasingTwiceIsRefused) {
    auto* a = ReferencePool::Acquire<OtherArgs>();
    ReferencePool::Release(a);
    EXPECT_THROW(ReferencePool::Release(a), GameFrameworkException);
}
