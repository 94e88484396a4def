#pragma once

#include <any>
#include <functional>
#include <string_view>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKEventKey.h"

namespace Plovy::Guild {

// The guild client's bus keys.
struct PlovyGuildNoticeType {
    static constexpr std::string_view plovyguild_init = "plovyguild_init";
    static constexpr std::string_view plovyguild_loginSuccess = "plovyguild_loginSuccess";
};

// The guild client's view of the SDK bus.
class PlovyGuildEventDispatch {
public:
    static void Send(std::string_view key, std::any data = {}) { PlovyEventDispatch::Send(key, std::move(data)); }
    static void WaitSignal(std::string_view key, std::function<void(bool)> callback) {
        PlovyEventDispatch::WaitingSignal(key, std::move(callback));
    }
    // True when the meta-game's pending actions were pushed or nobody provides the signal.
    static void WaitMetaGameClear(std::function<void(bool)> callback) {
        WaitSignal(PlovySDKSignalKey::plovySignal_MetaGameActionClear, std::move(callback));
    }
};

} // namespace Plovy::Guild
