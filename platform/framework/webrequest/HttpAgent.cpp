/*
 * Runs HTTP transfers on one libcurl multi handle: Start queues an easy handle with its Transfer
 * record, Poll drives them all, and the header and body callbacks write into that record
 * meanwhile. OutcomeOf then turns the record and curl's result into one Outcome, which the
 * completion receives. The record must keep its address while curl holds pointers into it, so it
 * lives behind a unique_ptr until its easy handle is removed.
 */
#include "platform/framework/webrequest/HttpAgent.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "platform/engine/Log.h"

namespace Framework {

namespace {

void GlobalInit() {
    // curl's global set-up has to come before its other calls; the flag keeps it to one run
    // however many agents are built.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char keeps tolower defined for bytes above 127, which may be negative
    // as char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

} // namespace

struct HttpAgent::Impl {
    struct Transfer {
        CURL* easy = nullptr;
        // curl does not copy the data given as CURLOPT_POSTFIELDS, so the bytes stay here until
        // the transfer ends.
        std::string postData;
        BodySink sink;
        Completion completion;
        bool chunked = false;
        bool sinkStopped = false;
        // Exceptions must not pass through curl's C code, so the callbacks catch them and leave a
        // text here for OutcomeOf.
        std::string callbackFailure;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        try {
            const std::string line = Lower(std::string_view(data, size * count));
            if (line.rfind("http/", 0) == 0) transfer->chunked = false;  // a new head replaces the earlier one
            if (line.rfind("transfer-encoding:", 0) == 0 && line.find("chunked") != std::string::npos) {
                transfer->chunked = true;
            }
        } catch (...) {
            transfer->callbackFailure = "the answer head could not be read";
            // A count other than the one received makes curl abort the transfer.
            return 0;
        }
        return size * count;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        try {
            if (transfer->sink(std::string_view(data, size * count))) return size * count;
            transfer->sinkStopped = true;
        } catch (const std::exception& e) {
            transfer->callbackFailure = e.what();
        } catch (...) {
            transfer->callbackFailure = "the answer body could not be stored";
        }
        // Reached after a refusal and after an exception alike; the flag or text set above tells
        // OutcomeOf which it was.
        return CURL_WRITEFUNC_ERROR;
    }

    static Outcome OutcomeOf(Transfer& transfer, CURLcode code) {
        Outcome outcome;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        outcome.status = static_cast<int>(status);
        // curl reports -1 when the answer gives no length; a Content-Length of 0 is a length and
        // passes the check below.
        curl_off_t declared = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
        // The callbacks' own reasons come before curl's code, because stopping a callback makes
        // curl report just a general write error.
        if (!transfer.callbackFailure.empty()) {
            outcome.errorMessage = transfer.callbackFailure;
        } else if (transfer.sinkStopped) {
            outcome.errorMessage = "the answer body was refused";
        } else if (code != CURLE_OK) {
            // curl does not fill the buffer for every error, so the general text of the code
            // stands in when it is empty.
            outcome.errorMessage = transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(code);
        } else if (status < 200 || status >= 300) {
            outcome.errorMessage = "HTTP status " + std::to_string(status);
        } else if (declared < 0 && !transfer.chunked) {
            outcome.errorMessage = "the answer had no length and ended with its connection";
        } else {
            outcome.success = true;
        }
        return outcome;
    }

    void Remove(CURL* easy) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
};

HttpAgent::HttpAgent() : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
    if (impl_->multi == nullptr) throw std::runtime_error("curl_multi_init failed");
}

HttpAgent::~HttpAgent() {
    // Easy handles must leave the multi handle before it is cleaned up.
    AbortAll();
    curl_multi_cleanup(impl_->multi);
}

// Throws, without ever running the completion, when curl cannot create or attach the handle.
void HttpAgent::Start(const std::string& url, const std::optional<std::string>& postData, int timeoutSeconds,
                      BodySink sink, Completion completion) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->sink = std::move(sink);
    transfer->completion = std::move(completion);
    CURL* easy = curl_easy_init();
    if (easy == nullptr) throw std::runtime_error("curl_easy_init failed");
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Stops curl from using signals for its timeouts, since those do not mix well with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Limits the whole transfer, not just the connecting; 0 would mean no limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    if (postData) {
        transfer->postData = *postData;
        // The explicit size lets a body with zero bytes inside go out whole. Setting the fields
        // also makes the request a POST, even when the data is empty.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postData.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postData.data());
    }
    if (curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        throw std::runtime_error("curl_multi_add_handle failed");
    }
    impl_->transfers.emplace(easy, std::move(transfer));
}

void HttpAgent::Poll() {
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    std::vector<std::pair<std::unique_ptr<Impl::Transfer>, Outcome>> ended;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = impl_->transfers.find(message->easy_handle);
        if (found == impl_->transfers.end()) continue;
        // Built before the easy handle is removed: removal invalidates curl's message, and the
        // status is still read from the handle.
        Outcome outcome = Impl::OutcomeOf(*found->second, message->data.result);
        ended.emplace_back(std::move(found->second), std::move(outcome));
        impl_->transfers.erase(found);
    }
    for (auto& [transfer, outcome] : ended) impl_->Remove(transfer->easy);
    // Completions run after the transfers left, so that they may start new ones.
    for (auto& [transfer, outcome] : ended) {
        if (!transfer->completion) continue;
        try {
            transfer->completion(outcome);
        } catch (const std::exception& e) {
            // Logged rather than passed on, so that the remaining completions still run.
            Engine::Log::ErrorF("Web transfer completion failed: {}", e.what());
        }
    }
}

void HttpAgent::AbortAll() {
    // Handles go before the records, since curl holds pointers into the records until then.
    for (auto& [easy, transfer] : impl_->transfers) impl_->Remove(easy);
    impl_->transfers.clear();
}

size_t HttpAgent::ActiveCount() const { return impl_->transfers.size(); }

} // namespace Framework
