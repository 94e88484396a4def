#include <algorithm>
#include <cerrno>

#include <gtest/gtest.h>

#include "tests/sdk/core/rest/RestTestSupport.h"

namespace Plovy::Http::Testing {
namespace {

using Kestrune::Testing::FakeAnswer;
using Kestrune::Testing::FakeServer;

TEST_F(RestTest, OutcomesReachTheCallerWithTheirCodeAndRecord) {
    struct Case {
        const char* name;
        FakeAnswer answer;
        int32_t code;
        int32_t errorStatus;
        int32_t statusCode;
        int32_t responseCode;
        const char* errorMessage;
        bool hasResponse;
    };
    const Case cases[] = {
        {"envelope", FakeAnswer::Envelope(0, "ok", R"({"name":"a","level":3})"), 0, 0, 0, 0, nullptr, true},
        {"envelope with own code", FakeAnswer::Envelope(7), 0, 0, 0, 0, nullptr, true},
        {"404 empty", FakeAnswer::Json("", 404), 404, 404, 404, 0, "Http error .StatusCode = 404", false},
        {"500 envelope", FakeAnswer::Json(R"({"code":9,"message":"bad"})", 500), 9, 500, 500, 9,
         "Http error .StatusCode = 500", true},
        {"500 code 0", FakeAnswer::Json(R"({"code":0})", 500), 500, 500, 500, 0, "Http error .StatusCode = 500", true},
        {"200 not JSON", FakeAnswer::Json("<html>oops</html>"), 4, 4, 200, 0, "DeserializeObject fail.", false},
        {"200 without code", FakeAnswer::Json(R"({"message":"m"})"), 4, 4, 200, 0, "DeserializeObject fail.", true},
        {"200 array", FakeAnswer::Json("[1,2]"), 4, 4, 200, 0, "DeserializeObject fail.", false},
        {"200 code past 32 bits", FakeAnswer::Json(R"({"code":4294967296})"), 4, 4, 200, 0, "DeserializeObject fail.",
         false},
        {"500 code past 32 bits", FakeAnswer::Json(R"({"code":4294967296})", 500), 500, 500, 500, 0,
         "Http error .StatusCode = 500", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("/case/") + c.name;
        std::replace(path.begin(), path.end(), ' ', '-');
        server.Answer("GET", path, c.answer);
        Outcome outcome = Get(server.Url(path));
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.response.has_value(), c.hasResponse);
        if (c.code == 0) {
            EXPECT_EQ(outcome.message, "");
            continue;
        }
        EXPECT_EQ(outcome.Record("errorStatus"), c.errorStatus);
        EXPECT_EQ(outcome.Record("requestCode"), 3);
        EXPECT_EQ(outcome.Record("statusCode"), c.statusCode);
        EXPECT_EQ(outcome.Record("responseCode"), c.responseCode);
        EXPECT_EQ(outcome.Record("errorMessage"), c.errorMessage);
        EXPECT_EQ(outcome.Record("responseJson"), c.answer.body);
    }
}

TEST_F(RestTest, TheErrorRecordKeepsItsMemberOrder) {
    server.Answer("POST", "/e", FakeAnswer::Json(R"({"code":9})", 500));
    Outcome outcome = Post(server.Url("/e"), Json::object());
    EXPECT_EQ(outcome.message,
              R"({"errorStatus":500,"requestCode":3,"statusCode":500,"responseCode":9,"exceptionStatus":0,)"
              R"("errorMessage":"Http error .StatusCode = 500","responseJson":"{\"code\":9}"})");
    EXPECT_EQ(outcome.response->code, 9);
}

TEST_F(RestTest, TransportFailuresAndTheirResends) {
    // Refused: the request never left, so even a POST is resent, four times, then reported.
    const std::string refused = "http://127.0.0.1:" + std::to_string(FakeServer::UnusedPort()) + "/login";
    Outcome post = Post(refused, Json{{"a", 1}});
    EXPECT_EQ(post.code, 4);
    EXPECT_EQ(post.Record("requestCode"), 4);
    EXPECT_EQ(post.Record("statusCode"), 4);
    EXPECT_EQ(post.Record("exceptionStatus"), ECONNREFUSED);
    EXPECT_EQ(post.Record("errorMessage").get<std::string>().rfind("Request Finished with Error! ", 0), 0u);
    EXPECT_TRUE(log->Contains("tryCount = 4 ,RequestState = 4"));

    // Closed after reading: a GET is resent; a POST that may have reached the server is not.
    server.Script("GET", "/flaky", {FakeAnswer::Close(), FakeAnswer::Close(), FakeAnswer::Close(), FakeAnswer::Close(),
                                    FakeAnswer::Envelope(0, "", R"({"level":5})")});
    Outcome get = Get(server.Url("/flaky"));
    EXPECT_EQ(get.calls, 1);
    EXPECT_EQ(get.code, 0);
    EXPECT_EQ(get.response->data->level, 5);
    EXPECT_EQ(server.CountRequests("/flaky"), 5u);
    EXPECT_TRUE(log->Contains("tryCount = 4 ,RequestState = 3,SocketError = 0, StatusCode = 200"));

    server.Script("POST", "/claim", {FakeAnswer::Close(), FakeAnswer::Envelope(0)});
    Outcome claim = Post(server.Url("/claim"), Json{{"id", 1}});
    EXPECT_EQ(claim.code, 4);
    EXPECT_EQ(server.CountRequests("/claim"), 1u);

    server.Script("GET", "/once", {FakeAnswer::Close(), FakeAnswer::Envelope(0)});
    Outcome once;
    Manager().StartGetResponse<Reply>(server.Url("/once"), nullptr, Record(once))->SetIsReTry(false);
    ASSERT_TRUE(RunUntilCalled(once));
    EXPECT_EQ(once.code, 4);
    EXPECT_EQ(server.CountRequests("/once"), 1u);
}

TEST_F(RestTest, ATimeoutIsReportedAndNotResent) {
    FakeAnswer slow = FakeAnswer::Envelope(0);
    slow.delay = std::chrono::seconds(5);
    server.Answer("GET", "/slow", slow);
    Outcome outcome;
    Manager().StartGetResponse<Reply>(server.Url("/slow"), nullptr, Record(outcome), 1);
    ASSERT_TRUE(RunUntilCalled(outcome));
    EXPECT_EQ(outcome.code, 7);
    EXPECT_EQ(outcome.Record("errorMessage"), "The request didn't finished in the given time.");
    EXPECT_EQ(outcome.Record("requestCode"), 7);
    EXPECT_EQ(server.CountRequests("/slow"), 1u);
}

TEST_F(RestTest, RequestsGoOutAtTheNextPollAndAnswersArriveOnlyInsideAPoll) {
    server.Answer("POST", "/p", FakeAnswer::Envelope(0));
    bool inFrame = false;
    int calledOutsideFrame = 0;
    int calls = 0;
    auto request = Manager().StartPost<Reply>(server.Url("/p"), Json{{"k", "v"}},
                                              [&](const Reply*, const std::string&, int32_t) {
                                                  ++calls;
                                                  if (!inFrame) ++calledOutsideFrame;
                                              });
    EXPECT_EQ(request->state(), HttpState::waitSend);
    EXPECT_EQ(MainHttpClient::Client().ActiveCount(), 0u);
    EXPECT_EQ(Manager().RequestCount(), 1u);

    inFrame = true;
    Frame();
    inFrame = false;
    EXPECT_EQ(request->state(), HttpState::sending);
    EXPECT_EQ(MainHttpClient::Client().ActiveCount(), 1u);
    ASSERT_TRUE(Kestrune::Testing::PumpUntil(
        [&] {
            inFrame = true;
            Frame();
            inFrame = false;
        },
        [&] { return calls > 0; }));
    EXPECT_EQ(calledOutsideFrame, 0);
    EXPECT_EQ(Manager().RequestCount(), 0u);
    EXPECT_EQ(server.Requests()[0].body, R"({"k":"v"})");
}

TEST_F(RestTest, DisposingOrClearingARequestInFlightDropsItsCallback) {
    FakeAnswer held = FakeAnswer::Envelope(0);
    held.holdUntilReleased = true;
    server.Answer("GET", "/slow", held);
    Outcome disposed;
    Outcome cleared;
    auto first = Manager().StartGetResponse<Reply>(server.Url("/slow"), nullptr, Record(disposed));
    Manager().StartGetResponse<Reply>(server.Url("/slow"), nullptr, Record(cleared));
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(); }, [&] { return server.Requests().size() == 2; }));

    first->Dispose();
    EXPECT_EQ(Manager().RequestCount(), 1u);
    EXPECT_EQ(MainHttpClient::Client().ActiveCount(), 1u);
    Manager().ClearAllHttpRequest();
    EXPECT_EQ(Manager().RequestCount(), 0u);
    EXPECT_EQ(MainHttpClient::Client().ActiveCount(), 0u);
    server.ReleaseStalls();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(disposed.calls, 0);
    EXPECT_EQ(cleared.calls, 0);
}

