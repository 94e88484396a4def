#pragma once

#include <string_view>

#include "sdk/core/log/PlovyLog.h"

namespace Plovy::MetaGame {

// The sync's logger: every line carries the tag "MetaGame".
class MetaGameLog {
public:
    static constexpr std::string_view LogTag = "MetaGame";

    static void Log(const LogText& text) { PlovyLog::Log(LogTag, text); }
    static void LogWarning(const LogText& text) { PlovyLog::LogWarning(LogTag, text); }
    static void LogError(const LogText& text) { PlovyLog::LogError(LogTag, text); }
    static void LogAssertion(const LogText& text) { PlovyLog::LogAssertion(LogTag, text); }
    static void LogException(const LogText& message, const LogText& error) {
        PlovyLog::LogException(LogTag, message, error);
    }
    template <typename T>
    static void LogJson(const T& obj) {
        PlovyLog::LogJson(LogTag, obj);
    }
    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogFormat(LogTag, format, args...);
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogWarningFormat(LogTag, format, args...);
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        PlovyLog::LogErrorFormat(LogTag, format, args...);
    }
};

// Runs `step`, logging an exception under the sync's tag instead of letting it out.
template <typename Step>
void Guarded(Step&& step) {
    try {
        step();
    } catch (...) {
        MetaGameLog::LogError(DescribeCurrentException());
    }
}

} // namespace Plovy::MetaGame
