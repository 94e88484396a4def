/*
 * Checks the order in which PreloadSteps runs its registered steps, using steps that write their
 * names to a list. The registry is static, so the test clears it before and after.
 */
#include "app/procedures/PreloadSteps.h"

#include <gtest/gtest.h>

namespace Kestrune {
namespace {

TEST(PreloadStepsTest, RunBySlotThenRegistrationAndANameRegisteredAgainReplacesItsStep) {
    PreloadSteps::Clear();
    std::vector<std::string> ran;
    auto step = [&ran](std::string name) { return [&ran, name] { ran.push_back(name); }; };
    PreloadSteps::Register(PreloadSteps::Activities, "activities", step("activities"));
    PreloadSteps::Register(PreloadSteps::ClientTime, "clock", step("clock"));
    PreloadSteps::Register(PreloadSteps::MissionQuests, "quests", step("quests"));
    PreloadSteps::Register(PreloadSteps::ClientTime, "after clock", step("after clock"));
    // Registering clock again drops the old step and queues the new one at the end of its slot, so
    // it now runs behind "after clock".
    PreloadSteps::Register(PreloadSteps::ClientTime, "clock", step("clock again"));
    PreloadSteps::RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"quests", "after clock", "clock again", "activities"}));
    PreloadSteps::Clear();
    EXPECT_TRUE(PreloadSteps::Names().empty());
}

} // namespace
} // namespace Kestrune
