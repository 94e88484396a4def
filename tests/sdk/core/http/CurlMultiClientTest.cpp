/*
 * Checks the HTTP client that never blocks its caller: Send starts a request and returns, Poll
 * moves the transfers on and runs the completions. SendAndWait joins the two for tests that need
 * only the result; the others call Poll themselves to see when things happen. The tests tell the
 * failure outcomes apart, compare what the server received with what was asked, and check
 * connection reuse, resending and the refusal of bad headers, URL schemes and TLS peers.
 */
#include <cerrno>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "sdk/core/http/CurlMultiClient.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Pump.h"

namespace Plovy::Http {
namespace {

using Kestrune::Testing::FakeAnswer;
using Kestrune::Testing::FakeServer;
using Kestrune::Testing::PumpUntil;

class CurlMultiClientTest : public ::testing::Test {
protected:
    // Polls until the completion has stored its response. If that never happens, the test is
    // marked as failed and a default response is returned, so callers never read an empty
    // optional.
    HttpClientResponse SendAndWait(HttpClientRequest request) {
        std::optional<HttpClientResponse> result;
        client.Send(std::move(request), [&](HttpClientResponse&& response) { result = std::move(response); });
        EXPECT_TRUE(PumpUntil([&] { client.Poll(); }, [&] { return result.has_value(); }));
        return result.value_or(HttpClientResponse{});
    }
    HttpClientRequest Get(const std::string& path) {
        HttpClientRequest request;
        request.url = server.Url(path);
        return request;
    }

    FakeServer server;
    CurlMultiClient client;
};

TEST_F(CurlMultiClientTest, OutcomesOfAnswersAndFailures) {
    server.Answer("GET", "/missing-route-is-404", FakeAnswer::Json("", 404));
    server.Answer("GET", "/close", FakeAnswer::Close());
    FakeAnswer slow = FakeAnswer::Json("{}");
    slow.delay = std::chrono::seconds(5);
    server.Answer("GET", "/slow", slow);

    HttpClientResponse notFound = SendAndWait(Get("/nothing-here"));
    // An error status is still a finished request: the outcome tells whether an answer came, the
    // status what it said.
    EXPECT_EQ(notFound.outcome, HttpRequestOutcome::Finished);
    EXPECT_EQ(notFound.status, 404);

    HttpClientRequest refused;
    refused.url = "http://127.0.0.1:" + std::to_string(FakeServer::UnusedPort()) + "/x";
    HttpClientResponse refusedResponse = SendAndWait(refused);
    EXPECT_EQ(refusedResponse.outcome, HttpRequestOutcome::Error);
    EXPECT_EQ(refusedResponse.socketError, ECONNREFUSED);
    // The connection was never made, so the caller can know that the server has not seen the
    // request.
    EXPECT_FALSE(refusedResponse.requestSent);

    HttpClientResponse closed = SendAndWait(Get("/close"));
    EXPECT_EQ(closed.outcome, HttpRequestOutcome::Error);
    EXPECT_TRUE(closed.requestSent) << "the server read the request before closing";

    HttpClientRequest timed = Get("/slow");
    // The limit of 1 second is well below the 5 seconds of delay, and the connection itself
    // succeeds, so this is a plain timeout.
    timed.timeoutSeconds = 1;
    HttpClientResponse timedOut = SendAndWait(timed);
    EXPECT_EQ(timedOut.outcome, HttpRequestOutcome::TimedOut);

    // Here the connection is never completed, which has its own limit and its own outcome,
    // distinct from a late answer.
    Kestrune::Testing::SilentListener silent;
    HttpClientRequest hanging;
    hanging.url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/x";
    hanging.connectTimeoutSeconds = 1;
    EXPECT_EQ(SendAndWait(hanging).outcome, HttpRequestOutcome::ConnectionTimedOut);
}

TEST_F(CurlMultiClientTest, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    FakeAnswer answer = FakeAnswer::Json(R"({"code":0})", 201);
    answer.headers = {{"X-Reply", "yes"}};
    server.Answer("PATCH", "/items", answer);
    HttpClientRequest request;
    request.method = "PATCH";
    request.url = server.Url("/items?id=7");
    request.headers = {{"Content-Type", "application/json"}, {"X-One", "1"}};
    request.body = R"({"a":1})";

    HttpClientResponse response = SendAndWait(request);

    EXPECT_EQ(response.outcome, HttpRequestOutcome::Finished);
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.body, R"({"code":0})");
    // Asked for in lower case although the server was given "X-Reply": header names do not depend
    // on case.
    EXPECT_EQ(FindHeader(response.headers, "x-reply"), "yes");
    // The body {"code":0} is 10 bytes long.
    EXPECT_EQ(response.declaredLength, 10);
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.method, "PATCH");
    EXPECT_EQ(seen.query, "id=7");
    EXPECT_EQ(seen.body, R"({"a":1})");
    EXPECT_EQ(seen.Header("X-One"), "1");
    // libcurl can add "Expect: 100-continue" to a request with a body and then hold the body back
    // for a while; the client must not send it.
    EXPECT_FALSE(seen.Header("Expect").has_value());
}

