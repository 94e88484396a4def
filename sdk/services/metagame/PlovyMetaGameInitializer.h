#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/manager/PlovySDKInitializer.h"

namespace Plovy::MetaGame {

// The configuration text "PlovyMetaGameConfig".
struct PlovyMetaGameConfig {
    std::optional<std::string> url;
};
PLOVY_JSON_RECORD(PlovyMetaGameConfig, url)

// Starts the sync when the SDK starts its modules and hands it the account's user id and token provider.
class PlovyMetaGameInitializer final : public PlovySDKInitializer {
public:
    std::vector<std::string> eventList() const override;
    void ReceiveEventMessage(const std::string& key, const std::any& data) override;
    void InitMetaGame();
};

} // namespace Plovy::MetaGame
