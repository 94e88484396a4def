#include <gtest/gtest.h>

#include "sdk/services/metagame/MetaGameClock.h"
#include "tests/sdk/services/metagame/MetaGameTestSupport.h"
#include "tests/support/FakeServer.h"

using namespace Plovy;
using namespace Plovy::MetaGame;
using namespace Plovy::MetaGame::Testing;
using Kestrune::Testing::FakeAnswer;
using Kestrune::Testing::FakeServer;

namespace {

constexpr const char* kDate = "Sun, 27 Dec 2026 18:00:00 GMT";

class MetaGameClockTest : public MetaGameTest {
protected:
    void SetUp() override {
        MetaGameTest::SetUp();
        Start(server.BaseUrl());
        PlovyMetaGame::SetUserId("1");
        GrantToken();
        PlovyMetaGame::SetDeviceClock([] { return PlovyDateTime(PlovyTicks(0)) + std::chrono::hours(24 * 365 * 50); });
    }
    void TearDown() override {
        MetaGameTest::TearDown();
        server.Stop();
    }
    // A counter request whose reply is read `seconds` of real time after it was issued.
    Result Counter(FakeAnswer answer, double seconds) {
        server.Answer("GET", "/v1/users/1/counter", std::move(answer));
        Result result;
        PlovyMetaGame::GetUserCounter(Into(result));
        frames->AdvanceTime(seconds);
        EXPECT_TRUE(RunUntilWithoutTime([&] { return result.calls > 0; }));
        return result;
    }
    bool RunUntilWithoutTime(const std::function<bool()>& done) {
        return Kestrune::Testing::PumpUntil([&] { Frame(0.0); }, done);
    }
    static FakeAnswer Dated(const char* date) {
        FakeAnswer answer = FakeAnswer::Envelope(0, "", R"({"latestTransId":0})");
        answer.sendDate = false;
        if (date) answer.headers.emplace_back("Date", date);
        return answer;
    }

    FakeServer server;
};

TEST_F(MetaGameClockTest, TheServerDateCorrectsTheClockByHalfTheRoundTripCappedAtTwoSeconds) {
    const int64_t dateMs = *ParseHttpDate(kDate);
    const int64_t deviceMs = PlovyMetaGame::UTCServerTime();

    Counter(Dated(nullptr), 1.0);
    EXPECT_EQ(PlovyMetaGame::UTCServerTime(), deviceMs);

    const double issued = frames->RealtimeSinceStartup();
    Counter(Dated(kDate), 1.0);
    EXPECT_EQ(PlovyMetaGame::UTCServerTime(), dateMs + 1000 - 500 + 500);
    EXPECT_FALSE(log->Contains("The server return time exceeds 2 seconds."));

    frames->AdvanceTime(10.0);
    Counter(Dated(kDate), 5.0);
    EXPECT_TRUE(log->Contains("The server return time exceeds 2 seconds."));
    // 2 s are added to the date, and the clock has run 3 s since the moment they stand for.
    EXPECT_EQ(PlovyMetaGame::UTCServerTime(), dateMs + 2000 + 3000);
    EXPECT_GT(frames->RealtimeSinceStartup(), issued);

    // Actions take their seconds from the corrected clock.
    const Action::ActionPtr action = PlovyMetaGame::PushActionJson("buy", "{}");
    EXPECT_EQ(action->timestamp(), (dateMs + 5000 - DataUtile::EpochMillisecondsSinceYearOne) / 1000);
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
