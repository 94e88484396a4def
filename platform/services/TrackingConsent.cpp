/*
 * Stores the status before calling back, so trackingEnabled is already true inside the callback.
 */
#include "platform/services/TrackingConsent.h"

namespace Platform {

void TrackingConsent::RequestAdvertisingIdentifier(
    const std::function<void(int status, const std::string& identifier)>& callback) {
    status_ = kAuthorized;
    if (callback) callback(status_, kZeroIdentifier);
}

} // namespace Platform
