/*
 * Drives the update manager through the manual frame loop and checks what runs, how often and in
 * which order. Callbacks append their names to a shared list, so one comparison covers several
 * frames. Update callbacks run in each frame until removed, delayed actions run once, and routines
 * are stepped until they return false. Within a frame, updates come before due actions. An
 * exception from a callback or an action goes to the log and does not stop the frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/core/update/PlovyUpdateManager.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;

namespace {

class PlovyUpdateManagerTest : public Testing::SdkTest {
protected:
    std::vector<std::string> calls;
};

} // namespace

TEST_F(PlovyUpdateManagerTest, ThrowingCallbackIsDroppedAndTheOthersStillRun) {
    PlovyUpdateManager::AddUpdate([&] { calls.push_back("a"); });
    PlovyUpdateManager::AddUpdate([&] {
        calls.push_back("bad");
        throw std::runtime_error("broken module");
    });
    PlovyUpdateManager::AddUpdate([&] { calls.push_back("c"); });
    Frame();
    Frame();
    // The first frame gives a, bad, c. By the second the throwing callback is gone, which leaves
    // a, c and a single log line.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "bad", "c", "a", "c"}));
    const auto lines = log->Matching("Method : ");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "[PlovyLog][[Update]]: Method : std::runtime_error: broken module ");
    EXPECT_EQ(lines[0].level, Platform::LogLevel::Info);
}

TEST_F(PlovyUpdateManagerTest, CallbacksAddedOrRemovedDuringAPassTakeEffectInThatPass) {
    std::optional<PlovyUpdateManager::UpdateEntry> later;
    std::optional<PlovyUpdateManager::UpdateEntry> self;
    PlovyUpdateManager::AddUpdate([&] {
        calls.push_back("first");
        // The list has size 1 here only in the first frame, so the extra callback is registered
        // once.
        if (calls.size() == 1) PlovyUpdateManager::AddUpdate([&] { calls.push_back("appended"); });
        // Runs before later has had its turn, so that callback never runs. The second frame
        // removes the same entry again, without effect.
        if (later) PlovyUpdateManager::RemoveUpdate(*later);
    });
    // The callback captures self by reference and runs only in a later frame, by which time the
    // assignment has filled it in.
    self = PlovyUpdateManager::AddUpdate([&] {
        calls.push_back("self");
        PlovyUpdateManager::RemoveUpdate(*self);
    });
    later = PlovyUpdateManager::AddUpdate([&] { calls.push_back("later"); });
    Frame();
    Frame();
    // Removing self while it runs does not make the pass skip an entry: appended, added at the
    // end, still gets its turn in the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "appended", "first", "appended"}));
    EXPECT_EQ(PlovyUpdateManager::AddUpdate(PlovyUpdateDelgate{}), std::nullopt);
    EXPECT_EQ(PlovyUpdateManager::AddUpdate(PlovyUpdateHandler{}), std::nullopt);
}

TEST_F(PlovyUpdateManagerTest, DelayedActionRunsOnceAfterItsRealTimePassed) {
    int runs = 0;
    PlovyUpdateManager::RunAction([&] { ++runs; }, 0.5f);
    // Two steps of 0.25 add up to exactly 0.5 in binary floating point, so this hits the boundary
    // itself. The delay must be exceeded, not just reached, and the extra 0.01 does that.
    Frame(0.25);
    Frame(0.25);
    EXPECT_EQ(runs, 0) << "0.5 s counted does not exceed the delay";
    Frame(0.01);
    EXPECT_EQ(runs, 1);
    Frame(1.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(PlovyUpdateManagerTest, DelayZeroActionQueuedInsideAnActionRunsInTheSameTaskPass) {
    PlovyUpdateManager::AddUpdate([&] { calls.push_back("update"); });
    PlovyUpdateManager::RunAction(
        [&] {
            calls.push_back("outer");
            PlovyUpdateManager::RunAction([&] { calls.push_back("inner"); }, 0.0f);
        },
        0.0f);
    Frame(0.016);
    Frame(0.016);
    // The second frame adds only update, so both actions were finished within the first.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "outer", "inner", "update"}));
}

TEST_F(PlovyUpdateManagerTest, ThrowingActionIsLoggedAndItsTaskIsDone) {
    int runs = 0;
    PlovyUpdateManager::RunAction(
        [&] {
            ++runs;
            throw std::logic_error("bad action");
        },
        0.0f);
    Frame();
    Frame();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log->Contains("[PlovyLog][[Task]]: TaskAction : std::logic_error: bad action "));
}

TEST_F(PlovyUpdateManagerTest, RoutineStepsEachFrameUntilItFinishesOrIsStopped) {
    int steps = 0;
    // The outer function is called to obtain the step function, and RunRoutine takes the first
    // step at once. Two frames bring the count to 3, where the step returns false; the third frame
    // adds nothing.
    const auto handle = PlovyUpdateManager::RunRoutine([&] { return [&] { return ++steps < 3; }; });
    ASSERT_TRUE(handle);
    EXPECT_EQ(steps, 1);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(steps, 3);

    int other = 0;
    // This step keeps returning true. One step at the start and one in the next frame make 2, and
    // the frame after the removal adds none.
    const auto stopped = PlovyUpdateManager::RunRoutine([&] { return [&] { return ++other > 0; }; });
    Frame();
    PlovyUpdateManager::RemoveRoutine(*stopped);
    Frame();
    EXPECT_EQ(other, 2);
    // If the function that makes the routine throws, the caller gets no handle and the exception
    // is logged.
    EXPECT_EQ(PlovyUpdateManager::RunRoutine([]() -> PlovyUpdateManager::Routine { throw std::runtime_error("x"); }),
              std::nullopt);
    EXPECT_TRUE(log->Contains("RunRoutine : std::runtime_error: x"));
}

namespace {

struct Ticker {
    std::vector<std::string>* calls;
    std::string name;
    void Tick() { calls->push_back(name); }
};

} // namespace

TEST_F(PlovyUpdateManagerTest, RemovingByHandlerTakesTheFirstEqualEntryOnly) {
    // The handlers are bound to the addresses of a and b, so both must outlive the frames. Having
    // the same type and method, they differ only in the object.
    Ticker a{&calls, "a"};
    Ticker b{&calls, "b"};
    PlovyUpdateManager::AddUpdate(PlovyUpdateHandler::Bind<&Ticker::Tick>(&a));
    PlovyUpdateManager::AddUpdate(PlovyUpdateHandler::Bind<&Ticker::Tick>(&b));
    PlovyUpdateManager::AddUpdate(PlovyUpdateHandler::Bind<&Ticker::Tick>(&a));
    PlovyUpdateManager::AddUpdate([&] { calls.push_back("plain"); });

    // A handler built anew from the same object and operation names the earlier registration.
    PlovyUpdateManager::RemoveUpdate(PlovyUpdateHandler::Bind<&Ticker::Tick>(&a));
    Frame();
    // The entry for a before b is gone, while the one registered after b remains.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "plain"}));

    calls.clear();
    PlovyUpdateManager::RemoveUpdate(PlovyUpdateHandler{});  // matches nothing, not even plain callbacks
    PlovyUpdateManager::RemoveUpdate(PlovyUpdateHandler::Bind<&Ticker::Tick>(&a));
    PlovyUpdateManager::RemoveUpdate(PlovyUpdateHandler::Bind<&Ticker::Tick>(&a));  // none left: ignored
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "plain"}));
    // A removal that matches nothing is silent in the log too.
    EXPECT_TRUE(log->Matching("Remove : ").empty());
}
