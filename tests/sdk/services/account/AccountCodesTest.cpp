/*
 * Checks with fixed rows how a login failure is packed into one integer, how an error text becomes
 * a record, and which server addresses are accepted.
 */
#include <gtest/gtest.h>

#include <limits>

#include "sdk/services/account/AccountHelper.h"
#include "sdk/services/common/ServerAddress.h"

namespace Plovy::Account {
namespace {

// The composite is result * 100000000 + code * 10 + requestCode, with 0 for a missing record.
// ServerFail is 3, so 40101 with request code 3 gives 300000000 + 401010 + 3 = 300401013.
TEST(AccountHelperTest, CompositeCodesStayInsideThe32BitRangeAndNeverReadAsSuccess) {
    Http::HttpErrorObject record;
    record.requestCode = 3;
    struct Case {
        LoginResult result;
        int32_t code;
        std::optional<Http::HttpErrorObject> error;
        int32_t expected;
    };
    // Sums outside the range clamp to its nearer end. A failure that sums to exactly 0, as
    // 100000000 - 100000000 does, becomes -1, because 0 means success.
    const Case cases[] = {
        {LoginResult::ServerFail, 40101, record, 300401013},
        {LoginResult::ChannelLoginFail, 5, std::nullopt, 100000050},
        {LoginResult::OK, 0, std::nullopt, 0},
        {LoginResult::notLogedIn, -1, std::nullopt, std::numeric_limits<int32_t>::max()},  // 9899999990
        {LoginResult::refreshToken, 400000000, record, std::numeric_limits<int32_t>::max()},
        {LoginResult::ServerFail, std::numeric_limits<int32_t>::min(), std::nullopt, std::numeric_limits<int32_t>::min()},
        {LoginResult::ChannelLoginFail, -10000000, std::nullopt, -1},  // would cancel out to 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AccountHelper::GetCode(c.result, c.code, c.error), c.expected)
            << static_cast<int>(c.result) << " " << c.code;
    }
}

TEST(AccountHelperTest, ErrorTextsReadBackAsRecords) {
    EXPECT_FALSE(AccountHelper::GetErrorObject(std::nullopt));
    EXPECT_FALSE(AccountHelper::GetErrorObject(std::string()));
    EXPECT_EQ(AccountHelper::GetErrorObject(std::string(R"({"requestCode":3,"errorMessage":"x"})"))->requestCode, 3);
    // Text that is not JSON is kept whole as the message.
    EXPECT_EQ(AccountHelper::GetErrorObject(std::string("Login failed. result = 5"))->errorMessage,
              "Login failed. result = 5");
}

TEST(ServerAddressTest, PlainHttpOnlyReachesTheLoopbackInterface) {
    // A host that merely begins with 127 is not loopback, the scheme is matched in any letter
    // case, and an address without a scheme is refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://accounts.example.com", true},  {"http://127.0.0.1:18080", true},
        {"http://localhost:9/x", true},          {"http://[::1]:80", true},
        {"HTTP://127.0.0.1", true},              {"http://example.com", false},
        {"http://127.evil.example", false},      {"http://user@10.0.0.1", false},
        {"ftp://127.0.0.1", false},              {"127.0.0.1:18080", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(Services::IsAllowedServerUrl(url), allowed) << url;
    // An accepted address loses its trailing slash; a refused one comes back empty.
    EXPECT_EQ(Services::CheckedServerUrl(std::string("http://127.0.0.1:1/"), "T"), "http://127.0.0.1:1");
    EXPECT_EQ(Services::CheckedServerUrl(std::string("http://example.com"), "T"), "");
}

} // namespace
} // namespace Plovy::Account
