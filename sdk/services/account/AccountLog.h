#pragma once

#include <string_view>

#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Account {

// The account module's log lines, under the tag "AccountSDK".
struct AccountLog {
    static constexpr std::string_view LogTag = "AccountSDK";

    static void Log(const LogText& text) { PlovyLog::Log(LogTag, text); }
    static void LogWarning(const LogText& text) { PlovyLog::LogWarning(LogTag, text); }
    static void LogError(const LogText& text) { PlovyLog::LogError(LogTag, text); }
    static void LogException(const LogText& message, const LogText& error) {
        PlovyLog::LogException(LogTag, message, error);
    }
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogFormat(LogTag, format, args...);
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogErrorFormat(LogTag, format, args...);
    }
};

} // namespace Plovy::Account
