#pragma once

#include <string>
#include <string_view>

#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Guild {

// The guild client's log: the SDK log under the tag "GuildSDK".
class GuildDLog {
public:
    static constexpr std::string_view Tag = "GuildSDK";

    static void Log(const LogText& text) { PlovyLog::Log(Tag, text); }
    static void LogWarning(const LogText& text) { PlovyLog::LogWarning(Tag, text); }
    static void LogError(const LogText& text) { PlovyLog::LogError(Tag, text); }
    static void LogAssertion(const LogText& text) { PlovyLog::LogAssertion(Tag, text); }
    static void LogException(const LogText& message, const LogText& error) { PlovyLog::LogException(Tag, message, error); }
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogFormat(Tag, format, args...);
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogWarningFormat(Tag, format, args...);
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogErrorFormat(Tag, format, args...);
    }
    // The object as JSON under "GuildSDK[key]".
    template <typename T>
    static void LogJson(std::string_view key, const T& obj) {
        PlovyLog::LogJson(Tag, key, obj);
    }
};

} // namespace Plovy::Guild
