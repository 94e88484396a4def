#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/rest/HttpCacheManager.h"
#include "sdk/core/rest/HttpObjectSharp.h"
#include "sdk/core/rest/SignedInUser.h"
#include "sdk/core/util/DataUtile.h"
#include "tests/sdk/core/rest/RestTestSupport.h"

namespace Plovy::Http::Testing {
namespace {

using Kestrune::Testing::FakeAnswer;

class SecondTransportTest : public RestTest {
protected:
    void TearDown() override {
        HttpCacheManager::Destroy();
        SignedInUser::Set("");
        RestTest::TearDown();
    }

    std::shared_ptr<HttpObjectSharp<Reply>> Start(const std::string& url, Outcome& outcome, bool retry = true,
                                                  HTTPMethodType method = HTTPMethodType::GET) {
        auto request = std::make_shared<HttpObjectSharp<Reply>>(url, std::nullopt, method);
        request->SetHttpManager(&Manager());
        request->SetIsReTry(retry);
        request->onFinish = [&outcome](const Reply& response, HttpObject&) {
            ++outcome.calls;
            outcome.response = response;
            outcome.code = 0;
        };
        request->onError = [&outcome](int32_t code, const std::string& message, const std::string&, HttpObject&) {
            ++outcome.calls;
            outcome.message = message;
            outcome.code = code;
        };
        Manager().InitHeaderData(*request);
        request->StartSend();
        return request;
    }
    Outcome SharpGet(const std::string& url, bool retry = true) {
        Outcome outcome;
        Start(url, outcome, retry);
        EXPECT_TRUE(RunUntilCalled(outcome)) << url;
        HttpCacheManager::Instance().Flush();
        return outcome;
    }
    std::string CacheFile(const std::string& url) { return HttpCacheManager::Instance().GetFIlePathByKey(url); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

FakeAnswer Tagged(const std::string& body, const std::string& etag) {
    FakeAnswer answer = FakeAnswer::Json(body);
    answer.headers = {{"ETag", etag}, {"Last-Modified", "Tue, 01 Oct 2024 10:00:00 GMT"}};
    return answer;
}

TEST_F(SecondTransportTest, RepeatsAFailedSendTwiceWithPausesThenReportsItsFailure) {
    server.Script("GET", "/r", {FakeAnswer::Close(), FakeAnswer::Close(), FakeAnswer::Envelope(0, "", R"({"level":1})")});
    auto started = std::chrono::steady_clock::now();
    Outcome outcome = SharpGet(server.Url("/r"));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.response->data->level, 1);
    EXPECT_EQ(server.CountRequests("/r"), 3u);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(400));

    server.Script("GET", "/once", {FakeAnswer::Close(), FakeAnswer::Envelope(0)});
    Outcome once = SharpGet(server.Url("/once"), false);
    EXPECT_EQ(once.code, 4);
    EXPECT_EQ(once.Record("errorMessage").get<std::string>().rfind("Get Response error = ", 0), 0u);
    EXPECT_EQ(server.CountRequests("/once"), 1u);
    EXPECT_TRUE(log->Contains("SendRequest Error = Get Response error = "));

    Outcome text;
    server.Answer("GET", "/text", FakeAnswer::Json("not json"));
    text = SharpGet(server.Url("/text"));
    EXPECT_EQ(text.code, 2);
    EXPECT_EQ(text.Record("errorMessage"), "DeserializeObject fail.response is null.Type=BaseResponse<Payload>, Data=not json");
}

TEST_F(SecondTransportTest, AnETaggedAnswerIsCachedAndA304ReusesItsBody) {
    const std::string url = server.Url("/notice");
    server.Script("GET", "/notice", {Tagged(R"({"code":0,"data":{"name":"first"}})", "\"v1\""),
                                     FakeAnswer::Json("", 304)});
    Outcome first = SharpGet(url);
    ASSERT_EQ(first.code, 0);
    EXPECT_EQ(std::filesystem::path(CacheFile(url)).filename(), DataUtile::GetMD5(url) + ".cache");
    EXPECT_EQ(Read(CacheFile(url)),
              url + "\n\"v1\"\nTue, 01 Oct 2024 10:00:00 GMT\n" + R"({"code":0,"data":{"name":"first"}})" + "\n");

    Outcome second = SharpGet(url);
    EXPECT_EQ(second.code, 0);
    EXPECT_EQ(second.response->data->name, "first");
    auto seen = server.Requests().at(1);
    EXPECT_EQ(seen.Header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(seen.Header("If-Modified-Since"), "Tue, 01 Oct 2024 10:00:00 GMT");
    EXPECT_EQ(seen.Header("Accept-Encoding"), "gzip, deflate");
}

TEST_F(SecondTransportTest, AnswersWithoutETagOrWithBadFilesAreNotUsed) {
    server.Answer("GET", "/plain", FakeAnswer::Envelope(0));
    SharpGet(server.Url("/plain"));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(server.Url("/plain"))));

