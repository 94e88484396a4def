/*
 * Runs one HTTP transfer on the calling thread and blocks until it finishes, times out or is
 * cancelled. Each Perform drives its own multi handle in a loop of short waits, while the easy
 * handles of one client draw on a common share handle. Attach and Detach bracket the time in which
 * a token's Cancel may wake the multi handle, and running_ lets CancelAll reach the tokens of the
 * transfers in progress.
 */
#include "sdk/core/http/BlockingHttpClient.h"

#include <array>
#include <chrono>
#include <stdexcept>

namespace Plovy::Http {

namespace {

constexpr int kPollSliceMs = 100;

} // namespace

void HttpCancelToken::Cancel() {
    // The flag is set before the wake-up, so a Perform that has not attached yet finds it in its
    // first check and a woken one on its next pass. The mutex keeps the multi handle from being
    // cleaned up during the wake-up.
    cancelled_.store(true);
    std::lock_guard lock(mutex_);
    if (multi_ != nullptr) curl_multi_wakeup(multi_);
}

void HttpCancelToken::Attach(CURLM* multi) {
    std::lock_guard lock(mutex_);
    multi_ = multi;
}

void HttpCancelToken::Detach() {
    std::lock_guard lock(mutex_);
    multi_ = nullptr;
}

// A curl share handle for the connection cache, DNS and TLS sessions, locked per data kind.
struct BlockingHttpClient::Share {
    CURLSH* handle = nullptr;
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;

    Share() {
        CurlTransfer::GlobalInit();
        handle = curl_share_init();
        if (handle == nullptr) throw std::runtime_error("curl_share_init failed");
        curl_share_setopt(handle, CURLSHOPT_LOCKFUNC, &Share::Lock);
        curl_share_setopt(handle, CURLSHOPT_UNLOCKFUNC, &Share::Unlock);
        curl_share_setopt(handle, CURLSHOPT_USERDATA, this);
        curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(handle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    ~Share() { curl_share_cleanup(handle); }

    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<Share*>(self)->locks[static_cast<size_t>(data)].lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<Share*>(self)->locks[static_cast<size_t>(data)].unlock();
    }
};

BlockingHttpClient::BlockingHttpClient() : share_(std::make_unique<Share>()) {}

BlockingHttpClient::~BlockingHttpClient() = default;

HttpClientResponse BlockingHttpClient::Perform(const HttpClientRequest& request) {
    HttpCancelToken cancel;
    return Perform(request, cancel);
}

HttpClientResponse BlockingHttpClient::Perform(const HttpClientRequest& request, HttpCancelToken& cancel,
                                               CurlTransfer::BodySink sink) {
    CurlTransfer transfer(request, std::move(sink));
    curl_easy_setopt(transfer.Handle(), CURLOPT_SHARE, share_->handle);

    // A private multi handle per transfer lets a cancel wake the blocked wait at once.
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) throw std::runtime_error("curl_multi_init failed");
    curl_multi_add_handle(multi, transfer.Handle());
    cancel.Attach(multi);
    {
        std::lock_guard lock(runningMutex_);
        running_.insert(&cancel);
    }

    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    HttpClientResponse response;
    bool ended = false;
    while (!ended) {
        if (cancel.IsCancelled()) {
            response = transfer.FinishAborted("cancelled");
            break;
        }
        // A limit of 0 turns this off, and it no longer applies once the head is there, however
        // long the body takes. With 250 and a silent server, passes come about every 100 ms or
        // sooner, so the transfer ends after roughly 300 ms at the latest.
        if (request.headerTimeoutMs > 0 && !transfer.HeadReceived() &&
            Clock::now() - started > std::chrono::milliseconds(request.headerTimeoutMs)) {
            response = transfer.Finish(CURLE_OPERATION_TIMEDOUT);
            break;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            response = transfer.Finish(message->data.result);
            ended = true;
        }
        if (!ended) curl_multi_poll(multi, nullptr, 0, kPollSliceMs, nullptr);
    }

    {
        // CancelAll must not reach the token after this, since it may live on the caller's stack.
        // Detach then comes before the cleanup, so that Cancel cannot wake a destroyed handle.
        std::lock_guard lock(runningMutex_);
        running_.erase(&cancel);
    }
    cancel.Detach();
    curl_multi_remove_handle(multi, transfer.Handle());
    curl_multi_cleanup(multi);
    return response;
}

void BlockingHttpClient::CancelAll() {
    std::lock_guard lock(runningMutex_);
    // Takes each token's mutex while holding runningMutex_; Perform takes the two one after the
    // other, never together, so they cannot deadlock.
    for (HttpCancelToken* token : running_) token->Cancel();
}

} // namespace Plovy::Http
