/*
 * Gives each request a serial id and a body buffer, which the agent's sink fills and its
 * completion moves into the success event. Both callbacks run inside Update, through the agent's
 * Poll.
 */
#include "platform/framework/webrequest/WebRequestComponent.h"

#include <memory>

#include "platform/framework/event/EventComponent.h"
#include "platform/framework/webrequest/WebRequestEventArgs.h"

namespace Framework {

int WebRequestComponent::AddWebRequest(const std::string& webRequestUri, const std::optional<std::string>& postData,
                                       const void* userData) {
    const int serialId = nextSerialId_++;
    // Shared by both lambdas, so the buffer outlives this call.
    auto body = std::make_shared<std::string>();
    auto sink = [body](std::string_view chunk) {
        // Checked before the append, so the buffer stays within the limit: a body of exactly 16
        // MiB passes, one byte more fails the request.
        if (static_cast<int64_t>(body->size() + chunk.size()) > kMaxResponseBytes) return false;
        body->append(chunk);
        return true;
    };
    auto done = [this, serialId, webRequestUri, userData, body](const HttpAgent::Outcome& outcome) {
        if (!events_) return;
        if (outcome.success) {
            events_->Fire(this, WebRequestSuccessEventArgs::Create(serialId, webRequestUri, std::move(*body), userData));
        } else {
            events_->Fire(this, WebRequestFailureEventArgs::Create(serialId, webRequestUri, outcome.errorMessage, userData));
        }
    };
    agent_.Start(webRequestUri, postData, kTimeoutSeconds, std::move(sink), std::move(done));
    return serialId;
}

void WebRequestComponent::Update(float, float) { agent_.Poll(); }

} // namespace Framework
