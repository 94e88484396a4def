#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "sdk/core/log/LogText.h"
#include "sdk/core/platform/LogOutput.h"

namespace Plovy::SQL {

// The table store's own log lines: "[SQL] " and the message, at the matching level of the host's log.
// Assertions write nothing. Format texts use numbered placeholders {0}, {1}, ...
class SQLLog {
public:
    static constexpr std::string_view LogTag = "SQL";

    static void Log(const LogText& obj) { Write(Platform::LogLevel::Info, obj.str()); }
    static void LogWarning(const LogText& obj) { Write(Platform::LogLevel::Warning, obj.str()); }
    static void LogError(const LogText& obj) { Write(Platform::LogLevel::Error, obj.str()); }
    static void LogAssertion(const LogText&) {}

    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        WriteFormat(Platform::LogLevel::Info, format, {LogText(args).str()...});
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        WriteFormat(Platform::LogLevel::Warning, format, {LogText(args).str()...});
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        WriteFormat(Platform::LogLevel::Error, format, {LogText(args).str()...});
    }

    // Whether lines are written at all; callers skip building costly texts otherwise.
    static bool Enabled();

private:
    static void Write(Platform::LogLevel level, std::string_view message);
    static void WriteFormat(Platform::LogLevel level, std::string_view format, std::initializer_list<std::string> args);
};

} // namespace Plovy::SQL
