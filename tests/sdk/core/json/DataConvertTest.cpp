/*
 * Pins down how DataConvert turns structs declared with PLOVY_JSON_RECORD into JSON and back.
 * Writing leaves out members without a value; reading fills the declared members and keeps the
 * defaults of absent ones. Input that cannot be converted gives nullopt, or an unchanged target
 * when merging, rather than an exception. FromJson, MergeFromJson and ConvertToArray also log such
 * a failure, while FromJsonNoLog stays silent, so the tests check the fixture's captured log next
 * to the values.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/PlovyLog.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;

namespace JsonSample {

// Travels as its number: Mail is written as 3 and read back from 3.
enum class Kind { None = 0, Mail = 3 };

struct Attachment {
    int32_t itemId = 0;
    std::optional<std::string> note;
};
PLOVY_JSON_RECORD(Attachment, itemId, note)

struct MailRecord {
    std::string title;
    std::optional<std::string> body;
    int64_t sendTime = 0;
    Kind kind = Kind::None;
    std::vector<Attachment> items;
};
// The order of this list is the order in the written JSON, and a new member has to be added here
// to be written or read.
PLOVY_JSON_RECORD(MailRecord, title, body, sendTime, kind, items)

} // namespace JsonSample

using JsonSample::Attachment;
using JsonSample::Kind;
using JsonSample::MailRecord;

namespace {

class DataConvertTest : public Testing::SdkTest {};

} // namespace

TEST_F(DataConvertTest, WritesMembersInDeclaredOrderAndLeavesNullsOut) {
    MailRecord mail{"hi", std::nullopt, 1700000000123, Kind::Mail, {{5, std::nullopt}, {6, std::string("x")}}};
    EXPECT_EQ(DataConvert::ToJson(mail),
              R"({"title":"hi","sendTime":1700000000123,"kind":3,"items":[{"itemId":5},{"itemId":6,"note":"x"}]})");
    // Top-level text passes through without quotes, while an empty pointer or optional gives
    // nullopt and not the text null.
    EXPECT_EQ(DataConvert::ToJson(std::string("abc")), "abc");
    EXPECT_EQ(DataConvert::ToJson(std::shared_ptr<MailRecord>()), std::nullopt);
    EXPECT_EQ(DataConvert::ToJson(std::optional<std::string>()), std::nullopt);
}

TEST_F(DataConvertTest, ReadsDeclaredMembersAndNeverChoosesAClassByTypeName) {
    // "$type" and "extra" match no declared member and are skipped without a log line; sendTime is
    // absent and keeps its default of 0.
    const auto mail = DataConvert::FromJson<MailRecord>(
        R"({"$type":"Evil.Gadget, Other","title":"t","body":"b","kind":3,"extra":1,"items":[{"itemId":2}]})");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->title, "t");
    EXPECT_EQ(mail->body, "b");
    EXPECT_EQ(mail->kind, Kind::Mail);
    EXPECT_EQ(mail->sendTime, 0);
    ASSERT_EQ(mail->items.size(), 1u);
    EXPECT_EQ(mail->items[0].itemId, 2);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(DataConvertTest, EmptyOrMalformedTextGivesNoneAndOnlyMalformedTextIsLogged) {
    EXPECT_EQ(DataConvert::FromJson<MailRecord>(""), std::nullopt);
    EXPECT_EQ(DataConvert::FromJson<MailRecord>("null"), std::nullopt);
    // A std::string target gives nullopt even for valid JSON text, and this is not logged as an
    // error.
    EXPECT_EQ(DataConvert::FromJson<std::string>("\"text\""), std::nullopt);
    EXPECT_TRUE(log->Lines().empty());

    // Three kinds of failure with one log line each: broken syntax, a number where text is
    // expected, and an array where an object is expected.
    EXPECT_EQ(DataConvert::FromJson<MailRecord>("{broken"), std::nullopt);
    EXPECT_EQ(DataConvert::FromJson<MailRecord>(R"({"title":5})"), std::nullopt);
    EXPECT_EQ(DataConvert::FromJson<MailRecord>("[1,2]"), std::nullopt);
    const auto lines = log->Matching("[PlovyLog][DataConvert]: FromJson:error=");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].text.find(", json={broken "), std::string::npos);

    log->Clear();
    EXPECT_EQ(DataConvert::FromJsonNoLog<MailRecord>("<html>"), std::nullopt);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(DataConvertTest, MergeOverwritesOnlyPresentMembersAndKeepsTheTargetOnFailure) {
    MailRecord mail{"old", std::string("body"), 7, Kind::Mail, {}};
    DataConvert::MergeFromJson(mail, R"({"title":"new","sendTime":9})");
    EXPECT_EQ(mail.title, "new");
    EXPECT_EQ(mail.body, "body");
    EXPECT_EQ(mail.sendTime, 9);

    // The title is valid and stands before the bad sendTime, so writing members straight into the
    // target would leave it half merged. The merge has to take effect as a whole or not at all.
    DataConvert::MergeFromJson(mail, R"({"title":"half","sendTime":"bad"})");
    EXPECT_EQ(mail.title, "new");
    EXPECT_TRUE(log->Contains("MergeFromJson:error="));
    DataConvert::MergeFromJson(mail, "");
    EXPECT_EQ(mail.title, "new");
}

TEST_F(DataConvertTest, DictionariesAndArraysRoundTrip) {
    const auto map = DataConvert::ToDictionary(MailRecord{"t", std::nullopt, 3, Kind::None, {}});
    ASSERT_TRUE(map);
    // Four of the five members: the body has no value and is left out, as in ToJson. The next line
    // relies on the dictionary keeping the declared order.
    ASSERT_EQ(map->size(), 4u);
    EXPECT_EQ(map->begin()->first, "title");
    EXPECT_EQ(map->at("sendTime"), 3);

    JsonDictionary input;
    input["title"] = "from map";
    input["kind"] = 3;
    const auto mail = DataConvert::FromDictionary<MailRecord>(input);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->title, "from map");
    // An empty dictionary counts as no data and does not give a record full of defaults.
    EXPECT_EQ(DataConvert::FromDictionary<MailRecord>(JsonDictionary{}), std::nullopt);

    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so this fails if integers pass
    // through floating point on the way.
    EXPECT_EQ(DataConvert::ConvertToArray<int64_t>(Json::parse("[1, 9007199254740993]")),
              (std::vector<int64_t>{1, 9007199254740993}));
    EXPECT_EQ(DataConvert::ConvertToArray<int64_t>(Json()), std::nullopt);
    EXPECT_EQ(DataConvert::ConvertToArray<int64_t>(Json::parse(R"(["x"])")), std::nullopt);
    EXPECT_TRUE(log->Contains("[PlovyLog][DataConvert]: "));
}

TEST_F(DataConvertTest, LogJsonWritesTheJsonUnderTheKeyedTag) {
    PlovyLog::LogJson("AccountSDK", "Login", MailRecord{"a", std::nullopt, 0, Kind::None, {}});
    // A null pointer writes no line at all, which is why one line is expected below.
    PlovyLog::LogJson("AccountSDK", std::shared_ptr<MailRecord>());
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, R"([PlovyLog][AccountSDK[Login]]: {"title":"a","sendTime":0,"kind":0,"items":[]} )");
}

namespace JsonSample {

// Has one member for each way an integer is read: 32 bits signed and unsigned, 64 bits, 8 bits,
// optional, list element and enum.
struct Counters {
    int32_t code = -1;
    uint32_t count = 0;
    int64_t total = 0;
    int8_t small = 0;
    std::optional<int32_t> maybe;
    std::vector<int32_t> list;
    Kind kind = Kind::None;
};
PLOVY_JSON_RECORD(Counters, code, count, total, small, maybe, list, kind)

} // namespace JsonSample

TEST_F(DataConvertTest, IntegerMembersOutsideTheirRangeFailTheRead) {
    struct Case {
        const char* json;
        bool reads;
    };
    // Out-of-range numbers must fail and not wrap: cut to 32 bits, 4294967296 would read as 0, and
    // 4294967299 (2^32 + 3) would pass as Kind::Mail. 9223372036854775808 is one past the int64_t
    // maximum. A floating-point number is accepted when it is whole and fits, so 3.0 reads and 1.5
    // does not.
    const Case cases[] = {
        {R"({"code":2147483647})", true},
        {R"({"code":-2147483648})", true},
        {R"({"code":4294967296})", false},
        {R"({"code":2147483648})", false},
        {R"({"code":-2147483649})", false},
        {R"({"code":18446744073709551615})", false},
        {R"({"code":3.0})", true},
        {R"({"code":1.5})", false},
        {R"({"code":1e300})", false},
        {R"({"count":4294967295})", true},
        {R"({"count":-1})", false},
        {R"({"total":9223372036854775807})", true},
        {R"({"total":9223372036854775808})", false},
        {R"({"total":9.3e18})", false},
        {R"({"small":-128})", true},
        {R"({"small":128})", false},
        {R"({"maybe":4294967296})", false},
        {R"({"maybe":null})", true},
        {R"({"list":[1,4294967297]})", false},
        {R"({"kind":4294967299})", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataConvert::FromJsonNoLog<JsonSample::Counters>(c.json).has_value(), c.reads) << c.json;
    }
    const auto read = DataConvert::FromJson<JsonSample::Counters>(R"({"code":-7,"count":4294967295,"list":[3],"kind":3})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, -7);
    EXPECT_EQ(read->count, 4294967295u);
    EXPECT_EQ(read->list, std::vector<int32_t>{3});
    EXPECT_EQ(read->kind, Kind::Mail);
    // Array elements get the same range check, and one bad element fails the whole array.
    EXPECT_EQ(DataConvert::ConvertToArray<int32_t>(Json::parse("[1, 4294967296]")), std::nullopt);
}