TEST_F(CurlMultiClientTest, CompletionsRunOnlyInsidePoll) {
    server.Answer("GET", "/a", FakeAnswer::Json("{}"));
    int completions = 0;
    client.Send(Get("/a"), [&](HttpClientResponse&&) { ++completions; });
    // Send alone must not run the completion, so callers can rely on it not being called back
    // while they are still sending.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(client.ActiveCount(), 1u);
    ASSERT_TRUE(PumpUntil([&] { client.Poll(); }, [&] { return completions == 1; }));
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(CurlMultiClientTest, AbortReportsAbortedAtTheNextPoll) {
    FakeAnswer slow = FakeAnswer::Json("{}");
    slow.delay = std::chrono::seconds(5);
    server.Answer("GET", "/slow", slow);
    std::optional<HttpClientResponse> result;
    auto id = client.Send(Get("/slow"), [&](HttpClientResponse&& response) { result = std::move(response); });
    // Wait until the server has the request, so that the abort meets a transfer in progress.
    ASSERT_TRUE(PumpUntil([&] { client.Poll(); }, [&] { return server.Requests().size() == 1; }));
    client.Abort(id);
    // Abort does not call back by itself; the result comes in the next Poll, which keeps
    // completions inside Poll.
    EXPECT_FALSE(result.has_value());
    client.Poll();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, HttpRequestOutcome::Aborted);
    client.Abort(id);  // unknown by now: ignored
}

TEST_F(CurlMultiClientTest, KeepsTheConnectionAliveBetweenRequests) {
    server.Answer("GET", "/a", FakeAnswer::Json("{}"));
    SendAndWait(Get("/a"));
    SendAndWait(Get("/a"));
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 2u);
    // A new connection would come from another client port, so equal ports mean that the first one
    // was reused.
    EXPECT_EQ(seen[0].remotePort, seen[1].remotePort);
}

