#include <gtest/gtest.h>

#include "sdk/core/log/PlovyTrackHelp.h"
#include "sdk/core/rest/ClassName.h"
#include "tests/sdk/core/rest/RestTestSupport.h"

namespace Plovy::Http::Testing {
namespace {

using Kestrune::Testing::FakeAnswer;

// Forwards to the main client and keeps every request as handed to the client.
class RecordingClient final : public IHttpClient {
public:
    RequestId Send(HttpClientRequest request, Completion completion) override {
        sent.push_back(request);
        return MainHttpClient::Client().Send(std::move(request), std::move(completion));
    }
    void Abort(RequestId id) override { MainHttpClient::Client().Abort(id); }
    void Poll() override {}
    size_t ActiveCount() const override { return MainHttpClient::Client().ActiveCount(); }

    std::vector<HttpClientRequest> sent;
};

TEST_F(RestTest, HeadersGoOutInOrderAndCustomHeadersWinOverPublicOnes) {
    server.Answer("POST", "/h", FakeAnswer::Envelope(0));
    auto recording = std::make_shared<RecordingClient>();
    Manager().SetHttpClient(recording);
    Manager().SetPublicHeader("X-Dup", "plain");
    Manager().SetPublicHeader("X-Second", "2");
    Manager().SetPublicHeader("SDKVersion", "");  // ignored: keeps "1.0"
    Manager().AddCustomHeader("X-Dup", Json{{"a", 1}});
    Manager().AddCustomHeader("X-Null", Json());
    Manager().SetClientField("userId", "u-7");

    Post(server.Url("/h"), Json::object());

    ASSERT_EQ(recording->sent.size(), 1u);
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& h : recording->sent[0].headers) headers.emplace_back(h.name, h.value);
    const std::string clientData =
        R"({"deviceId":"device-1","appVersion":"2.3.4","osVersion":"TestOS 1","systemLanguage":"English",)"
        R"("appBundle":"com.example.kestrune","deviceModel":"Model X","systemMemorySize":4096,"userId":"u-7"})";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Content-Type", "application/json"}, {"SDKVersion", "1.0"}, {"X-Dup", R"({"a":1})"},
        {"X-Second", "2"}, {"ClientData", clientData}};
    EXPECT_EQ(headers, expected);
    EXPECT_EQ(server.Requests().at(0).Header("ClientData"), clientData);
    EXPECT_TRUE(log->Contains("[PlovyLog][TestSDK]: Type = TestHttpManager Inited. "));
}

