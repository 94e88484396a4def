// Round trips through a REST manager to the loopback fake server, on the main thread, connections kept alive.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "sdk/core/http/BlockingHttpClient.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/rest/BaseResponse.h"
#include "sdk/core/rest/HttpManager.h"
#include "sdk/core/rest/MainHttpClient.h"
#include "sdk/core/update/PlovyUpdateManager.h"
#include "tests/support/FakeServer.h"

namespace {

using namespace Plovy;
using Kestrune::Testing::FakeAnswer;
using Kestrune::Testing::FakeServer;

struct Level {
    int32_t level = 0;
};
PLOVY_JSON_RECORD(Level, level)
using Reply = Http::BaseResponse<Level>;

class BenchHttpManager final : public Http::HttpManager<BenchHttpManager> {
    friend class PlovyMonoManager<BenchHttpManager>;
    BenchHttpManager() {
        SetTag("Bench");
        SetPublicHeader("SDKVersion", "1.0");
    }
};

// Keeps `inFlight` requests going: each answer starts the next request. One iteration is one answer.
void RunRoundTrips(benchmark::State& state, Http::HTTPMethodType method) {
    auto frames = std::make_shared<Platform::ManualFrameLoop>();
    Platform::SdkPlatform::SetFrames(frames);
    Platform::SdkPlatform::SetLog(std::make_shared<Platform::NullLogOutput>());
    FakeServer server(80);
    server.Answer("GET", "/v1/ping", FakeAnswer::Envelope(0, "ok", R"({"level":3})"));
    server.Answer("POST", "/v1/ping", FakeAnswer::Envelope(0, "ok", R"({"level":3})"));
    server.SetRecording(false);
    const std::string url = server.Url("/v1/ping?user=bench");
    BenchHttpManager& manager = BenchHttpManager::Instance();

    int64_t answered = 0;
    int64_t failed = 0;
    std::function<void()> start = [&] {
        auto callback = [&](const Reply*, const std::string&, int32_t code) {
            ++answered;
            if (code != 0) ++failed;
            start();
        };
        if (method == Http::HTTPMethodType::GET) {
            manager.StartGetResponse<Reply>(url, nullptr, callback);
        } else {
            manager.StartPost<Reply>(url, Json{{"action", "ping"}, {"count", 1}}, callback);
        }
    };
    for (int64_t i = 0; i < state.range(0); ++i) start();
    const size_t servedBefore = server.ServedCount();

    // One poll can deliver several answers: each iteration takes one, waiting only when none is left.
    int64_t taken = 0;
    for (auto _ : state) {
        while (answered <= taken) {
            frames->RunFrame(0.0);
            if (answered <= taken) Http::MainHttpClient::Client().Wait(5);
        }
        ++taken;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = static_cast<double>(failed);
    // Requests the server saw per answer the caller got: above 1 means resends.
    state.counters["sentPerAnswer"] =
        static_cast<double>(server.ServedCount() - servedBefore) / static_cast<double>(state.iterations());

    BenchHttpManager::DestroyInstance();
    Http::MainHttpClient::DestroyInstance();
    PlovyUpdateManager::DestroyInstance();
}

void BM_RestGetRoundTrips(benchmark::State& state) { RunRoundTrips(state, Http::HTTPMethodType::GET); }
void BM_RestPostRoundTrips(benchmark::State& state) { RunRoundTrips(state, Http::HTTPMethodType::POST); }

// The fake server alone: blocking GETs from as many threads as requests in flight, each thread with its own
// client. What it serves here bounds what the round trips above can reach.
void BM_FakeServerBlockingGets(benchmark::State& state) {
    static FakeServer* server = [] {
        auto* created = new FakeServer(80);
        created->Answer("GET", "/v1/ping", FakeAnswer::Envelope(0, "ok", R"({"level":3})"));
        created->SetRecording(false);
        return created;
    }();
    Http::BlockingHttpClient client;
    Http::HttpClientRequest request;
    request.url = server->Url("/v1/ping?user=bench");
    int64_t failed = 0;
    for (auto _ : state) {
        if (client.Perform(request).status != 200) ++failed;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = static_cast<double>(failed);
}

BENCHMARK(BM_RestGetRoundTrips)->ArgName("inFlight")->Arg(1)->Arg(8)->Arg(32)->UseRealTime();
BENCHMARK(BM_RestPostRoundTrips)->ArgName("inFlight")->Arg(1)->Arg(8)->Arg(32)->UseRealTime();
BENCHMARK(BM_FakeServerBlockingGets)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();

} // namespace
