/*
 * Runs many HTTP transfers on the thread that calls it, without a thread of its own, by joining
 * libcurl's socket interface to an epoll set. The library reports through OnSocket which sockets
 * to watch and through OnTimer when it wants to be called next; Drive passes ready sockets and due
 * timers back to it. Responses collect in ended_, and their completions run from Poll, which the
 * owner has to call regularly. There is no lock, so calls must not overlap across threads.
 */
#include "sdk/core/http/CurlMultiClient.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>

#include "sdk/core/http/CurlTransfer.h"
#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Http {

namespace {

constexpr long kKeptConnections = 64;
constexpr int kEventsPerWait = 64;

} // namespace

CurlMultiClient::CurlMultiClient() {
    CurlTransfer::GlobalInit();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) throw std::runtime_error("curl_multi_init failed");
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) {
        // The destructor does not run when the constructor throws, so the multi handle is freed
        // here.
        curl_multi_cleanup(multi_);
        throw std::runtime_error("epoll_create1 failed");
    }
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlMultiClient::OnSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlMultiClient::OnTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    // Idle connections kept for reuse. The library's default follows the number of transfers at the moment,
    // which drops kept-alive connections whenever fewer requests are in flight.
    curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, kKeptConnections);
}

CurlMultiClient::~CurlMultiClient() {
    // Each easy handle leaves the multi handle before its CurlTransfer is destroyed. Completions
    // still waiting are dropped without a call.
    for (auto& [id, active] : transfers_) Detach(active);
    transfers_.clear();
    ended_.clear();
    curl_multi_cleanup(multi_);  // may still report sockets gone: the epoll set is closed after it
    close(epoll_);
}

int CurlMultiClient::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    auto* client = static_cast<CurlMultiClient*>(self);
    if (what == CURL_POLL_REMOVE) {
        epoll_ctl(client->epoll_, EPOLL_CTL_DEL, socket, nullptr);  // may be closed already: nothing to undo
        return 0;
    }
    epoll_event event{};
    event.data.fd = socket;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) event.events |= EPOLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) event.events |= EPOLLOUT;
    // Change first, add on ENOENT: the kernel drops a closed descriptor from the set by itself, so
    // a reused number can be unknown to epoll although the library reports a change for it.
    if (epoll_ctl(client->epoll_, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT) {
        epoll_ctl(client->epoll_, EPOLL_CTL_ADD, socket, &event);
    }
    return 0;
}

int CurlMultiClient::OnTimer(CURLM*, long timeoutMs, void* self) {
    auto* client = static_cast<CurlMultiClient*>(self);
    if (timeoutMs < 0) {
        client->timerDue_.reset();
    } else {
        client->timerDue_ = Clock::now() + std::chrono::milliseconds(timeoutMs);
    }
    return 0;
}

int CurlMultiClient::TimerWaitMs() const {
    if (!timerDue_) return -1;
    // Rounded up so that 0 means the timer is really due: 0.3 ms left gives 1, while a deadline
    // passed by 5 ms gives about -5 and is raised to 0. Rounding down would make Drive fire early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*timerDue_ - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

IHttpClient::RequestId CurlMultiClient::Send(HttpClientRequest request, Completion completion) {
    RequestId id = nextId_++;
    Active active{std::make_unique<CurlTransfer>(request), std::move(completion)};
    curl_easy_setopt(active.transfer->Handle(), CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    CURLMcode added = curl_multi_add_handle(multi_, active.transfer->Handle());
    // A failed start is reported like any other end, by a later Poll, so the caller has the id
    // before its completion runs.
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
    // An id that is unknown or whose response is already in ended_ is ignored, so a completion is
    // called at most once.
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
        // With no transfer there is nothing to drive, but ended_ can still hold aborted or failed
        // requests, so the delivery below goes on.
        if (!transfers_.empty()) Drive();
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

void CurlMultiClient::Drive() {
    std::array<epoll_event, kEventsPerWait> events{};
    // A timeout of 0 never blocks. On failure ready is -1 and the loop is skipped; sockets beyond
    // the 64 reported stay ready and come up in a later call.
    const int ready = epoll_wait(epoll_, events.data(), kEventsPerWait, 0);
    int running = 0;
    for (int i = 0; i < ready; ++i) {
        int mask = 0;
        if (events[i].events & EPOLLIN) mask |= CURL_CSELECT_IN;
        if (events[i].events & EPOLLOUT) mask |= CURL_CSELECT_OUT;
        if (events[i].events & (EPOLLERR | EPOLLHUP)) mask |= CURL_CSELECT_ERR;
        curl_multi_socket_action(multi_, events[i].data.fd, mask, &running);
    }
    if (TimerWaitMs() == 0) {
        // Cleared before the call, because OnTimer may store a new deadline during it, and
        // clearing afterwards would lose that one.
        timerDue_.reset();  // the library sets it again when it needs another
        curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    CollectFinished();
}

void CurlMultiClient::Wait(int timeoutMs) {
    // Responses are already waiting for Poll, so sleeping would only delay them.
    if (!ended_.empty()) return;
    const int timer = TimerWaitMs();
    // The earlier limit wins: with a timer due in 20 ms and timeoutMs 50 it waits up to 20 ms, and
    // without a timer up to 50 ms.
    const int wait = timer < 0 ? timeoutMs : std::min(timer, timeoutMs);
    // Level-triggered: what is ready now is still reported to the next poll.
    std::array<epoll_event, kEventsPerWait> events{};
    epoll_wait(epoll_, events.data(), kEventsPerWait, wait);
}

} // namespace Plovy::Http
