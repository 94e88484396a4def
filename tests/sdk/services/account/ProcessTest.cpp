/*
 * Drives single steps and sequences of steps by hand to fix the rules for starting, skipping,
 * failing and ending. ManualStep ends only when a test calls Finish, so a test can look at a
 * sequence between two steps. No frames are pumped: ending one step starts the next within the
 * same call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/services/account/Process.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

namespace Plovy::Testing {
namespace {

using Account::IProcess;
using Account::ProcessSequen;

// A step that ends when the test says so, or throws when started.
class ManualStep final : public Account::ProcessBase<int> {
public:
    const char* ClassName() const override { return "ManualStep"; }
    // The code and message are set before OnEnd, because OnEnd is what runs the waiting callbacks
    // and lets a sequence go on, and those read the result.
    void Finish(int32_t code, const char* error = nullptr) {
        code_ = code;
        if (error) errorMsg_ = error;
        OnEnd();
    }
    bool throwOnStart = false;
    int starts = 0;

protected:
    void OnStart() override {
        // Counted before the throw, so a start that fails still counts as one.
        ++starts;
        if (throwOnStart) throw std::runtime_error("bridge missing");
    }
};

class ProcessTest : public SdkTest {};

// Finishing the first step with 0 passes over the bypassed one and starts the last. The last one's
// 7 and its message become the result of the sequence.
TEST_F(ProcessTest, ASequenceRunsItsStepsInOrderSkipsBypassedOnesAndStopsAtAFailure) {
    auto first = std::make_shared<ManualStep>();
    auto skipped = std::make_shared<ManualStep>();
    auto last = std::make_shared<ManualStep>();
    skipped->SetBypass(true);
    ProcessSequen sequence;
    sequence.Add(first);
    sequence.Add(skipped);
    sequence.Add(last);
    sequence.Start();
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(last->starts, 0);
    first->Finish(0);
    EXPECT_EQ(skipped->starts, 0);
    EXPECT_EQ(last->starts, 1);
    last->Finish(7, "refused");
    EXPECT_EQ(sequence.state(), Account::ProcessState::end);
    EXPECT_EQ(sequence.code(), 7);
    EXPECT_EQ(sequence.errorMsg(), "refused");

    // Started again, it runs from the first step; a failing first step keeps the second from running.
    sequence.Start();
    first->Finish(5);
    // The count is still 1 from the first run, which shows that the failure with 5 kept the last
    // step from starting again.
    EXPECT_EQ(last->starts, 1);
    EXPECT_EQ(sequence.code(), 5);
}

// With no step to run there is nothing to wait for, so Start itself brings the sequence to its end
// with code 0.
TEST_F(ProcessTest, EmptyAndAllBypassedSequencesEndAtOnceWithSuccess) {
    ProcessSequen empty;
    empty.Start();
    EXPECT_EQ(empty.state(), Account::ProcessState::end);
    EXPECT_EQ(empty.code(), 0);

    auto bypassed = std::make_shared<ManualStep>();
    bypassed->SetBypass(true);
    ProcessSequen sequence;
    sequence.Add(bypassed);
    sequence.Start();
    EXPECT_EQ(sequence.code(), 0);
    EXPECT_EQ(sequence.state(), Account::ProcessState::end);
}

// A second Start on a running step only queues its callback; both run at the end, in the order
// they were added.
TEST_F(ProcessTest, StartingARunningStepAddsItsCallbackWithoutRestartingIt) {
    ManualStep step;
    std::vector<std::string> calls;
    step.Start([&] { calls.push_back("first"); });
    step.Start([&] { calls.push_back("second"); });
    EXPECT_EQ(step.starts, 1);
    step.SetBypass(true);  // refused while running
    EXPECT_FALSE(step.Bypass());
    step.Finish(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// The exception does not leave Start. It becomes kStartFailed with the exception's text in the
// message, and the sequence's callback runs before Start returns.
TEST_F(ProcessTest, AStepThatThrowsAtStartEndsTheChainWithAnError) {
    auto broken = std::make_shared<ManualStep>();
    broken->throwOnStart = true;
    auto next = std::make_shared<ManualStep>();
    ProcessSequen sequence;
    sequence.Add(broken);
    sequence.Add(next);
    bool ended = false;
    sequence.Start([&] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(sequence.code(), IProcess::kStartFailed);
    EXPECT_NE(sequence.errorMsg()->find("bridge missing"), std::string::npos);
    EXPECT_EQ(next->starts, 0);
}

} // namespace
} // namespace Plovy::Testing
