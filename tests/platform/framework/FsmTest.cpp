/*
 * Checks state machines at two levels: procedures, run by a ProcedureComponent on top of an
 * FsmComponent, and plain machines created for a small owner type. States append each callback to
 * a global list or counter, and the tests compare it with the expected order of init, enter,
 * update, leave and destroy. The two procedures also pass a value through the machine's data,
 * which is how one state hands something to the next. Since the records are global, they are reset
 * before a test relies on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/fsm/FsmComponent.h"
#include "platform/framework/fsm/Variables.h"
#include "platform/framework/procedure/ProcedureComponent.h"

using namespace Framework;

namespace {

std::vector<std::string> g_steps;

// Base that records the callbacks under a tag. Self is not used inside; it gives each procedure a
// base type of its own.
template <typename Self>
struct Recorded : ProcedureBase {
    std::string tag;
    explicit Recorded(std::string t) : tag(std::move(t)) {}
    void OnInit(ProcedureOwner&) override { g_steps.push_back(tag + ".init"); }
    void OnEnter(ProcedureOwner&) override { g_steps.push_back(tag + ".enter"); }
    // The suffix tells a change of state (".leave") from the end of the whole machine (".shut").
    void OnLeave(ProcedureOwner&, bool shutdown) override { g_steps.push_back(tag + (shutdown ? ".shut" : ".leave")); }
    void OnDestroy(ProcedureOwner&) override { g_steps.push_back(tag + ".destroy"); }
};

struct ProSecond;

// Hands a value over and changes state in its first update.
struct ProFirst : Recorded<ProFirst> {
    ProFirst() : Recorded("first") {}
    void OnUpdate(ProcedureOwner& fsm, float elapse, float real) override {
        // std::to_string prints six decimals, so 0.5 and 1.0 appear as "0.500000 1.000000" in the
        // expected list.
        g_steps.push_back("first.update " + std::to_string(elapse) + " " + std::to_string(real));
        // Has to be stored before the change: ChangeState enters the next procedure before it
        // returns, and that procedure reads the value on entering.
        fsm.SetData<VarInt>("ChangeData", 7);
        ChangeState<ProSecond>(fsm);
        g_steps.push_back("first.after-change");
    }
};

struct ProSecond : Recorded<ProSecond> {
    int received = 0;
    ProSecond() : Recorded("second") {}
    void OnEnter(ProcedureOwner& fsm) override {
        // The override hides the recording version, so it is called explicitly to keep
        // "second.enter" in the list.
        Recorded::OnEnter(fsm);
        // Reads the pointer without a null check, so this procedure can only be entered after
        // "ChangeData" has been stored as a VarInt.
        received = fsm.GetData<VarInt>("ChangeData")->Value();
    }
};

// Never put in the procedure list, so any request for it must be refused or answered with false.
struct ProMissing : ProcedureBase {};

struct Owner {
    FsmComponent* fsms = nullptr;
};
struct Idle : FsmState<Owner> {};

int g_shutdownLeaves = 0;
struct SelfDestroying : FsmState<Owner> {
    // Destroys the machine while its own update is still on the call stack.
    void OnUpdate(Fsm<Owner>& fsm, float, float) override { fsm.Owner().fsms->DestroyFsm(&fsm); }
    // The two weights keep the cases apart in one number: a single shutdown leave gives 1, an
    // ordinary leave adds 100, and a second shutdown leave would give 2.
    void OnLeave(Fsm<Owner>&, bool shutdown) override { g_shutdownLeaves += shutdown ? 1 : 100; }
};

// Makes one new state per listed type, in that order. With no types the fold does nothing and the
// list is empty, which is the case the "none" machine needs.
template <typename... States>
std::vector<std::unique_ptr<FsmState<Owner>>> StatesOf() {
    std::vector<std::unique_ptr<FsmState<Owner>>> states;
    (states.push_back(std::make_unique<States>()), ...);
    return states;
}

struct ProcedureTest : ::testing::Test {
    FsmComponent fsms;
    // Declared after fsms because it is constructed from it.
    ProcedureComponent procedures{fsms};

    void SetUp() override {
        g_steps.clear();
        std::vector<std::unique_ptr<ProcedureBase>> list;
        list.push_back(std::make_unique<ProFirst>());
        list.push_back(std::make_unique<ProSecond>());
        procedures.Initialize(std::move(list));
    }
    void TearDown() override {
        // Procedures go first, while the component that runs their machine is still up. One test
        // has already shut them down by then, so a second Shutdown must be harmless.
        procedures.Shutdown();
        fsms.Shutdown();
    }
};

} // namespace

TEST_F(ProcedureTest, ChangeStateLeavesAndEntersAtOnceAndHandsDataOver) {
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
    procedures.StartProcedure<ProFirst>();
    fsms.Update(0.5f, 1.0f);
    EXPECT_EQ(procedures.CurrentProcedure(), procedures.GetProcedure<ProSecond>());
    EXPECT_EQ(procedures.GetProcedure<ProSecond>()->received, 7);
    // The 0.5 s of this update belonged to the first procedure; the second was entered during it
    // and starts at zero.
    EXPECT_EQ(procedures.CurrentProcedureTime(), 0.0f);
    fsms.Update(0.25f, 1.0f);
    // Counts the first argument, 0.25, and not the real time of 1.0.
    EXPECT_EQ(procedures.CurrentProcedureTime(), 0.25f);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"first.init", "second.init", "first.enter",
                                                 "first.update 0.500000 1.000000", "first.leave", "second.enter",
                                                 "first.after-change"}));

    procedures.Shutdown();
    EXPECT_EQ(g_steps.back(), "second.destroy");
    // The running procedure leaves before it is destroyed: "second.shut" is third from the end and
    // "second.destroy" is last.
    EXPECT_EQ(g_steps[g_steps.size() - 3], "second.shut");
    EXPECT_EQ(fsms.Count(), 0);
    EXPECT_EQ(procedures.CurrentProcedure(), nullptr);
}

TEST_F(ProcedureTest, RefusalsOfTheStateMachine) {
    EXPECT_THROW(procedures.StartProcedure<ProMissing>(), GameFrameworkException);
    procedures.StartProcedure<ProFirst>();
    // A procedure is already running, so even a known one cannot be started; moving on takes a
    // change of state.
    EXPECT_THROW(procedures.StartProcedure<ProSecond>(), GameFrameworkException);
    EXPECT_THROW(procedures.Fsm()->ChangeState<ProMissing>(), GameFrameworkException);
    EXPECT_THROW(procedures.Initialize({}), GameFrameworkException);
    EXPECT_TRUE(procedures.HasProcedure<ProSecond>());
    EXPECT_FALSE(procedures.HasProcedure<ProMissing>());

    Owner owner;
    // A machine holds at most one state of each type, and the next call shows that it needs at
    // least one.
    EXPECT_THROW(fsms.CreateFsm("twice", owner, StatesOf<Idle, Idle>()), GameFrameworkException);
    EXPECT_THROW(fsms.CreateFsm("none", owner, StatesOf<>()), GameFrameworkException);
    fsms.CreateFsm("one", owner, StatesOf<Idle>());
    EXPECT_THROW(fsms.CreateFsm("one", owner, StatesOf<Idle>()), GameFrameworkException);
}

TEST(FsmDataTest, StoredVariablesGoBackToThePoolWhenReplacedRemovedOrDestroyed) {
    Owner owner;
    FsmComponent fsms;
    Fsm<Owner>* fsm = fsms.CreateFsm("data", owner, StatesOf<Idle>());
    const ReferenceCollection& pool = ReferencePool::Info<VarString>();
    // The collection is held by reference, so each later usingCount call reads the current number
    // and this one is the baseline.
    size_t inUse = pool.usingCount();

    fsm->SetData<VarString>("a", "one");
    fsm->SetData<VarString>("a", "two");
    // Two values were stored under one name, but replacing "one" gave it back, so the net growth
    // is one.
    EXPECT_EQ(pool.usingCount(), inUse + 1);
    EXPECT_EQ(fsm->GetData<VarString>("a")->Value(), "two");
    EXPECT_EQ(fsm->GetData<VarInt>("a"), nullptr); // another variable class
    fsm->SetData<VarString>("b", "three");
    EXPECT_TRUE(fsm->RemoveData("b"));
    EXPECT_FALSE(fsm->RemoveData("b"));
    EXPECT_FALSE(fsm->HasData("b"));
    EXPECT_THROW(fsm->SetData<VarString>("", "x"), GameFrameworkException);
    EXPECT_THROW(fsm->SetData("x", nullptr), GameFrameworkException);

    EXPECT_TRUE(fsms.DestroyFsm<Owner>("data"));
    // "b" went back when it was removed and "two" goes back with the machine, so the count is at
    // the baseline again.
    EXPECT_EQ(pool.usingCount(), inUse);
    EXPECT_FALSE(fsms.HasFsm<Owner>("data"));
}

TEST(FsmComponentTest, MachineDestroyedFromItsOwnUpdateLeavesAsAShutdown) {
    FsmComponent fsms;
    Owner owner{&fsms};
    Fsm<Owner>* fsm = fsms.CreateFsm("self", owner, StatesOf<SelfDestroying>());
    fsm->Start<SelfDestroying>();
    // Reset after Start, so only what happens during the update is counted.
    g_shutdownLeaves = 0;
    fsms.Update(0.1f, 0.1f);
    EXPECT_EQ(g_shutdownLeaves, 1);
    EXPECT_EQ(fsms.Count(), 0);
    // One more update after the removal, to show that the component no longer touches the
    // destroyed machine.
    fsms.Update(0.1f, 0.1f);
}
