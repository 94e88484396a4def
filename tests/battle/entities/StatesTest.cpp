/*
 * Checks how an entity holds several states at once: which may join, which is replaced, when they
 * end and in what order they leave. Small probe states carry their rules as template arguments and
 * log their entries and exits, so a test can compare the exact sequence. Entering asks the states
 * already held, runs OnEntered and starts the timer; UpdateHeldStates then advances them until
 * their time is up, and an exited state returns to the pool. The last tests cover the plain list
 * behind this and a state whose owner is of the wrong type.
 */
#include <string>
#include <vector>

#include "battle/entities/states/EntityStates.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

// Shared by the probe states, which have no link to the test. The StatesTest constructor empties
// it, so a test sees its own steps.
std::vector<std::string> g_steps;

// States with the rules of the battle's four, logging their steps.
template <StateType Bit, bool Same, int Combine, int Duration = -1>
struct Probe : State {
    // The bits are Born 1, Hit 2 and Die 4. A Combine of 4 lets Die join (4 & 4 = 4) and refuses
    // Hit (4 & 2 = 0), while 0 refuses everything. The held state is the one asked: Die joins Born
    // although its own mask is 0.
    static constexpr StateType kStateType = Bit;
    StateType stateType() const override { return Bit; }
    bool CanEnterSame() const override { return Same; }
    // A bit mask of the states that may join; -1 for all.
    bool CanCombineState(StateType t) const override { return Combine == -1 || (Combine & static_cast<int>(t)) != 0; }
    // The duration is set on entry. A negative one has no end, and 0 ends the state within the
    // entry itself.
    void OnEntered() override {
        Timer.Duration = static_cast<float>(Duration);
        g_steps.push_back("enter " + std::to_string(static_cast<int>(Bit)));
    }
    void OnExited() override {
        g_steps.push_back("exit " + std::to_string(static_cast<int>(Bit)));
        State::OnExited();
    }
};
using Born = Probe<StateType::Born, false, 4>;
using Hit = Probe<StateType::Hit, true, 4>;
using Die = Probe<StateType::Die, false, 0>;
using Escape = Probe<StateType::Escape, false, -1>;
using Instant = Probe<StateType::Born, false, -1, 0>;

// A held hit whose update has nothing left to do after its first frame.
struct OneStep : State {
    // Used for the shortcut in which the owner goes on counting a state's time but no longer calls
    // its OnUpdate().
    static constexpr StateType kStateType = StateType::Hit;
    StateType stateType() const override { return kStateType; }
    // Takes the length from a field so that a test can change it before the state is entered
    // again.
    void OnEntered() override { Timer.Duration = duration; }
    void OnUpdate() override {
        ++updates;
        TimerOnlyFromNow();
    }
    // Lets a test enter the held state again in place, without going through the owner.
    void Again() { EnterAgain(); }
    // Nothing here sets it back, so a state from the pool may arrive with an old count. Tests
    // compare against the value read before.
    int updates = 0;
    float duration = 3.0f;
};

struct StatesTest : ::testing::Test {
    EntityStates owner;
    StatesTest() { g_steps.clear(); }
    // Exits the states while the owner still exists, so they leave through it.
    ~StatesTest() override { owner.ExitAllStates(); }
};

