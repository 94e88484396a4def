#pragma once

#include <string>

namespace Plovy::Http {

// The user id that the account service publishes on the SDK bus ("plovySDK_SetUserId"), for data the REST
// layer keeps per user. Readable from any thread.
class SignedInUser {
public:
    static std::string Id();
    static void Set(const std::string& userId);
    // Follows the bus from now on; main thread. Calling it again changes nothing.
    static void Listen();
};

} // namespace Plovy::Http
