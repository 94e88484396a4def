/*
 * Adds two modules to the static FrameworkEntry and checks that Update runs them from the highest
 * priority down, and that lookups by type follow additions and Shutdown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/core/FrameworkEntry.h"

using Framework::FrameworkEntry;
using Framework::FrameworkModule;

namespace {

std::vector<std::string> g_order;

struct Early final : FrameworkModule {
    int Priority() const override { return 100; }
    void Update(float, float) override { g_order.push_back("early"); }
};
struct Late final : FrameworkModule {
    int Priority() const override { return -10; }
    void Update(float, float) override { g_order.push_back("late"); }
};

} // namespace

TEST(FrameworkEntryTest, ModulesUpdateByPriorityAndLookupsFollowTheModuleList) {
    g_order.clear();
    // The low priority module goes in first, so an update in order of addition would give "late",
    // "early" and fail.
    Late* late = FrameworkEntry::Add(std::make_unique<Late>());
    EXPECT_EQ(FrameworkEntry::Get<Early>(), nullptr);
    Early* early = FrameworkEntry::Add(std::make_unique<Early>());
    EXPECT_EQ(FrameworkEntry::Get<Early>(), early);
    EXPECT_EQ(FrameworkEntry::Get<Late>(), late);
    FrameworkEntry::Update(0.1f, 0.1f);
    EXPECT_EQ(g_order, (std::vector<std::string>{"early", "late"}));

    FrameworkEntry::Shutdown();
    EXPECT_EQ(FrameworkEntry::Get<Early>(), nullptr);
    // The same type was looked up before, both as missing and as present, so a remembered answer
    // must not outlive a change to the module list.
    Early* again = FrameworkEntry::Add(std::make_unique<Early>());
    EXPECT_EQ(FrameworkEntry::Get<Early>(), again);
    FrameworkEntry::Shutdown();
}