TEST_F(StatesTest, WhichStatesMayJoinTheHeldOnes) {
    struct Case {
        const char* what;
        StateKey held, incoming;
        bool enters;
    };
    // Each row enters the first state and then tries the second without force. The rows with Hit
    // show both exceptional cases: Die may join it, and another Hit takes its place.
    const std::vector<Case> cases{
        {"hit while dying", StateKey::Of<Die>(), StateKey::Of<Hit>(), false},
        {"born while dying", StateKey::Of<Die>(), StateKey::Of<Born>(), false},
        {"die while born", StateKey::Of<Born>(), StateKey::Of<Die>(), true},
        {"die while hit", StateKey::Of<Hit>(), StateKey::Of<Die>(), true},
        {"hit while born", StateKey::Of<Born>(), StateKey::Of<Hit>(), false},
        {"born twice", StateKey::Of<Born>(), StateKey::Of<Born>(), false},
        {"hit twice", StateKey::Of<Hit>(), StateKey::Of<Hit>(), true},
        {"born while escaping", StateKey::Of<Escape>(), StateKey::Of<Born>(), true},
        {"hit while escaping", StateKey::Of<Escape>(), StateKey::Of<Hit>(), true},
        {"die while escaping", StateKey::Of<Escape>(), StateKey::Of<Die>(), true},
    };
    for (const Case& c : cases) {
        // A new owner for each row keeps the states of one case out of the next.
        EntityStates entity;
        ASSERT_NE(entity.EnterState(c.held, true, false), nullptr) << c.what;
        State* entered = entity.EnterState(c.incoming, true, false);
        EXPECT_EQ(entered != nullptr, c.enters) << c.what;
        // A state that joins keeps the held one; a re-entered one replaces it.
        EXPECT_EQ(entity.HeldStates().size(), c.enters && c.incoming.type != c.held.type ? 2u : 1u) << c.what;
        entity.ExitAllStates();
    }
}

TEST_F(StatesTest, ASecondHitReplacesTheFirstAndDyingKeepsItsState) {
    // This pointer is not compared with the second: the first hit has left by then, and the pool
    // may hand out the same object again.
    State* first = owner.EnterState<Hit>(true, false);
    State* second = owner.EnterState<Hit>(true, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"enter 2", "exit 2", "enter 2"}));
    EXPECT_EQ(owner.HeldStates().size(), 1u);
    (void)first;

    // Hit has mask 4, so Die joins it and both are held.
    State* die = owner.EnterState<Die>(true, true);
    ASSERT_NE(die, nullptr);
    // A forced entry while dying returns the held die state without exiting it.
    g_steps.clear();
    EXPECT_EQ(owner.EnterState<Die>(true, true), die);
    EXPECT_TRUE(g_steps.empty());
    EXPECT_EQ(owner.LastState(), die);
}

// A state may be entered again in place only if the result matches what a new entry would give. It
// must have been entered, be the last one held, allow the same state twice, and no other held
// state may refuse it.
TEST_F(StatesTest, AHeldStateIsReenterableOnlyWhereANewEntryWouldReplaceIt) {
    struct Case {
        const char* what;
        void (*hold)(EntityStates&);
        bool reenterable;
    };
    const std::vector<Case> cases{
        {"hit alone", [](EntityStates& e) { e.EnterState<Hit>(true, false); }, true},
        {"hit after escaping",
         [](EntityStates& e) {
             // Escape has mask -1 and lets everything join, so the hit stays re-enterable behind
             // it.
             e.EnterState<Escape>(true, false);
             e.EnterState<Hit>(true, false);
         },
         true},
        {"dying after the hit",
         [](EntityStates& e) {
             // The hit is no longer the last state, and Die with mask 0 would refuse a new one.
             e.EnterState<Hit>(true, false);
             e.EnterState<Die>(true, false);
         },
         false},
        {"hit held but not entered", [](EntityStates& e) { e.GetState<Hit>(true); }, false},
        {"hit entered past a held state that refuses it",
         [](EntityStates& e) {
             // GetState holds Born without entering it, and Enter is called on the hit directly,
             // past the owner's check. Born's mask 4 refuses Hit, so a regular entry would not
             // have succeeded.
             e.GetState<Born>(true);
             e.CreateState<Hit>(true)->Enter(false);
         },
         false},
        {"born, which may not be entered twice", [](EntityStates& e) { e.EnterState<Born>(true, false); }, false},
    };
    for (const Case& c : cases) {
        EntityStates entity;
        c.hold(entity);
        // Asks for Hit first and then for Born, so one loop serves the rows of both kinds. In the
        // rows expected to fail, both answers have to be null.
        State* held = entity.ReenterableState<Hit>();
        if (!held) held = entity.ReenterableState<Born>();
        EXPECT_EQ(held != nullptr, c.reenterable) << c.what;
        if (held) {
            EXPECT_EQ(held, entity.HeldStates().back()) << c.what;
        }
        entity.ExitAllStates();
    }
}