TEST_F(RestTest, MissingParametersAndThrownErrorsFailAtTheNextPoll) {
    Outcome invalid;
    Manager().StartPost<Reply>(server.Url("/never"), Json::object(), Record(invalid), 60,
                               HttpManagerBase::IsParamsValid({"user", ""}));
    EXPECT_EQ(invalid.calls, 0);
    Frame();
    EXPECT_EQ(invalid.calls, 1);
    EXPECT_EQ(invalid.code, 4);
    EXPECT_EQ(invalid.message,
              R"({"errorStatus":0,"requestCode":0,"statusCode":0,"responseCode":0,"exceptionStatus":0,)"
              R"("errorMessage":"Params is invaild"})");

    Outcome thrown;
    auto request = Manager().CreatRequest<Reply>(server.Url("/never"), HTTPMethodType::POST, std::nullopt,
                                                 Record(thrown), 60, false);
    request->ThrowError("token error.");
    request->StartSend();  // no longer in state none: ignored
    Frame();
    EXPECT_EQ(thrown.code, 4);
    EXPECT_EQ(thrown.Record("errorStatus"), 4);
    EXPECT_EQ(thrown.Record("responseCode"), 4);
    EXPECT_EQ(thrown.Record("errorMessage"), "token error.");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RestTest, TheServerClockComesFromTheDateHeaderWhenThereIsOne) {
    FakeAnswer undated = FakeAnswer::Envelope(0);
    undated.sendDate = false;
    server.Answer("GET", "/dated", FakeAnswer::Envelope(0));
    server.Answer("GET", "/undated", undated);
    std::optional<std::string> dated;
    std::optional<std::string> none = "unset";
    auto remember = [](std::optional<std::string>& date) {
        return [&date](const Reply&, HttpObject& request) { date = request.GetServerDataTime(); };
    };
    for (auto [path, date] : {std::pair{"/dated", &dated}, std::pair{"/undated", &none}}) {
        auto request = Manager().GetRequestObject<Reply>(server.Url(path), HTTPMethodType::GET, std::nullopt,
                                                         remember(*date), nullptr, 60, false);
        EXPECT_FALSE(request->GetServerDataTime().has_value());
        request->StartSend();
        ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(); }, [&] { return Manager().RequestCount() == 0; }));
    }
    ASSERT_TRUE(dated.has_value());
    EXPECT_NE(dated->find(" GMT"), std::string::npos);
    EXPECT_FALSE(none.has_value());
}