    for (const char* content : {"a\nb\nc\n", "a\nb\nc\nd\ne\n"}) {
        HttpCacheManager::Destroy();  // a new run reads the file again
        const std::string url = server.Url("/bad");
        std::filesystem::create_directories(std::filesystem::path(CacheFile(url)).parent_path());
        std::ofstream(CacheFile(url)) << content;
        server.Answer("GET", "/bad", FakeAnswer::Envelope(0));
        log->Clear();
        EXPECT_EQ(SharpGet(url).code, 0);
        EXPECT_FALSE(server.Requests().back().Header("If-None-Match").has_value());
        EXPECT_TRUE(log->Contains("[PlovyLog][CacheLoad]: load cache failed.len = "));
    }
}

TEST_F(SecondTransportTest, EntriesBelongToTheirUserAndGoAtLogout) {
    const std::string url = server.Url("/mine");
    server.Answer("GET", "/mine", Tagged(R"({"code":0})", "\"u1\""));
    Manager();  // a REST manager follows the user id that the account service publishes
    PlovyEventDispatch::SendImmediate(PlovySDKEventKey::plovySDK_SetUserId, std::string("user-1"));
    ASSERT_EQ(SignedInUser::Id(), "user-1");
    SharpGet(url);
    const std::string userFile = CacheFile(url);
    EXPECT_NE(userFile.find(DataUtile::GetMD5("user-1")), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(userFile));

    SignedInUser::Set("user-2");
    SharpGet(url);
    EXPECT_FALSE(server.Requests().back().Header("If-None-Match").has_value()) << "another user's answer";

    SignedInUser::Set("user-1");
    SharpGet(url);
    EXPECT_EQ(server.Requests().back().Header("If-None-Match"), "\"u1\"");
    HttpCacheManager::Instance().ClearUser();
    EXPECT_FALSE(std::filesystem::exists(userFile));
    SignedInUser::Set("user-1");
    SharpGet(url);
    EXPECT_FALSE(server.Requests().back().Header("If-None-Match").has_value());
}

TEST_F(SecondTransportTest, TwoQuick304sLeaveTheLastValidatorsInTheFile) {
    const std::string url = server.Url("/n");
    FakeAnswer notModified = FakeAnswer::Json("", 304);
    notModified.headers = {{"ETag", "\"v2\""}};
    server.Script("GET", "/n", {Tagged(R"({"code":0})", "\"v1\""), notModified});
    SharpGet(url);
    Outcome a;
    Outcome b;
    Start(url, a);
    Start(url, b);
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(); }, [&] { return a.calls == 1 && b.calls == 1; }));
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(b.code, 0);
    HttpCacheManager::Instance().Flush();
    EXPECT_EQ(Read(CacheFile(url)), url + "\n\"v2\"\n\n" + R"({"code":0})" + "\n");
}

TEST_F(SecondTransportTest, DisposingDuringASendDropsTheCallbackAndTheRequestLeavesOnceTheSendEnds) {
    FakeAnswer held = FakeAnswer::Envelope(0);
    held.holdUntilReleased = true;
    server.Answer("GET", "/held", held);
    Outcome outcome;
    auto request = Start(server.Url("/held"), outcome);
    Frame();
    ASSERT_TRUE(server.WaitForStall());
    request->Dispose();
    EXPECT_TRUE(log->Contains("[URL] = " + server.Url("/held") + ",[Error] = "));
    EXPECT_EQ(Manager().RequestCount(), 1u);
    server.ReleaseStalls();
    ASSERT_TRUE(Kestrune::Testing::PumpUntil([&] { Frame(); }, [&] { return Manager().RequestCount() == 0; }));
    EXPECT_EQ(outcome.calls, 0);
}

TEST_F(SecondTransportTest, AnAnswerPastTheLimitFailsWithCodeFourAndIsNotAskedForAgain) {
    FakeAnswer large = FakeAnswer::Json(R"({"code":0,"message":")" + std::string(5000, 'm') + R"("})");
    server.Answer("GET", "/large", large);
    Outcome outcome;
    auto request = std::make_shared<HttpObjectSharp<Reply>>(server.Url("/large"), std::nullopt, HTTPMethodType::GET);
    request->SetHttpManager(&Manager());
    request->SetMaxAnswerBytes(4096);
    request->onFinish = [&outcome](const Reply&, HttpObject&) { ++outcome.calls; };
    request->onError = [&outcome](int32_t code, const std::string& message, const std::string&, HttpObject&) {
        ++outcome.calls;
        outcome.message = message;
        outcome.code = code;
    };
    request->StartSend();
    ASSERT_TRUE(RunUntilCalled(outcome));
    EXPECT_EQ(outcome.code, 4);
    EXPECT_EQ(server.CountRequests("/large"), 1u);
    EXPECT_NE(outcome.message.find("the answer body is longer than 4096 bytes"), std::string::npos) << outcome.message;
}

} // namespace
} // namespace Plovy::Http::Testing
