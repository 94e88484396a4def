#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/core/MessageEvent.h"
#include "tests/sdk/services/support/ServicesTest.h"

namespace Plovy::Testing {

// What one guild callback received.
template <typename T = void>
struct GotEvent {
    std::optional<typename Guild::EventRecordOf<T>::type> event;
    int calls = 0;

    Guild::MessageDelgate<T> Record() {
        return [this](const typename Guild::EventRecordOf<T>::type& received) {
            event = received;
            ++calls;
        };
    }
    int32_t code() const { return event ? event->code : -100; }
};

// The account, mail and guild clients against one devserver; the guild server sits under "/guild".
class GuildTest : public ServicesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the SDK with the guild initializer and logs the account in.
    void StartWithAccount();
    // Starts the SDK and logs in to the account and the guild server; the guild login's code.
    int32_t StartAndLoginGuild();
    int32_t LoginGuild();
    // A second user known to the server, signed in to the guild server: its user id.
    std::string OtherGuildUser(const std::string& deviceId);
    // Frames until the event arrived.
    template <typename T>
    bool Await(const GotEvent<T>& got) {
        return RunUntil([&] { return got.calls > 0; });
    }
    // The requests the guild server received, without the login.
    std::vector<Kestrune::Testing::RecordedRequest> GuildRequests() const;

    static void DestroyGuild();
};

} // namespace Plovy::Testing
