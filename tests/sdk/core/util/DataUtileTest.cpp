/*
 * Checks DataUtile's MD5 digests against known text and digest pairs, and its conversions between
 * dates and Unix milliseconds in both directions.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "sdk/core/util/DataUtile.h"

using namespace Plovy;
using namespace std::chrono;

TEST(DataUtileTest, Md5MatchesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors) EXPECT_EQ(DataUtile::GetMD5(text), digest) << text;
    // UTF-8 bytes of the text: "é" is C3 A9.
    EXPECT_EQ(DataUtile::GetMD5("\xC3\xA9"), DataUtile::GetMD5(std::string("\xC3\xA9")));
    // The digest is hexadecimal text, two characters for each of its 16 bytes, whatever the input
    // length.
    EXPECT_EQ(DataUtile::GetMD5("\xC3\xA9").size(), 32u);
}

TEST(DataUtileTest, TimestampsCountMillisecondsFromTheEpochTruncated) {
    // The extra 9999 ticks must not carry into the next millisecond, so the result stays 999 where
    // rounding would give 1000.
    const PlovyDateTime almostOneSecond = PlovyDateTime(duration_cast<PlovyTicks>(milliseconds(999))) + PlovyTicks(9999);
    EXPECT_EQ(DataUtile::GetTimestamp(almostOneSecond), 999);
    // Five ticks before the epoch give 0, since truncation goes towards zero; rounding down would
    // give -1.
    EXPECT_EQ(DataUtile::GetTimestamp(PlovyDateTime(PlovyTicks(-5))), 0);
    EXPECT_EQ(DataUtile::GetTimestamp(DataUtile::EpochMillisecondsSinceYearOne), 0);
    EXPECT_EQ(DataUtile::GetTimestamp(DataUtile::EpochMillisecondsSinceYearOne + 1234), 1234);

    const PlovyDateTime date = DataUtile::NewDate(1700000000123);
    EXPECT_EQ(DataUtile::GetTimestamp(date), 1700000000123);
    // Dropping the time of day leaves the UTC date: 1700000000 seconds is 22:13:20 on 14 November
    // 2023.
    const auto day = floor<days>(date);
    EXPECT_EQ(year_month_day(sys_days(day)), year(2023) / November / 14);
}
