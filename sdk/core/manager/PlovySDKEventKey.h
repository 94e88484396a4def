#pragma once

#include <string_view>

namespace Plovy {

// The bus keys shared by the SDK modules; each value equals its name.
struct PlovySDKEventKey {
    // Every registered initializer reads its configuration and starts its service.
    static constexpr std::string_view PlovyInitializerStartInit = "PlovyInitializerStartInit";
    // All initializers have started.
    static constexpr std::string_view PlovyInitializerInitEnd = "PlovyInitializerInitEnd";
    // The logged-in account object.
    static constexpr std::string_view plovySDK_LoginSuccess = "plovySDK_LoginSuccess";
    // The language text.
    static constexpr std::string_view plovySDK_SetAppLanguage = "plovySDK_SetAppLanguage";
    // The protocol version text.
    static constexpr std::string_view plovySDK_SetNetVersion = "plovySDK_SetNetVersion";
    // The user id text.
    static constexpr std::string_view plovySDK_SetUserId = "plovySDK_SetUserId";
    // The access-token provider.
    static constexpr std::string_view plovySDK_SetGetTokenDelgate = "plovySDK_SetGetTokenDelgate";
};

// The one signal: push every pending meta-game action; true only on success.
struct PlovySDKSignalKey {
    static constexpr std::string_view plovySignal_MetaGameActionClear = "plovySignal_MetaGameActionClear";
};

} // namespace Plovy