TEST_F(CurlMultiClientTest, ANonRepeatableRequestIsNeverSentTwiceByTheLibrary) {
    // A connection kept alive, then closed by the server after reading the next request: the library resends
    // a repeatable request on a new connection by itself, and must not resend the others.
    struct Case {
        // seen is the number of times the server must have received the request.
        const char* method;
        const char* body;
        bool repeatable;
        size_t seen;
    };
    // Only the POST marked repeatable may arrive twice. GET is in the list because the flag
    // decides, not the method.
    const Case cases[] = {
        {"POST", R"({"claim":1})", true, 2},
        {"POST", R"({"claim":1})", false, 1},
        {"POST", "", false, 1},
        {"GET", "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.body + (c.repeatable ? " repeatable" : ""));
        // A path of its own for each case, such as /once-POST-r-b or /once-GET, starts its request
        // count and its script afresh.
        const std::string path = std::string("/once-") + c.method + (c.repeatable ? "-r" : "") + (*c.body ? "-b" : "");
        server.Answer("GET", "/warm", FakeAnswer::Json("{}"));
        // The first request is read and then cut off, the second would be answered. A resend
        // therefore shows as Finished with two requests, its absence as Error with one.
        server.Script(c.method, path, {FakeAnswer::Close(), FakeAnswer::Json("{}")});
        SendAndWait(Get("/warm"));  // leaves a connection to reuse
        HttpClientRequest request;
        request.method = c.method;
        request.url = server.Url(path);
        request.body = c.body;
        request.repeatable = c.repeatable;
        HttpClientResponse response = SendAndWait(request);
        EXPECT_EQ(server.CountRequests(path), c.seen);
        EXPECT_EQ(response.outcome, c.seen == 1 ? HttpRequestOutcome::Error : HttpRequestOutcome::Finished);
        if (c.seen == 1) {
            // The caller must learn that the server may have acted on the request although no
            // answer came.
            EXPECT_TRUE(response.requestSent);
        }
    }
}

TEST_F(CurlMultiClientTest, HeadersThatWouldSplitTheRequestAreRefusedBeforeSending) {
    struct Case {
        const char* what;
        HttpHeader header;
    };
    // Passed on as it is, "abc\r\nX-Admin: 1" would become two header lines. The NUL case gives
    // its length, 7, because a string built from the literal alone would end at "abc" and be
    // valid.
    const Case cases[] = {
        {"CR LF in the value", {"X-Token", "abc\r\nX-Admin: 1"}},
        {"LF alone", {"X-Token", "abc\nX-Admin: 1"}},
        {"CR alone", {"X-Token", "abc\rX-Admin: 1"}},
        {"NUL in the value", {"X-Token", std::string("abc\0def", 7)}},
        {"colon in the name", {"X-A: b", "1"}},
        {"line break in the name", {"X-A\r\nX-B", "1"}},
        {"empty name", {"", "1"}},
    };
    server.Answer("GET", "/h", FakeAnswer::Json("{}"));
    for (const Case& c : cases) {
        HttpClientRequest request = Get("/h");
        request.headers = {c.header};
        // The refusal comes out of Send itself, not through a completion.
        EXPECT_THROW(client.Send(request, [](HttpClientResponse&&) {}), std::invalid_argument) << c.what;
    }
    // A refused request must not stay behind as an active one.
    EXPECT_EQ(client.ActiveCount(), 0u);
    HttpClientRequest plain = Get("/h");
    // Tabs, semicolons and quotes are allowed in a value and must arrive unchanged.
    plain.headers = {{"X-Token", "abc\tdef; q=\"x\""}};
    EXPECT_EQ(SendAndWait(plain).status, 200);
    ASSERT_EQ(server.Requests().size(), 1u) << "no refused request reached the server";
    EXPECT_EQ(server.Requests()[0].Header("X-Token"), "abc\tdef; q=\"x\"");
}

TEST_F(CurlMultiClientTest, RefusesOtherSchemesAndUnverifiedTls) {
    HttpClientRequest file;
    // libcurl can read local files through this scheme, so the client has to limit the schemes it
    // accepts.
    file.url = "file:///etc/hostname";
    EXPECT_EQ(SendAndWait(file).outcome, HttpRequestOutcome::Error);

    // A plain http server spoken to over TLS fails the handshake instead of falling back.
    HttpClientRequest tls;
    tls.url = "https://127.0.0.1:" + std::to_string(server.Port()) + "/a";
    // A handshake that hangs would end as TimedOut after 10 seconds, so the check for Error also
    // shows that the failure was noticed.
    tls.timeoutSeconds = 10;
    HttpClientResponse response = SendAndWait(tls);
    EXPECT_EQ(response.outcome, HttpRequestOutcome::Error);
}

} // namespace
} // namespace Plovy::Http
