#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/manager/PlovySDKInitializer.h"

namespace Plovy::Guild {

// Starts the guild client from "PlovyGuildConfig" and keeps its user id, language, protocol version and the
// account's token provider in step with the SDK bus. Registered only by hosts that want the guild client.
class PlovyGuildInitializer final : public PlovySDKInitializer {
public:
    struct PlovyGuildConfig {
        std::optional<std::string> url;
        int64_t IMAppID = 0;
        std::optional<std::string> netVersion;
    };

    std::vector<std::string> eventList() const override;
    void ReceiveEventMessage(const std::string& key, const std::any& data) override;
    void InitGuild();
};
PLOVY_JSON_RECORD(PlovyGuildInitializer::PlovyGuildConfig, url, IMAppID, netVersion)

} // namespace Plovy::Guild
