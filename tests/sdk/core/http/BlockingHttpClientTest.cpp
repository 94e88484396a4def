/*
 * Checks the HTTP client whose Perform call returns only when the transfer has ended. The body
 * goes piece by piece to a sink if one is given, else into the response. A transfer can be ended
 * early from outside by the cancel token or from inside by a sink that returns false, and both
 * give Aborted. Each test has its own fake server and client, so no connection is shared.
 */
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "sdk/core/http/BlockingHttpClient.h"
#include "tests/support/FakeServer.h"

namespace Plovy::Http {
namespace {

using Kestrune::Testing::FakeAnswer;
using Kestrune::Testing::FakeFile;
using Kestrune::Testing::FakeServer;

// Repeats the alphabet every 26 bytes, so a body that starts at a wrong offset shows up in a
// comparison.
std::string Pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    return text;
}

TEST(BlockingHttpClientTest, RangeRequestStreamsTheRestToTheSink) {
    FakeServer server;
    std::string content = Pattern(100000);
    server.ServeFile("/f.bin", FakeFile{content});
    BlockingHttpClient client;
    HttpCancelToken cancel;
    HttpClientRequest request;
    request.url = server.Url("/f.bin");
    request.rangeStart = 1000;
    std::string received;
    int status = 0;
    int64_t declared = 0;
    HttpClientResponse response = client.Perform(request, cancel, [&](const HttpClientResponse& head, std::string_view chunk) {
        // The status and length are read inside the sink, so the head must be complete before the
        // first piece arrives.
        status = head.status;
        declared = head.declaredLength;
        received.append(chunk);
        return true;
    });
    EXPECT_EQ(response.outcome, HttpRequestOutcome::Finished);
    EXPECT_EQ(status, 206);
    // The declared length is that of the part sent: 100000 - 1000.
    EXPECT_EQ(declared, 99000);
    EXPECT_EQ(received, content.substr(1000));
    // Bytes handed to the sink are not kept a second time in the response.
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(server.Requests().at(0).Header("Range"), "bytes=1000-");
}

TEST(BlockingHttpClientTest, CancelEndsABlockedTransferAtOnce) {
    FakeServer server;
    FakeFile stalling{Pattern(50000)};
    stalling.stallAfterBytes = 10000;
    server.ServeFile("/stall.bin", stalling);
    BlockingHttpClient client;
    HttpCancelToken cancel;
    HttpClientRequest request;
    request.url = server.Url("/stall.bin");
    size_t received = 0;
    // Perform blocks its thread, so it runs on another one and this thread stays free to cancel
    // it.
    auto running = std::async(std::launch::async, [&] {
        return client.Perform(request, cancel, [&](const HttpClientResponse&, std::string_view chunk) {
            received += chunk.size();
            return true;
        });
    });
    // Without this wait the cancel could come before the transfer is blocked, which is the case to
    // be tested.
    ASSERT_TRUE(server.WaitForStall());
    cancel.Cancel();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(running.get().outcome, HttpRequestOutcome::Aborted);
    // The counter is no atomic; it is read only after get(), when the other thread has finished
    // with it.
    EXPECT_LE(received, 10000u);
    server.ReleaseStalls();
}

TEST(BlockingHttpClientTest, HeaderTimeoutEndsAWaitForTheAnswer) {
    FakeServer server;
    FakeAnswer slow = FakeAnswer::Json("{}");
    // The answer takes 5 seconds and the limit is 200 ms, so only the header timeout can end the
    // wait.
    slow.delay = std::chrono::seconds(5);
    server.Answer("GET", "/slow", slow);
    BlockingHttpClient client;
    HttpClientRequest request;
    request.url = server.Url("/slow");
    request.headerTimeoutMs = 200;
    EXPECT_EQ(client.Perform(request).outcome, HttpRequestOutcome::TimedOut);
}

TEST(BlockingHttpClientTest, SinkThatStopsEndsAsAbortedAndDecompressesWhenAsked) {
    FakeServer server;
    server.ServeFile("/f.bin", FakeFile{Pattern(300000)});
    BlockingHttpClient client;
    HttpCancelToken cancel;
    HttpClientRequest request;
    request.url = server.Url("/f.bin");
    // Refuses the very first piece.
    auto response = client.Perform(request, cancel, [](const HttpClientResponse&, std::string_view) { return false; });
    EXPECT_EQ(response.outcome, HttpRequestOutcome::Aborted);

    server.Answer("GET", "/json", FakeAnswer::Json(R"({"code":0})"));
    HttpClientRequest compressed;
    compressed.url = server.Url("/json");
    compressed.acceptCompressed = true;
    // The caller asks for a compressed transfer but still gets plain text.
    EXPECT_EQ(client.Perform(compressed).body, R"({"code":0})");
    EXPECT_EQ(server.Requests().back().Header("Accept-Encoding"), "gzip, deflate");
}

} // namespace
} // namespace Plovy::Http
