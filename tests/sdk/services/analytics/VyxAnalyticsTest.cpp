/*
 * Runs the analytics wrapper on a recording SDK object and a clock the tests control, and checks
 * what it stores and sends. Calling Start again acts as a new run of the app: the wrapper is reset
 * and gets a new SDK object, while the preferences stay. That is how the install time and the A/B
 * groups are shown to survive from one run to the next. The helpers read the recorded calls of the
 * current run only.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/services/AnalyticsSdk.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxTime.h"
#include "sdk/services/analytics/VyxUtils.h"
#include "sdk/services/common/UtcClock.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;
using namespace Plovy::Analytics;

namespace {

// 2027-01-15 08:00:00 UTC.
constexpr int64_t kNowUnixMs = 1'800'000'000'000;

class VyxTest : public Plovy::Testing::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The source reads the member on each call, so a test moves time by changing now.
        Services::UtcClock::SetSource([this] { return now; });
        Start();
    }
    void TearDown() override {
        VyxUtils::Reset();
        VyxAnalytics::Reset();
        // The clock source points at this fixture, so it has to be removed before the fixture is
        // gone.
        Services::UtcClock::SetSource(nullptr);
        SdkTest::TearDown();
    }
    // A new run of the wrapper on the same stored preferences.
    void Start(std::vector<AbTest> tests = {}) {
        // The wrapper was given a raw pointer to the old SDK object, so it is reset before that
        // object is replaced.
        VyxUtils::Reset();
        VyxAnalytics::Reset();
        sdk = std::make_unique<::Platform::AnalyticsSdk>();
        sdk->SetDeviceId("dev-9");
        VyxAnalyticsSettings settings;
        settings.abTests = std::move(tests);
        VyxAnalytics::Configure(sdk.get(), settings, 7);
        VyxAnalytics::Init("app-1");
    }
    std::vector<std::string> Tracked() const {
        std::vector<std::string> names;
        for (const auto& call : sdk->calls())
            if (call.kind == "track") names.push_back(call.data["event"].get<std::string>());
        return names;
    }
    Json Last() const {
        // Searched from the back, because calls of other kinds may follow the last tracked event.
        for (auto it = sdk->calls().rbegin(); it != sdk->calls().rend(); ++it)
            if (it->kind == "track") return it->data.at("properties");
        throw std::logic_error("nothing tracked");
    }
    Json UserSets() const {
        Json all = Json::object();
        for (const auto& call : sdk->calls())
            if (call.kind == "userSet") all.update(call.data["properties"]);
        return all;
    }

    int64_t now = kNowUnixMs;
    std::unique_ptr<::Platform::AnalyticsSdk> sdk;
};

TEST_F(VyxTest, TheFirstStartStampsTheInstallAndEveryEventCarriesTheWrapperProperties) {
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"first_active", "app_launch"}));
    auto& prefs = Plovy::Platform::SdkPlatform::Preferences();
    EXPECT_EQ(prefs.GetInt("first_active", 0), 1);
    EXPECT_EQ(prefs.GetString("first_active_time", ""), "2027-01-15 08:00:00.000");
    EXPECT_EQ(UserSets()["app_version"], "");

    // Three days of 86,400,000 ms plus 5 ms: the day count drops the rest and gives 3, and the
    // Beijing time is the UTC time plus eight hours.
    now += 3 * 86'400'000 + 5;
    Start();
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"app_launch"}));
    // Last returns a copy, so props keeps this event's guid when a further event is tracked below.
    const Json& props = Last();
    EXPECT_EQ(props["installed_days"], 3);
    EXPECT_EQ(props["event_time_utc"], "2027-01-18 08:00:00.005");
    EXPECT_EQ(props["event_time_beijing"], "2027-01-18 16:00:00.005");
    // The pattern is that of a random UUID, with version digit 4 and a variant digit from 8 to b.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(props["guid"].get<std::string>(), guid)) << props["guid"];
    VyxAnalytics::Track("x");
    EXPECT_NE(Last()["guid"], props["guid"]);

    // An unreadable install time becomes the smallest date-time and is stored back.
    prefs.SetString("first_active_time", "soon");
    Start();
    EXPECT_EQ(prefs.GetString("first_active_time", ""), "0001-01-01 00:00:00.000");
    // Counted from the year 1, the installed days come to roughly 740,000.
    EXPECT_GT(Last()["installed_days"].get<int64_t>(), 700'000);
}

TEST_F(VyxTest, AbGroupsAreKeptWhileInRangeAndRedrawnOtherwise) {
    // A test with one group can only give 0, and a test with zero groups is treated as not
    // existing.
    Start({{"ShopTest", 3}, {"BuyX", 1}, {"Off", 0}});
    const int32_t shop = VyxAnalytics::GetAbVersion("ShopTest");
    EXPECT_EQ(VyxAnalytics::GetAbVersion("BuyX"), 0);
    // EXPECT_THROW checks just the type, so the inner handler compares the text and throws again.
    EXPECT_THROW(
        {
            try {
                VyxAnalytics::GetAbVersion("Off");
            } catch (const std::exception& error) {
                EXPECT_STREQ(error.what(), "AB test `Off` does not exists.");
                throw;
            }
        },
        std::exception);
    Start({{"ShopTest", 3}, {"BuyX", 1}});
    EXPECT_EQ(VyxAnalytics::GetAbVersion("ShopTest"), shop);

    // Stored group 5 is outside 0 to 2 and is drawn anew. The test that is no longer configured
    // stays in the store and is still reported, as gone_1.
    Plovy::Platform::SdkPlatform::Preferences().SetString("ab_versions", R"({"ShopTest":5,"Gone":1})");
    Start({{"ShopTest", 3}});
    EXPECT_LT(VyxAnalytics::GetAbVersion("ShopTest"), 3);
    const Json sets = UserSets()["ab_versions"];
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1], "gone_1");
    VyxAnalytics::ResetAbTests();
    EXPECT_NE(Plovy::Platform::SdkPlatform::Preferences().GetString("ab_versions", "").find("Gone"), std::string::npos);

    // A capital starts a new word, runs of spaces and underscores shrink to one underscore, and
    // leading ones disappear.
    for (const auto& [name, field] : std::vector<std::pair<std::string, std::string>>{
             {"ShopTest_2", "shop_test_2"}, {"BuyX_0", "buy_x_0"}, {"a  b__c", "a_b_c"}, {"__X", "x"}}) {
        EXPECT_EQ(VyxAnalytics::FormatField(name), field);
    }
}

TEST_F(VyxTest, BeforeInitTheWrapperRefusesAndTheGamesEventsAreDroppedWithALine) {
    // Undoes the Init of the set-up. Direct calls on the wrapper then throw, while the game's
    // trace functions log a line and carry on.
    VyxAnalytics::Reset();
    EXPECT_THROW(VyxAnalytics::Track("x"), std::logic_error);
    EXPECT_THROW(VyxAnalytics::UserSet("a", Json(1)), std::logic_error);
    EXPECT_NO_THROW(VyxUtils::TraceAds(1, WatchAdsStep::Play, 0, 0, ""));
    EXPECT_TRUE(log->Contains("Vyx SDK not initialized! (ad)"));
    EXPECT_NO_THROW(VyxAnalytics::CalibrateTime(5));
}

} // namespace
