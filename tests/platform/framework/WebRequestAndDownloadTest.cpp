/*
 * Runs web requests and downloads against a fake HTTP server and checks the events they end with.
 * RunUntil steps one component together with the event component, and OnEvent flattens the four
 * event types into one list in order of delivery. Tests read that list by index, so they mostly
 * wait for one outcome before starting the next request. Downloads write into a folder of their
 * own, made before and deleted after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/download/DownloadComponent.h"
#include "platform/framework/download/DownloadEventArgs.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/webrequest/WebRequestComponent.h"
#include "platform/framework/webrequest/WebRequestEventArgs.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Pump.h"

using namespace Framework;
using Kestrune::Testing::FakeAnswer;
using Kestrune::Testing::FakeFile;
using Kestrune::Testing::FakeServer;
using Kestrune::Testing::PumpUntil;

namespace {

// What the event component delivered, in order.
struct Delivered {
    std::string kind;
    int serialId = 0;
    std::string text;  // the body, the path or the error
    const void* userData = nullptr;
};

class WebTransfersTest : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) / ("fw-web-" + std::to_string(::getpid()));
        // Removes what an aborted run with the same process id may have left, so a file found
        // later was written by this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // One handler serves all four ids; it tells them apart by type.
        for (int id : {WebRequestSuccessEventArgs::EventId(), WebRequestFailureEventArgs::EventId(),
                       DownloadSuccessEventArgs::EventId(), DownloadFailureEventArgs::EventId()}) {
            events.Subscribe(id, EventHandler::Bind<&WebTransfersTest::OnEvent>(this));
        }
    }
    void TearDown() override {
        // The web and download components are locals of the test bodies, so they are already
        // destroyed when the event component they point to shuts down.
        events.Shutdown();
        std::filesystem::remove_all(folder);
    }
    // As gives null for any other event type, so exactly one branch fits. The texts are copied, so
    // checks can run after the event itself is gone.
    void OnEvent(const void*, GameEventArgs& e) {
        if (auto* ok = e.As<WebRequestSuccessEventArgs>()) {
            delivered.push_back({"web ok", ok->serialId, ok->webResponseBytes, ok->userData});
        } else if (auto* bad = e.As<WebRequestFailureEventArgs>()) {
            delivered.push_back({"web failed", bad->serialId, bad->errorMessage, bad->userData});
        } else if (auto* done = e.As<DownloadSuccessEventArgs>()) {
            delivered.push_back({"download ok", done->serialId, done->downloadPath, done->userData});
        } else if (auto* failed = e.As<DownloadFailureEventArgs>()) {
            delivered.push_back({"download failed", failed->serialId, failed->errorMessage, failed->userData});
        }
    }
    // Frames of both components and the event component until `count` events arrived.
    bool RunUntil(size_t count, FrameworkModule& component) {
        // The component is stepped before the events, so a result it queues can be delivered in
        // the same round. The count is the total since the test began, not the number of new
        // events, and the test goes on as soon as it is reached or passed.
        return PumpUntil(
            [&] {
                component.Update(0.0f, 0.0f);
                events.Update(0.0f, 0.0f);
            },
            [&] { return delivered.size() >= count; });
    }
    // Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened reads as
    // an empty string, which differs from the content expected here.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    EventComponent events;
    FakeServer server;
    std::vector<Delivered> delivered;
};

} // namespace

TEST_F(WebTransfersTest, WebRequestsAnswerThroughTheirEventsWithSerialIdAndUserData) {
    server.Answer("GET", "/news", FakeAnswer::Json(R"({"items":[]})"));
    server.Answer("POST", "/report", FakeAnswer::Json("stored"));
    server.Answer("GET", "/gone", FakeAnswer::Json("", 404));
    WebRequestComponent web(&events);
    // Only the address travels as user data, so tag must live until the event has been checked.
    const int tag = 7;

    // Without a body the request goes out as GET; the one below has a body and goes out as POST,
    // which is the only method /report answers to. Serial ids count up from 1.
    EXPECT_EQ(web.AddWebRequest(server.Url("/news"), std::nullopt, &tag), 1);
    ASSERT_TRUE(RunUntil(1, web));
    EXPECT_EQ(web.AddWebRequest(server.Url("/report"), std::string("level=3")), 2);
    // Waiting after each request ties delivered[i] to the request with serial id i + 1.
    ASSERT_TRUE(RunUntil(2, web));
    web.AddWebRequest(server.Url("/gone"));
    ASSERT_TRUE(RunUntil(3, web));
    // No server answers on this port, so there is no HTTP status to report; below only the kind of
    // this failure is checked, not its text.
    web.AddWebRequest("http://127.0.0.1:" + std::to_string(FakeServer::UnusedPort()) + "/x");
    ASSERT_TRUE(RunUntil(4, web));

    EXPECT_EQ(delivered[0].kind, "web ok");
    EXPECT_EQ(delivered[0].text, R"({"items":[]})");
    EXPECT_EQ(delivered[0].userData, &tag);
    EXPECT_EQ(delivered[1].kind, "web ok");
    EXPECT_EQ(delivered[1].text, "stored");
    EXPECT_EQ(server.Requests()[1].body, "level=3");
    EXPECT_EQ(delivered[2].kind, "web failed");
    EXPECT_EQ(delivered[2].text, "HTTP status 404");
    EXPECT_EQ(delivered[3].kind, "web failed");
    // Failed requests must leave the running set just like successful ones.
    EXPECT_EQ(web.RunningCount(), 0u);
}

TEST_F(WebTransfersTest, ADownloadReplacesItsFileOnlyWhenItEndedWhole) {
    const std::string content(200000, 'k');
    server.ServeFile("/pack.bin", FakeFile{content});
    FakeFile cut{content};
    // The server declares the full 200000 bytes but breaks off after 5000, so the client can see
    // that the body is short.
    cut.cutAfterBytes = 5000;
    cut.cutServes = 1;
    server.ServeFile("/cut.bin", cut);
    FakeFile endless{content};
    // With no length and an end marked only by closing, a whole body looks the same as a cut one,
    // so the download has to be refused even though all bytes arrive.
    endless.declareLength = false;
    endless.endByClose = true;
    server.ServeFile("/unbounded.bin", endless);
    DownloadComponent downloads(&events);
    // SetUp does not create "sub", so the download has to make the directory itself.
    const auto path = (folder / "sub" / "pack.bin").string();

    EXPECT_EQ(downloads.AddDownload(path, server.Url("/pack.bin")), 1);
    ASSERT_TRUE(RunUntil(1, downloads));
    EXPECT_EQ(delivered[0].kind, "download ok");
    EXPECT_EQ(Read(path), content);
    // The data goes to a file with this suffix first; after success it must be gone.
    EXPECT_FALSE(std::filesystem::exists(path + DownloadComponent::kTempSuffix));

    // Failures keep the earlier file: cut short, no length, missing, and a second writer of one path.
    downloads.AddDownload(path, server.Url("/cut.bin"));
    // Added while the first download still holds the path, so it is refused at once. Its failure
    // therefore arrives before the one of the cut download: delivered[1] belongs to this request,
    // delivered[2] to the earlier one.
    downloads.AddDownload(path, server.Url("/pack.bin"));
    ASSERT_TRUE(RunUntil(3, downloads));
    downloads.AddDownload(path, server.Url("/unbounded.bin"));
    ASSERT_TRUE(RunUntil(4, downloads));
    downloads.AddDownload(path, server.Url("/missing.bin"));
    ASSERT_TRUE(RunUntil(5, downloads));
    EXPECT_EQ(delivered[1].kind, "download failed");
    EXPECT_EQ(delivered[1].text, "another download is writing " + path);
    EXPECT_EQ(delivered[2].kind, "download failed") << "cut short";
    EXPECT_EQ(delivered[3].text, "the answer had no length and ended with its connection");
    EXPECT_EQ(delivered[4].text, "HTTP status 404");
    // After four failures the file still holds the bytes of the first download, and no partial
    // file is left beside it.
    EXPECT_EQ(Read(path), content);
    EXPECT_FALSE(std::filesystem::exists(path + DownloadComponent::kTempSuffix));
}
