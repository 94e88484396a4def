#include "sdk/core/log/PlovyLog.h"

#include <atomic>
#include <string>
#include <vector>

#include <fmt/args.h>

#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy {

namespace {

std::atomic<DLogType>& MinimumType() {
    static std::atomic<DLogType> type{DLogType::Log};
    return type;
}

void WriteRaw(Platform::LogLevel level, std::string_view text) {
    Platform::SdkPlatform::Log()->Write(level, text);
}

} // namespace

DLogType PlovyLog::MinLogType() { return MinimumType().load(); }

void PlovyLog::SetMinLogType(DLogType type) { MinimumType().store(type); }

bool PlovyLog::IsShow(DLogType type) {
    return Platform::SdkPlatform::Log()->Enabled() && static_cast<int>(type) >= static_cast<int>(MinLogType());
}

void PlovyLog::Write(DLogType type, std::string_view tag, const LogText& obj) {
    if (IsShow(type)) OutputLog(type, tag, obj.str());
}

void PlovyLog::WriteFormat(DLogType type, std::string_view tag, std::string_view format,
                           std::initializer_list<std::string> args) {
    std::string text;
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const std::string& arg : args) store.push_back(arg);
        text = fmt::vformat(format, store);
    } catch (...) {
        WriteRaw(Platform::LogLevel::Error, format);
        WriteRaw(Platform::LogLevel::Error, DescribeCurrentException());
        return;
    }
    OutputLog(type, tag, text);
}

void PlovyLog::LogException(std::string_view tag, const LogText& msg, const LogText& error) {
    if (!IsShow(DLogType::Error)) return;
    Log(tag, msg);
    LogErrorFormat(tag, "[Exception]{0}", error.str());
}

void PlovyLog::OutputLog(DLogType type, std::string_view tag, std::string_view msg) {
    Platform::LogLevel level;
    switch (type) {
    case DLogType::Log: level = Platform::LogLevel::Info; break;
    case DLogType::Warning: level = Platform::LogLevel::Warning; break;
    case DLogType::Error: level = Platform::LogLevel::Error; break;
    default: return;
    }
    std::string line;
    line.reserve(LogTag.size() + tag.size() + msg.size() + 8);
    line.append("[").append(LogTag);
    if (!tag.empty()) line.append("][").append(tag);
    line.append("]: ").append(msg).append(" ");
    WriteRaw(level, line);
}

} // namespace Plovy
