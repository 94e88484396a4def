#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/webrequest/HttpAgent.h"

namespace Framework {

class EventComponent;

// Web requests by URI: a GET, or a POST when there is post data. Each ends with a queued
// WebRequestSuccessEventArgs or WebRequestFailureEventArgs carrying its serial id and user data.
class WebRequestComponent final : public FrameworkModule {
public:
    static constexpr int kTimeoutSeconds = 30;
    // Answers are kept in memory: a longer body fails the request.
    static constexpr int64_t kMaxResponseBytes = 16 * 1024 * 1024;

    explicit WebRequestComponent(EventComponent* events) : events_(events) {}

    // The serial id of the new request (from 1).
    int AddWebRequest(const std::string& webRequestUri, const std::optional<std::string>& postData = std::nullopt,
                      const void* userData = nullptr);
    size_t RunningCount() const { return agent_.ActiveCount(); }

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Ends every request without an event.
    void Shutdown() override { agent_.AbortAll(); }

private:
    EventComponent* events_;
    HttpAgent agent_;
    int nextSerialId_ = 1;
};

} // namespace Framework
