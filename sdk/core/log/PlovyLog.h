#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/LogText.h"

namespace Plovy {

enum class DLogType : int { Log = 1, Warning = 2, Error = 3, Assert = 4, NoLog = 999 };

// The SDK's logger. Lines read "[PlovyLog][tag]: message " ("[PlovyLog]: message " without a tag) and go
// to the host's information, warning or error log; Assert lines are never written. Callable from any thread.
// Format texts use numbered placeholders {0}, {1}, ...; an empty tag means no tag.
class PlovyLog {
public:
    static constexpr std::string_view LogTag = "PlovyLog";

    static DLogType MinLogType();
    static void SetMinLogType(DLogType type);
    // Whether a line of that level is written.
    static bool IsShow(DLogType type);

    static void Log(const LogText& obj) { Write(DLogType::Log, {}, obj); }
    static void Log(std::string_view tag, const LogText& obj) { Write(DLogType::Log, tag, obj); }
    static void LogWarning(const LogText& obj) { Write(DLogType::Warning, {}, obj); }
    static void LogWarning(std::string_view tag, const LogText& obj) { Write(DLogType::Warning, tag, obj); }
    static void LogError(const LogText& obj) { Write(DLogType::Error, {}, obj); }
    static void LogError(std::string_view tag, const LogText& obj) { Write(DLogType::Error, tag, obj); }
    static void LogAssertion(const LogText& obj) { Write(DLogType::Assert, {}, obj); }
    static void LogAssertion(std::string_view tag, const LogText& obj) { Write(DLogType::Assert, tag, obj); }

    template <typename... Args>
    static void LogFormat(std::string_view tag, std::string_view format, const Args&... args) {
        if (IsShow(DLogType::Log)) WriteFormat(DLogType::Log, tag, format, {LogText(args).str()...});
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view tag, std::string_view format, const Args&... args) {
        if (IsShow(DLogType::Warning)) WriteFormat(DLogType::Warning, tag, format, {LogText(args).str()...});
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view tag, std::string_view format, const Args&... args) {
        if (IsShow(DLogType::Error)) WriteFormat(DLogType::Error, tag, format, {LogText(args).str()...});
    }

    // The object's JSON at level Log; nothing for an absent object.
    template <typename T>
    static void LogJson(const T& obj) {
        LogJson(std::string_view{}, obj);
    }
    template <typename T>
    static void LogJson(std::string_view tag, const T& obj);
    // Under the tag tag + "[" + key + "]".
    template <typename T>
    static void LogJson(std::string_view tag, std::string_view key, const T& obj) {
        LogJson(std::string(tag) + "[" + std::string(key) + "]", obj);
    }

    // The message at level Log, then "[Exception]" and the error at level Error; nothing unless Error is shown.
    static void LogException(std::string_view tag, const LogText& msg, const LogText& error);

    static void OutputLog(DLogType type, std::string_view tag, std::string_view msg);

private:
    static void Write(DLogType type, std::string_view tag, const LogText& obj);
    static void WriteFormat(DLogType type, std::string_view tag, std::string_view format,
                            std::initializer_list<std::string> args);
};

template <typename T>
void PlovyLog::LogJson(std::string_view tag, const T& obj) {
    if (DataConvert::IsAbsent(obj) || !IsShow(DLogType::Log)) return;
    try {
        Log(tag, DataConvert::ToJson(obj));
    } catch (...) {
        LogError(tag, "LogJsonError:" + DescribeCurrentException());
    }
}

} // namespace Plovy
