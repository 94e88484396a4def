#pragma once

#include <functional>
#include <string>

namespace Platform {

// The platform's advertising-identifier consent request. This platform answers at once, before the request
// returns: Authorized (3) with the all-zero identifier.
class TrackingConsent {
public:
    static constexpr int kAuthorized = 3;
    static constexpr const char* kZeroIdentifier = "00000000-0000-0000-0000-000000000000";

    void RequestAdvertisingIdentifier(const std::function<void(int status, const std::string& identifier)>& callback);
    bool trackingEnabled() const { return status_ == kAuthorized; }

private:
    int status_ = 0;
};

} // namespace Platform
