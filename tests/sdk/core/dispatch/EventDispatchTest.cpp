/*
 * Checks who receives an event, in what order, and what happens when handlers throw or unregister
 * others during a send. Handlers belong to an owner's address: Reg binds a method of an Owner and
 * registers it under that same object, and each call leaves a line such as "3:derived7" in the
 * shared `calls` list, which the tests compare. Registrations go through static functions and
 * outlive a single call, so the fixture has to withdraw them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/core/dispatch/EventDispatch.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;
using namespace Plovy::Tool;

namespace {

// The virtual destructor makes the type polymorphic, so the real class of an event can be found
// through a base reference.
struct BaseEvent {
    virtual ~BaseEvent() = default;
    int value = 0;
};
struct DerivedEvent : BaseEvent {};
struct OtherEvent {
    std::string text;
};

struct Owner {
    std::string name;
    std::vector<std::string>* calls;
    Owner* victim = nullptr;
    bool throwOnCall = false;

    void OnBase(const BaseEvent& e) { calls->push_back(name + ":base" + std::to_string(e.value)); }
    // The call is recorded before anything else, so it shows in `calls` even when the handler then
    // throws.
    void OnDerived(const DerivedEvent& e) {
        calls->push_back(name + ":derived" + std::to_string(e.value));
        if (victim) EventStaticClass::UnRegEvent<DerivedEvent>(victim);
        if (throwOnCall) throw std::runtime_error("owner broke");
    }
    void OnOther(const OtherEvent& e) { calls->push_back(name + ":" + e.text); }
    void OnOtherAgain(const OtherEvent&) { calls->push_back(name + ":again"); }
};

void FreeOther(const OtherEvent&) { ADD_FAILURE() << "a free function is never called"; }

class EventDispatchTest : public Testing::SdkTest {
protected:
    void TearDown() override {
        // The owners are members of the fixture, so their registrations are dropped before the
        // addresses become invalid.
        for (Owner* owner : {&one, &two, &three}) EventStaticClass::UnRegAllEvent(owner);
        SdkTest::TearDown();
    }
    template <typename M, auto Method>
    void Reg(Owner& owner) {
        EventStaticClass::RegEvent<M>(&owner, TypedEventHandler::Bind<M, Method>(&owner));
    }

    std::vector<std::string> calls;
    Owner one{"1", &calls};
    Owner two{"2", &calls};
    Owner three{"3", &calls};
};

} // namespace

TEST_F(EventDispatchTest, OnlyTheExactClassReceivesAndTheLastRegisteredRunsFirst) {
    Reg<DerivedEvent, &Owner::OnDerived>(one);
    Reg<DerivedEvent, &Owner::OnDerived>(two);
    Reg<DerivedEvent, &Owner::OnDerived>(three);
    Reg<BaseEvent, &Owner::OnBase>(one);
    DerivedEvent event;
    event.value = 7;
    const BaseEvent& asBase = event;
    // The reference is to BaseEvent but the object is a DerivedEvent, and the object's class
    // decides: the base handler of `one` stays silent. Send<BaseEvent> below goes by the named
    // type instead and reaches just that handler.
    EventStaticClass::SendEvent(this, &asBase);
    EXPECT_EQ(calls, (std::vector<std::string>{"3:derived7", "2:derived7", "1:derived7"}));
    calls.clear();
    EventStaticClass::Send<BaseEvent>(this, &asBase);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:base7"}));
    EventStaticClass::SendEvent<BaseEvent>(this, nullptr);
}

TEST_F(EventDispatchTest, FirstRegistrationWinsAndUnregisteringDropsOnlyWhatWasNamed) {
    Reg<OtherEvent, &Owner::OnOther>(one);
    // A second handler of the same owner for the same event is ignored and does not replace the
    // first, so the send gives "1:hi" and no "1:again".
    Reg<OtherEvent, &Owner::OnOtherAgain>(one);
    Reg<DerivedEvent, &Owner::OnDerived>(one);
    const OtherEvent other{"hi"};
    const DerivedEvent derived;
    EventStaticClass::SendEvent(this, &other);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:hi"}));

    EventStaticClass::UnRegEvent<OtherEvent>(&one);
    EventStaticClass::SendEvent(this, &other);
    EventStaticClass::SendEvent(this, &derived);
    EXPECT_EQ(calls, (std::vector<std::string>{"1:hi", "1:derived0"}));
    EXPECT_TRUE(EventDispatch::HasOwner(&one));

    EventStaticClass::UnRegAllEvent(&one);
    EventStaticClass::SendEvent(this, &derived);
    // Still the two calls from before: the last send reached nobody.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(EventDispatch::HasOwner(&one));
}

TEST_F(EventDispatchTest, ThrowingHandlerIsLoggedAndFreeFunctionsAreDropped) {
    Reg<DerivedEvent, &Owner::OnDerived>(one);
    // `two` is registered last and so runs first, which puts its exception ahead of `one`; the
    // record of `one` shows that the send carried on.
    Reg<DerivedEvent, &Owner::OnDerived>(two);
    two.throwOnCall = true;
    EventStaticClass::RegEvent<OtherEvent>(&three, TypedEventHandler::BindStatic<OtherEvent, &FreeOther>());
    const DerivedEvent derived;
    EventStaticClass::SendEvent(this, &derived);
    EXPECT_EQ(calls, (std::vector<std::string>{"2:derived0", "1:derived0"}));
    EXPECT_TRUE(log->Contains("[PlovyLog]: std::runtime_error: owner broke "));

    const OtherEvent other{"x"};
    EventStaticClass::SendEvent(this, &other);
    // The static handler was the sole registration of `three`, so once it is dropped the owner is
    // gone as well.
    EXPECT_FALSE(EventDispatch::HasOwner(&three));
}

TEST_F(EventDispatchTest, OwnerRemovedAheadOfTheWalkEndsTheSendWithAnError) {
    Reg<DerivedEvent, &Owner::OnDerived>(one);
    Reg<DerivedEvent, &Owner::OnDerived>(two);
    Reg<DerivedEvent, &Owner::OnDerived>(three);
    // The walk goes three, two, one, so `three` removes the owner that is next in line. The send
    // then stops with a logged error, and `one` gets nothing although it was not unregistered.
    three.victim = &two;
    const DerivedEvent derived;
    EventStaticClass::SendEvent(this, &derived);
    EXPECT_EQ(calls, (std::vector<std::string>{"3:derived0"}));
    EXPECT_TRUE(log->Contains("[PlovyLog][Event]: EventDispatch: "));
}
