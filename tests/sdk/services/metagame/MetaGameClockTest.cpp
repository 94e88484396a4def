#include <gtest/gtest.h>

#include "sdk/services/metagame/MetaGameClock.h"
#include "tests/sdk/services/metagame/MetaGameTestSupport.h"
#include "tools/devserver/ServiceAnswer.h"

using namespace Plovy;
using namespace Plovy::MetaGame;
using namespace Plovy::MetaGame::Testing;

namespace {

class MetaGameClockTest : public MetaGameTest {
protected:
    // A counter request whose reply is read `seconds` of real time after it was issued.
    Result Counter(double seconds) {
        Result result;
        PlovyMetaGame::GetUserCounter(Into(result));
        frames->AdvanceTime(seconds);
        EXPECT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(0.0); }, [&] { return result.calls > 0; }));
        return result;
    }
};

TEST_F(MetaGameClockTest, TheServerDateCorrectsTheClockByHalfTheRoundTripCappedAtTwoSeconds) {
    Services::UtcClock::SetSource([device = server->Now()] { return device * 1000; });
    Start(Url());
    SignIn("device-1");
    const int64_t deviceMs = PlovyMetaGame::UTCServerTime();
    EXPECT_EQ(deviceMs, server->Now() * 1000 + DataUtile::EpochMillisecondsSinceYearOne);

    // The server's clock is an hour ahead of the device's; a reply without a "Date" changes nothing.
    server->SetNow(server->Now() + 3600);
    const int64_t serverMs = server->Now() * 1000 + DataUtile::EpochMillisecondsSinceYearOne;
    server->Script("GET", "/v1/users/" + PlovyMetaGame::UserId() + "/counter",
                   DevServer::ServiceAnswer::Ok({{"latestTransId", 0}}));
    EXPECT_EQ(Counter(1.0).code, 0);
    EXPECT_EQ(PlovyMetaGame::UTCServerTime(), deviceMs);

    // One second there and back: half of it is added to the date, and the clock has run the other half since.
    Counter(1.0);
    EXPECT_EQ(PlovyMetaGame::UTCServerTime(), serverMs + 500 + 500);
    EXPECT_FALSE(log->Contains("The server return time exceeds 2 seconds."));

    Counter(5.0);
    EXPECT_TRUE(log->Contains("The server return time exceeds 2 seconds."));
    EXPECT_EQ(PlovyMetaGame::UTCServerTime(), serverMs + 2000 + 3000);

    // Actions take their seconds from the corrected clock.
    const Action::ActionPtr action = PlovyMetaGame::PushActionJson("buy", "{}");
    EXPECT_EQ(action->timestamp(), (serverMs + 5000 - DataUtile::EpochMillisecondsSinceYearOne) / 1000);
}

TEST(MetaGameHttpDate, ReadsOnlyWellFormedDates) {
    EXPECT_EQ(ParseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), DataUtile::EpochMillisecondsSinceYearOne);
    EXPECT_EQ(ParseHttpDate("Thu, 01 Jan 1970 00:00:01 GMT"), DataUtile::EpochMillisecondsSinceYearOne + 1000);
    for (const char* bad : {"", "yesterday", "Thu, 32 Jan 1970 00:00:00 GMT", "Thu, 01 Foo 1970 00:00:00 GMT",
                            "Thu, 01 Jan 1970 00:00:00 CET"}) {
        EXPECT_FALSE(ParseHttpDate(bad)) << bad;
    }
}

} // namespace