TEST_F(StatesTest, BitsQueriesAndExitAll) {
    owner.EnterState<Born>(true, false);
    owner.EnterState<Die>(true, false);
    // Held are Born 1 and Die 4, together 5. HasState is true if one of the asked bits is held:
    // Hit | Die is 6, and 5 & 6 = 4. Hit alone gives 5 & 2 = 0, and None has no bit to match.
    EXPECT_TRUE(owner.HasState(StateType::Hit | StateType::Die));
    EXPECT_FALSE(owner.HasState(StateType::Hit));
    EXPECT_TRUE(owner.HasAnyState({StateType::Hit, StateType::Born}));
    EXPECT_TRUE(owner.HasAllState({StateType::Born, StateType::Die}));
    EXPECT_FALSE(owner.HasAllState({StateType::Born, StateType::Hit}));
    EXPECT_FALSE(owner.HasState(StateType::None));
    // Exits Born and leaves Die in place without entering it again, as the log at the end shows.
    owner.ExitOtherStates<Die>();
    EXPECT_EQ(owner.StateBits(), static_cast<int>(StateType::Die));
    owner.ExitAllStates();
    EXPECT_EQ(owner.StateBits(), 0);
    EXPECT_EQ(owner.LastState(), nullptr);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"enter 1", "enter 4", "exit 1", "exit 4"}));
}

TEST_F(StatesTest, ZeroDurationRunsAtOnceNegativeLastsAndStatesTickOnGameTime) {
    // Instant appears in this test alone, so its pool starts empty. The entry creates one state
    // and the immediate exit returns it, which adds one to the unused count.
    const size_t freeBefore = Framework::ReferencePool::Info<Instant>().unusedCount();
    owner.EnterState<Instant>(true, false);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"enter 1", "exit 1"}));
    EXPECT_EQ(owner.StateBits(), 0);
    EXPECT_EQ(Framework::ReferencePool::Info<Instant>().unusedCount(), freeBefore + 1);

    State* escape = owner.EnterState<Escape>(true, false);
    // 100 steps of 1 s are counted, yet the duration of -1 is never reached.
    for (int i = 0; i < 100; ++i) owner.UpdateHeldStates(1.0f, 1.0f);
    EXPECT_TRUE(escape->IsPlaying());
    EXPECT_FLOAT_EQ(escape->Timer.RunedTime(), 100.0f);
}

TEST_F(StatesTest, ThreeHeldStatesAreAllUpdatedAndLeaveInOrder) {
    // The order of entry matters: Escape accepts everything and Hit accepts Die, but once Die is
    // held nothing else could join.
    State* escape = owner.EnterState<Escape>(true, false);
    State* hit = owner.EnterState<Hit>(true, false);
    State* die = owner.EnterState<Die>(true, false);
    ASSERT_NE(die, nullptr);
    EXPECT_EQ(std::vector<State*>(owner.HeldStates().begin(), owner.HeldStates().end()),
              (std::vector<State*>{escape, hit, die}));
    owner.UpdateHeldStates(1.0f, 1.0f);
    owner.UpdateHeldStates(1.0f, 1.0f);
    for (State* state : {escape, hit, die}) EXPECT_FLOAT_EQ(state->Timer.RunedTime(), 2.0f);
    // Taking out the middle state must close the gap and keep the order of the others.
    owner.ExitState<Hit>();
    EXPECT_EQ(std::vector<State*>(owner.HeldStates().begin(), owner.HeldStates().end()),
              (std::vector<State*>{escape, die}));
    EXPECT_EQ(owner.StateBits(), static_cast<int>(StateType::Escape | StateType::Die));
}

// The duration is 3 s. The first update runs OnUpdate and leaves just the timer; the second adds
// time without a call, so there is 1 update at 2 s. The third reaches 3 s and ends the state
// although OnUpdate is no longer called.
TEST_F(StatesTest, AStateWithOnlyItsTimerLeftStillEndsAndIsSteppedAgainOnItsNextEntry) {
    OneStep* state = owner.EnterState<OneStep>(true, false);
    owner.UpdateHeldStates(1.0f, 1.0f);
    owner.UpdateHeldStates(1.0f, 1.0f);
    EXPECT_EQ(state->updates, 1);
    EXPECT_FLOAT_EQ(state->Timer.RunedTime(), 2.0f);
    owner.UpdateHeldStates(1.0f, 1.0f);
    EXPECT_FALSE(owner.HasState(StateType::Hit));
    // The pool hands the state out again.
    OneStep* again = owner.EnterState<OneStep>(true, false);
    const int before = again->updates;
    owner.UpdateHeldStates(1.0f, 1.0f);
    // The mark that only the timer is left must not survive the exit, or the reused state would
    // not be stepped at all.
    EXPECT_EQ(again->updates, before + 1);
    owner.ExitAllStates();
}

