#include <gtest/gtest.h>

#include "battle/bullets/BulletCounters.h"
#include "battle/bullets/BulletsSetup.h"

namespace Kestrune::Testing {
namespace {

TEST(BulletsSummaryTest, ShowsAreReportedByMoveKindNameInNameOrder) {
    BulletCounters::Reset();
    BulletCounters& counters = BulletCounters::Get();
    // Kinds 4 and 6 share a name; kinds without a move of their own count as "none".
    for (int kind : {2, 1, 4, 6, 6, 0, 99, -3}) counters.CountShow(kind);
    const nlohmann::ordered_json byMove = BulletsSummary()["byMove"];
    EXPECT_EQ(byMove.dump(), R"({"boomerang":1,"none":3,"still":3,"straight":1})");
    BulletCounters::Reset();
}

} // namespace
} // namespace Kestrune::Testing
