#pragma once

#include <any>
#include <string>
#include <vector>

#include "sdk/core/manager/PlovySDKInitializer.h"

namespace Plovy::Mail {

// Plugs the mail module into the SDK start-up: reads "PlovyMailConfig" and starts the mail service; follows
// the language, protocol version and user id the bus announces.
class PlovyMailInitializer final : public PlovySDKInitializer {
public:
    std::vector<std::string> eventList() const override;
    void ReceiveEventMessage(const std::string& key, const std::any& data) override;
};

} // namespace Plovy::Mail
