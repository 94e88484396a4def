/*
 * Checks the texts made from a number of seconds and the tick counts read from date texts. The
 * cases sit on both sides of each change of unit, where the format gains a field.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/text/FormatUtils.h"
#include "app/text/TimeUtils.h"

using namespace Kestrune;

namespace {

// For example, 90061 is 86400 + 3600 + 60 + 1, one of each unit. The countdown pads hours but not
// days and leaves out leading units, while a negative time reads as zero.
TEST(FormatUtilsTest, CountdownTexts) {
    struct Case {
        int seconds;
        const char* countdown;
        const char* clock;
    };
    for (const Case& c : std::vector<Case>{{9, "00:09", "0h0m9s"},
                                           {59, "00:59", "0h0m59s"},
                                           {3599, "59:59", "0h59m59s"},
                                           {3600, "01:00:00", "1h0m0s"},
                                           {3661, "01:01:01", "1h1m1s"},
                                           {86399, "23:59:59", "23h59m59s"},
                                           {86400, "1:00:00:00", "1d0h0m0s"},
                                           {90061, "1:01:01:01", "1d1h1m1s"}}) {
        EXPECT_EQ(FormatUtils::TimeFormat(c.seconds), c.countdown) << c.seconds;
        EXPECT_EQ(TimeUtils::GetTimeStrByTime(c.seconds), c.clock) << c.seconds;
    }
    EXPECT_EQ(FormatUtils::TimeFormat(-5), "00:00");
    EXPECT_EQ(TimeUtils::GetTimeStrByTimeInGame(3661), "1h1m1s");
    EXPECT_EQ(TimeUtils::GetTimeStrByTimeInGame(90061), "1d:1h1m1");
}

// Ticks count from 1/1/1 at 10000000 a second. A text with five parts gives 0 without throwing,
// the same result as that first date, so 0 alone does not prove a valid text. Six parts with a bad
// number or an impossible date throw; 2000 is a leap year and 2023 is not.
TEST(FormatUtilsTest, TickCountsOfDateTexts) {
    EXPECT_EQ(TimeUtils::GetTimeTickByTimeStr("2024/1/2/3/4"), 0);
    EXPECT_EQ(TimeUtils::GetTimeTickByTimeStr("1/1/1/0/0/0"), 0);
    EXPECT_EQ(TimeUtils::GetTimeTickByTimeStr("1970/1/1/0/0/1"), 621355968000000000LL + 10000000LL);
    EXPECT_EQ(TimeUtils::GetTimeTickByTimeStr("2000/2/29/12/30/15"), 630874242150000000LL);
    EXPECT_THROW(TimeUtils::GetTimeTickByTimeStr("2023/2/29/0/0/0"), std::out_of_range);
    EXPECT_THROW(TimeUtils::GetTimeTickByTimeStr("2023/x/1/0/0/0"), std::invalid_argument);
    EXPECT_THROW(TimeUtils::GetTimeTickByTimeStr("2023/1/1/24/0/0"), std::out_of_range);
}

} // namespace