TEST_F(RestTest, ParameterChecksAndRequestNumbers) {
    EXPECT_TRUE(HttpManagerBase::IsParamsValid({"a", ""}));
    EXPECT_FALSE(HttpManagerBase::IsParamsValid({"a", "b"}));
    EXPECT_FALSE(HttpManagerBase::IsParamsValid(std::vector<std::string>{}));
    auto a = Manager().CreatRequest<Reply>("u", HTTPMethodType::GET, std::nullopt, nullptr, 60, false);
    auto b = Manager().CreatRequest<Reply>("u", HTTPMethodType::GET, std::nullopt, nullptr, 60, false);
    EXPECT_EQ(b->Key(), a->Key() + 1);
}

} // namespace
} // namespace Plovy::Http::Testing

namespace Plovy::Http::Testing {
namespace {

using Kestrune::Testing::FakeAnswer;
using Kestrune::Testing::FakeFile;

// An envelope whose text is exactly `size` bytes long.
std::string EnvelopeOfSize(size_t size) {
    const std::string head = R"({"code":0,"message":")";
    const std::string tail = R"("})";
    return head + std::string(size - head.size() - tail.size(), 'm') + tail;
}

TEST_F(RestTest, AnAnswerPastTheLimitFailsWithCodeFourWithoutResendAndLaterRequestsComplete) {
    constexpr size_t kLimit = 64 * 1024;
    server.Answer("GET", "/ok", FakeAnswer::Envelope(0, "fine"));
    server.Answer("GET", "/at-limit", FakeAnswer::Json(EnvelopeOfSize(kLimit)));
    server.Answer("GET", "/declared", FakeAnswer::Json(EnvelopeOfSize(kLimit + 1)));
    FakeFile chunked;
    chunked.content = EnvelopeOfSize(kLimit + 1);
    chunked.declareLength = false;
    server.ServeFile("/chunked", chunked);
    auto getLimited = [&](const std::string& path) {
        Outcome outcome;
        auto request = Manager().StartGetResponse<Reply>(server.Url(path), nullptr, Record(outcome));
        request->SetMaxAnswerBytes(kLimit);
        EXPECT_TRUE(RunUntilCalled(outcome)) << path;
        return outcome;
    };

    EXPECT_EQ(getLimited("/at-limit").code, 0);
    for (const char* path : {"/declared", "/chunked"}) {
        SCOPED_TRACE(path);
        Outcome outcome = getLimited(path);
        EXPECT_EQ(outcome.code, 4);
        EXPECT_EQ(outcome.Record("errorMessage"),
                  "Request Finished with Error! the answer body is longer than " + std::to_string(kLimit) + " bytes");
        EXPECT_EQ(server.CountRequests(path), 1u) << "the same answer would come again";
        EXPECT_EQ(Get(server.Url("/ok")).code, 0) << "the shared client still completes requests";
    }
    EXPECT_EQ(HttpObject::kDefaultMaxAnswerBytes, 16 * 1024 * 1024);
}

TEST_F(RestTest, AHeaderValueWithALineBreakFailsTheRequestWithCodeFourBeforeItLeaves) {
    server.Answer("GET", "/h", FakeAnswer::Envelope(0));
    Manager().SetPublicHeader("X-Session", "abc\r\nX-Admin: 1");
    Outcome outcome = Get(server.Url("/h"));
    EXPECT_EQ(outcome.code, 4);
    EXPECT_EQ(server.CountRequests("/h"), 0u);

    Manager().SetPublicHeader("X-Session", "abc");
    EXPECT_EQ(Get(server.Url("/h")).code, 0);
    EXPECT_EQ(server.Requests().back().Header("X-Session"), "abc");
    EXPECT_FALSE(server.Requests().back().Header("X-Admin").has_value());
}

} // namespace
} // namespace Plovy::Http::Testing
