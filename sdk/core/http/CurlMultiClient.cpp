#include "sdk/core/http/CurlMultiClient.h"

#include <stdexcept>

#include "sdk/core/http/CurlTransfer.h"
#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Http {

namespace {

constexpr long kKeptConnections = 64;

} // namespace

CurlMultiClient::CurlMultiClient() {
    CurlTransfer::GlobalInit();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("curl_multi_init failed");
    // Idle connections kept for reuse. The library's default follows the number of transfers at the moment,
    // which drops kept-alive connections whenever fewer requests are in flight.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kKeptConnections);
}

CurlMultiClient::~CurlMultiClient() {
    for (auto& [id, active] : transfers_) Detach(active);
    transfers_.clear();
    ended_.clear();
    curl_multi_cleanup(multi_);
}

IHttpClient::RequestId CurlMultiClient::Send(HttpClientRequest request, Completion completion) {
    RequestId id = nextId_++;
    Active active{std::make_unique<CurlTransfer>(request), std::move(completion)};
    curl_easy_setopt(active.transfer->Handle(), CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    CURLMcode added = curl_multi_add_handle(multi_, active.transfer->Handle());
    if (added != CURLM_OK) {
        HttpClientResponse failed;
        failed.outcome = HttpRequestOutcome::Error;
        failed.errorMessage = curl_multi_strerror(added);
        ended_.push_back({std::move(active.completion), std::move(failed)});
        return id;
    }
    transfers_.emplace(id, std::move(active));
    return id;
}

void CurlMultiClient::Abort(RequestId id) {
    auto found = transfers_.find(id);
    if (found == transfers_.end()) return;
    Active active = std::move(found->second);
    transfers_.erase(found);
    Detach(active);
    ended_.push_back({std::move(active.completion), active.transfer->FinishAborted("aborted by the caller")});
}

void CurlMultiClient::Detach(Active& active) {
    curl_multi_remove_handle(multi_, active.transfer->Handle());
}

void CurlMultiClient::CollectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        auto found = transfers_.find(static_cast<RequestId>(reinterpret_cast<uintptr_t>(privateData)));
        if (found == transfers_.end()) continue;
        CURLcode code = message->data.result;  // read before the handle leaves the multi handle
        Active active = std::move(found->second);
        transfers_.erase(found);
        Detach(active);
        ended_.push_back({std::move(active.completion), active.transfer->Finish(code)});
    }
}

void CurlMultiClient::Poll() {
    try {
        if (!transfers_.empty() && HasWork()) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
        }
    } catch (...) {
        // Nothing escapes a poll: the frame loop would drop it, and no request would complete again.
        PlovyLog::LogError("HttpClient", "poll failed: " + DescribeCurrentException());
    }
    if (ended_.empty()) return;
    // Completions may send or abort requests; they see a client with this batch already taken out.
    std::vector<Ended> batch;
    batch.swap(ended_);
    for (Ended& ended : batch) {
        if (!ended.completion) continue;
        try {
            ended.completion(std::move(ended.response));
        } catch (...) {
            PlovyLog::LogError("HttpClient", "completion failed: " + DescribeCurrentException());
        }
    }
}

bool CurlMultiClient::HasWork() {
    // One poll over every socket is cheaper than letting each transfer look at its own.
    long dueMs = -1;
    curl_multi_timeout(multi_, &dueMs);
    if (dueMs == 0) return true;
    int ready = 0;
    curl_multi_wait(multi_, nullptr, 0, 0, &ready);
    return ready > 0;
}

void CurlMultiClient::Wait(int timeoutMs) {
    if (!ended_.empty()) return;
    curl_multi_poll(multi_, nullptr, 0, timeoutMs, nullptr);
}

} // namespace Plovy::Http