TEST_F(RestTest, AThrowingCallbackIsLoggedWithoutSecretsAndTheNextRequestCompletes) {
    server.Answer("POST", "/login", FakeAnswer::Envelope(0, "", R"({"name":"token-in-answer"})"));
    server.Answer("POST", "/fail", FakeAnswer::Json(R"({"code":9,"secret":"body-secret"})", 500));
    auto throwing = [](const Reply*, const std::string&, int32_t) { throw std::runtime_error("callback broke"); };
    Manager().StartPost<Reply>(server.Url("/login?token=query-secret"), Json{{"password", "body-password"}}, throwing);
    Manager().StartPost<Reply>(server.Url("/fail"), Json::object(), throwing);
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(); }, [&] { return Manager().RequestCount() == 0; }));

    EXPECT_TRUE(log->Contains("CallOnComplete:Fun = StartRequestSend+POST, Url = " + server.Url("/login?token=*")));
    EXPECT_TRUE(log->Contains("callback broke"));
    EXPECT_TRUE(log->Contains("[CallError]:Fun = StartRequestSend+POST Url = " + server.Url("/fail") + ",Code = 9"));
    for (const auto& line : log->Lines()) {
        for (const char* secret : {"query-secret", "body-password", "token-in-answer", "body-secret"}) {
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
    Outcome next = Post(server.Url("/login"), Json::object());
    EXPECT_EQ(next.code, 0);
}

TEST_F(RestTest, EventsReportStartFinishAndSlowRequests) {
    FakeAnswer held = FakeAnswer::Envelope(0);
    held.holdUntilReleased = true;
    server.Answer("GET", "/slow", held);
    Manager().slowTimeBoundaries = 100;
    std::vector<int32_t> slowCounts;
    int starts = 0;
    int finishes = 0;
    Manager().OnHttpTimeTooLong.Add([&](int32_t count) { slowCounts.push_back(count); });
    Manager().OnHttpStartEvent.Add([&](HttpObject&) { ++starts; });
    auto handle = Manager().OnHttpFinishedEvent.Add([&](HttpObject&) { ++finishes; });
    Manager().OnHttpFinishedEvent.Add([](HttpObject&) { throw std::runtime_error("handler broke"); });

    Outcome outcome;
    auto request = Manager().StartGetResponse<Reply>(server.Url("/slow"), nullptr, Record(outcome));
    Frame(0.05);
    EXPECT_EQ(starts, 1);
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(0.0); }, [&] { return server.Requests().size() == 1; }));
    ASSERT_TRUE(server.WaitForStall());
    Frame(0.2);  // 200 ms of real time later: past the boundary
    EXPECT_EQ(request->state(), HttpState::timeTooLong);
    EXPECT_EQ(slowCounts, std::vector<int32_t>{1});
    server.ReleaseStalls();
    ASSERT_TRUE(RunUntilCalled(outcome));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(slowCounts, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(log->Contains("handler broke"));
    Manager().OnHttpFinishedEvent.Remove(handle);
    EXPECT_EQ(Manager().OnHttpFinishedEvent.Count(), 1u);
}

TEST_F(RestTest, TrackingReportsBothStepsWhenSwitchedOn) {
    server.Answer("GET", "/t", FakeAnswer::Envelope(0));
    std::vector<std::string> steps;
    PlovyTrackHelp::SetTrackEvent([&](const std::string& module, const std::string& action, const std::string& code,
                                      const std::string& message) {
        steps.push_back(module + "|" + action + "|" + code + "|" + message);
    });
    Get(server.Url("/t?sig=abc"));
    EXPECT_TRUE(steps.empty());

    Manager().IsTrackRequest = true;
    Get(server.Url("/t?sig=abc"));
    const std::string url = server.Url("/t?sig=*");
    EXPECT_EQ(steps, (std::vector<std::string>{"TestSDK|HttpRequest|0--1--1|Url=" + url + ", errorMessage=",
                                               "TestSDK|HTTPResponse|0-200-3|Url=" + url + ", errorMessage="}));
}

TEST_F(RestTest, ContentHooksTransformBodiesBothWays) {
    server.Answer("POST", "/c", FakeAnswer::Json(R"(!{"code":0,"data":{"level":2}})"));
    Manager().UseCrypto = true;
    Manager().EncryptContentDelgate = [](const std::string& bytes) { return "!" + bytes; };
    Manager().DecryptContentDelgate = [](const std::string& bytes) { return bytes.substr(1); };
    Outcome outcome = Post(server.Url("/c"), Json{{"a", 1}});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.response->data->level, 2);
    auto seen = server.Requests().at(0);
    EXPECT_EQ(seen.body, R"(!{"a":1})");
    EXPECT_EQ(seen.Header("Content-Type"), "application/octet-stream");
}

TEST(ShortClassNameTest, DropsEveryScope) {
    EXPECT_EQ(ShortClassName("Plovy::Http::BaseResponse<Plovy::Testing::Payload>"), "BaseResponse<Payload>");
    EXPECT_EQ(ShortClassName("(anonymous namespace)::SampleHttpManager"), "SampleHttpManager");
    EXPECT_EQ(ShortClassName("std::map<int, a::(anonymous namespace)::B>"), "map<int, B>");
    EXPECT_EQ(ShortClassName("Plain"), "Plain");
}

} // namespace
} // namespace Plovy::Http::Testing
