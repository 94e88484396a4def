/*
 * Checks both services of the event dispatcher: events, which go to registered handlers, and
 * signals, where waiters share one call of a provider. Sends on the main thread reach the handlers
 * before they return, while a send from another thread waits for the next frame. A signal runs in
 * cycles: the first waiter makes the provider run, later ones join, and all are answered by the
 * end function, by an exception from the provider or by the deadline. Listeners write to one
 * shared list, so a test can compare the order of calls across handlers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;

namespace {

// A handler target that notes each call as "name:key", or "name:key=text" when the event carries
// text, for example "a:k=1". Handler() binds the object's address, so a listener must stay in
// place while it is registered.
struct Listener {
    Listener(std::string name, std::vector<std::string>* calls) : name(std::move(name)), calls(calls) {}
    std::string name;
    std::vector<std::string>* calls;
    std::thread::id lastThread;
    bool unregisterSelf = false;
    bool throwOnCall = false;

    void On(const std::string& key, const std::any& data) {
        const std::string* text = EventText(data);
        // The call is noted before the listener unregisters or throws, so the list shows it in
        // both cases.
        calls->push_back(name + ":" + key + (text ? "=" + *text : ""));
        lastThread = std::this_thread::get_id();
        if (unregisterSelf) PlovyEventDispatch::UnRegister(key, Handler());
        if (throwOnCall) throw std::runtime_error("handler broke");
    }
    // Builds a new value on every call. Duplicate detection and UnRegister therefore have to match
    // handlers by object and method.
    PlovyEventHandler Handler() { return PlovyEventHandler::Bind<&Listener::On>(this); }
};

void FreeHandler(const std::string&, const std::any&) { FAIL() << "a handler bound to no object is never called"; }

class PlovyEventDispatchTest : public Testing::SdkTest {
protected:
    // Shared by the three listeners below, which makes its order the order of the calls.
    std::vector<std::string> calls;
    Listener a{"a", &calls};
    Listener b{"b", &calls};
    Listener c{"c", &calls};
};

} // namespace

TEST_F(PlovyEventDispatchTest, LastingHandlersRunBeforeOnceHandlersAndDuplicatesAreIgnored) {
    // A last argument of true means that the handler runs for one event only. The first send gives
    // a, b, a: the lasting one of a goes first although b registered earlier, its duplicate is
    // dropped, and its once registration counts separately. The second send finds only the lasting
    // one.
    PlovyEventDispatch::Register("k", b.Handler(), true);
    PlovyEventDispatch::Register("k", a.Handler(), false);
    PlovyEventDispatch::Register("k", a.Handler(), false);
    PlovyEventDispatch::Register("k", a.Handler(), true);
    PlovyEventDispatch::Register("other", c.Handler(), true);
    PlovyEventDispatch::Send("k", std::string("1"));
    PlovyEventDispatch::Send("k", std::string("2"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:k=1", "b:k=1", "a:k=1", "a:k=2"}));

    calls.clear();
    PlovyEventDispatch::SendImmediate("other");
    // The once handler was used up by the send before, so this one reaches nobody; the empty key
    // below is ignored as well.
    PlovyEventDispatch::SendImmediate("other");
    PlovyEventDispatch::Send("", std::string("ignored"));
    EXPECT_EQ(calls, (std::vector<std::string>{"c:other"}));
}

TEST_F(PlovyEventDispatchTest, HandlerThatUnregistersItselfOrThrowsLetsTheOthersRun) {
    a.unregisterSelf = true;
    b.throwOnCall = true;
    const std::string keys[] = {"k", "j"};
    // Registering an array of keys adds the handler to each of them, here as a lasting one.
    PlovyEventDispatch::Register(keys, a.Handler());
    PlovyEventDispatch::Register(keys, b.Handler());
    PlovyEventDispatch::Register("k", c.Handler(), false);
    PlovyEventDispatch::Register("k", PlovyEventHandler::BindStatic<&FreeHandler>(), false);
    PlovyEventDispatch::Send("k");
    PlovyEventDispatch::Send("k");
    // The first send reaches a, b and c although a removes itself and b throws. The second lacks
    // a, and b throws again, hence the two log lines.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:k", "b:k", "c:k", "b:k", "c:k"}));
    EXPECT_EQ(log->Matching("[PlovyLog][Event]: std::runtime_error: handler broke ").size(), 2u);

    calls.clear();
    PlovyEventDispatch::UnRegister(keys, b.Handler());
    PlovyEventDispatch::Send("j");
    // Only a is left: it had unregistered for "k" alone, the key it was called with, while b was
    // removed from both keys.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:j"}));
}

TEST_F(PlovyEventDispatchTest, HandlerRemovedByAnEarlierOneIsNotCalledAndNestedSendsAreSafe) {
    // Runs first because it registered first; it removes its victim and then sends the same key
    // again from inside the call.
    struct Remover {
        Listener* victim;
        std::vector<std::string>* calls;
        void On(const std::string& key, const std::any&) {
            calls->push_back("remover");
            PlovyEventDispatch::UnRegister(key, victim->Handler());
            // Only the first call sends again, when the list holds just its own entry; otherwise a
            // repeated call would nest without end.
            if (calls->size() == 1) PlovyEventDispatch::SendImmediate(key);
        }
    } remover{&b, &calls};
    PlovyEventDispatch::Register("k", PlovyEventHandler::Bind<&Remover::On>(&remover), true);
    PlovyEventDispatch::Register("k", b.Handler(), true);
    PlovyEventDispatch::Register("k", c.Handler(), true);
    PlovyEventDispatch::Send("k");
    // c appears once although two sends were in progress, and the once handler that started the
    // inner send is not called by it again.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "c:k"}));
}

TEST_F(PlovyEventDispatchTest, SendFromAWorkerIsDeliveredOnTheMainThreadInTheNextFrame) {
    PlovyEventDispatch::Register("w", a.Handler(), false);
    std::thread worker([] {
        EXPECT_FALSE(PlovyEventDispatch::IsMainThread());
        for (int i = 0; i < 3; ++i) PlovyEventDispatch::Send("w", std::to_string(i));
    });
    // Joining first makes sure that all three sends are queued, so the empty list shows that they
    // wait for the frame.
    worker.join();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(PlovyEventDispatch::IsMainThread());
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:w=0", "a:w=1", "a:w=2"}));
    EXPECT_EQ(a.lastThread, std::this_thread::get_id());

    PlovyEventDispatch::DestroyInstance();
    std::thread late([] { PlovyEventDispatch::Send("w", std::string("dropped")); });
    late.join();
    // Registered again after the destruction so that a message which had survived it would be
    // delivered in the next frame.
    PlovyEventDispatch::Register("w", a.Handler(), false);
    Frame();
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(PlovyEventDispatchTest, SignalWithoutProviderAnswersTrueAtOnce) {
    std::vector<bool> answers;
    // With nobody to end a cycle, the waiter is answered inside the call and does not wait for a
    // deadline.
    PlovyEventDispatch::WaitingSignal("nobody", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(PlovyEventDispatchTest, WaitersShareOneCycleAndALaterWaiterStartsANewOne) {
    int starts = 0;
    PlovyEventDispatch::SignalEnd end;
    PlovyEventDispatch::SetSignal("s", [&](PlovyEventDispatch::SignalEnd done) {
        ++starts;
        // Keeps the end function outside the provider, so the test decides when the cycle ends.
        // The next provider call replaces it.
        end = std::move(done);
    });
    std::vector<std::string> answers;
    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answers.push_back(ok ? "1:true" : "1:false"); });
    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) {
        answers.push_back(ok ? "2:true" : "2:false");
        // Throws after noting its answer; the third waiter must be answered all the same.
        throw std::runtime_error("waiter broke");
    });
    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answers.push_back(ok ? "3:true" : "3:false"); });
    // Three waiters, one provider call: the second and third joined the running cycle.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(answers.empty());
    end(true);
    EXPECT_EQ(answers, (std::vector<std::string>{"1:true", "2:true", "3:true"}));
    EXPECT_TRUE(log->Contains("waiter broke"));
    end(false);
    EXPECT_EQ(answers.size(), 3u) << "an end call while no cycle runs is ignored";

    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answers.push_back(ok ? "4:true" : "4:false"); });
    EXPECT_EQ(starts, 2);
    end(false);
    EXPECT_EQ(answers.back(), "4:false");
    EXPECT_TRUE(log->Contains("[PlovyLog][Event]: SetSignal: key = s "));
    EXPECT_TRUE(log->Contains("[PlovyLog][Event]: WaitingSignal: key = s, delgate = "));
}

TEST_F(PlovyEventDispatchTest, ProviderEndingInsideItsCallAnswersBeforeWaitingReturns) {
    // The provider ends the cycle before it returns, so the waiter has to be listed before the
    // provider is called or its answer would be lost.
    PlovyEventDispatch::SetSignal("s", [](PlovyEventDispatch::SignalEnd done) { done(true); });
    bool answered = false;
    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answered = ok; });
    EXPECT_TRUE(answered);
}

TEST_F(PlovyEventDispatchTest, CycleEndsWithFalseAfterItsDeadlineAndALateEndHitsOnlyANewCycle) {
    std::vector<PlovyEventDispatch::SignalEnd> ends;
    // Every end function is kept, so the one from the first cycle can still be called after that
    // cycle is over.
    PlovyEventDispatch::SetSignal("s", [&](PlovyEventDispatch::SignalEnd done) { ends.push_back(std::move(done)); });
    std::vector<bool> answers;
    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answers.push_back(ok); });
    Frame(61.0);
    EXPECT_TRUE(answers.empty()) << "the deadline is passed only when real time is strictly greater";
    Frame(0.1);
    EXPECT_EQ(answers, std::vector<bool>{false});

    // The cycle already ended by its deadline and no other runs, so this call changes nothing.
    ends[0](true);
    EXPECT_EQ(answers.size(), 1u);

    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answers.push_back(ok); });
    // An end function belongs to the signal and not to one cycle: the one from the first cycle
    // answers the second waiter.
    ends[0](true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true})) << "the late end ends the cycle that runs now";
}

TEST_F(PlovyEventDispatchTest, ThrowingProviderIsLoggedAndEndsItsCycleWithFalseAtOnce) {
    int starts = 0;
    // The provider throws without ever using its end function, so the exception itself has to end
    // the cycle.
    PlovyEventDispatch::SetSignal("s", [&](PlovyEventDispatch::SignalEnd) {
        ++starts;
        throw std::runtime_error("no push");
    });
    std::vector<bool> answers;
    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(log->Contains("[PlovyLog][Event]: std::runtime_error: no push "));
    EXPECT_EQ(answers, std::vector<bool>{false}) << "no waiter is held until the 61 s deadline";

    PlovyEventDispatch::WaitingSignal("s", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(starts, 2) << "the next waiter starts a new cycle";
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}