// The owner is told about changes so that it can adapt how it updates its states. Changes are
// counted against a value read after the entry, since entering may notify as well.
TEST(StatesOwnerTest, HearsWhenAHeldStateStopsOrStartsReadingMoreThanItsTimer) {
    struct Owner : EntityStates {
        int changes = 0;
        void OnHeldStatesChanged() override { ++changes; }
    } owner;
    OneStep* state = owner.EnterState<OneStep>(true, false);
    const int entered = owner.changes;
    owner.UpdateHeldStates(1.0f, 1.0f);
    owner.UpdateHeldStates(1.0f, 1.0f);
    EXPECT_TRUE(state->TimerOnly());
    // Two updates give one notice: the first leaves only the timer, and the second changes
    // nothing.
    EXPECT_EQ(owner.changes, entered + 1);
    state->Again();
    EXPECT_FALSE(state->TimerOnly());
    EXPECT_EQ(owner.changes, entered + 2);
    // Entered again while it still steps: nothing it reads has changed.
    state->Again();
    EXPECT_EQ(owner.changes, entered + 2);
    // Entered again with no time left: it leaves at once, and the owner still hears.
    owner.UpdateHeldStates(1.0f, 1.0f);
    state->duration = 0.0f;
    const int quiet = owner.changes;
    state->Again();
    EXPECT_FALSE(owner.HasState(StateType::Hit));
    // The exact number is left open; what matters is that an entry that ends at once is not
    // silent.
    EXPECT_GT(owner.changes, quiet);
    owner.ExitAllStates();
}

// The states live on the stack and are not entered: the list stores their addresses and does not
// own them. It grows to five, loses two from the middle, is cleared and then used again, and the
// order has to hold throughout.
TEST(HeldStateListTest, KeepsTheOrderInPlaceAndOnTheHeap) {
    Escape states[5];
    HeldStateList list;
    auto held = [&] { return std::vector<State*>(list.begin(), list.end()); };
    for (State& state : states) list.push_back(&state);
    EXPECT_EQ(held(), (std::vector<State*>{&states[0], &states[1], &states[2], &states[3], &states[4]}));
    list.erase(&states[1]);
    list.erase(&states[3]);
    EXPECT_EQ(held(), (std::vector<State*>{&states[0], &states[2], &states[4]}));
    EXPECT_EQ(list.back(), &states[4]);
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(&states[2]);
    EXPECT_EQ(held(), (std::vector<State*>{&states[2]}));
}

// Expects a BaseRoleEntity as its owner, which the plain EntityStates of the fixture is not.
struct Owned : TypedState<BaseRoleEntity> {
    static constexpr StateType kStateType = StateType::Hit;
    StateType stateType() const override { return kStateType; }
};

TEST_F(StatesTest, AStateThatIsNotReadyStaysRegisteredAndIdle) {
    std::vector<std::string> errors;
    // The sink writes to a local, so it is removed again right after the entry.
    Engine::Log::SetSink([&](Engine::LogLevel, std::string_view line) { errors.emplace_back(line); });
    Owned* state = owner.EnterState<Owned>(true, false);
    Engine::Log::SetSink({});
    ASSERT_NE(state, nullptr);
    // The entry stops before the state starts playing, but the state is still returned and its bit
    // is held. It remains so until the fixture's destructor exits it.
    EXPECT_FALSE(state->IsPlaying());
    EXPECT_TRUE(owner.HasState(StateType::Hit));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("状态机数据还未准备好"), std::string::npos);
}

} // namespace
} // namespace Kestrune::Testing
