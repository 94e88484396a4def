/*
 * Puts the tag in front of each SQL message and passes it to the platform's log, dropping it when
 * that log is disabled.
 */
#include "sdk/core/sql/SQLLog.h"

#include <fmt/args.h>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::SQL {

namespace {

std::string Prefixed(std::string_view message) {
    std::string line;
    // The extra 3 characters are the two brackets and the space.
    line.reserve(SQLLog::LogTag.size() + message.size() + 3);
    return line.append("[").append(SQLLog::LogTag).append("] ").append(message);
}

} // namespace

bool SQLLog::Enabled() { return Platform::SdkPlatform::Log()->Enabled(); }

void SQLLog::Write(Platform::LogLevel level, std::string_view message) {
    const auto output = Platform::SdkPlatform::Log();
    if (output->Enabled()) output->Write(level, Prefixed(message));
}

void SQLLog::WriteFormat(Platform::LogLevel level, std::string_view format, std::initializer_list<std::string> args) {
    const auto output = Platform::SdkPlatform::Log();
    if (!output->Enabled()) return;
    // The tag is joined before formatting, so it passes through fmt as part of the format text.
    const std::string prefixed = Prefixed(format);
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const std::string& arg : args) store.push_back(arg);
        output->Write(level, fmt::vformat(prefixed, store));
    } catch (...) {
        // A format that does not fit its arguments, such as {1} with one argument, is written
        // unformatted at Error level, followed by the reason.
        output->Write(Platform::LogLevel::Error, prefixed);
        output->Write(Platform::LogLevel::Error, DescribeCurrentException());
    }
}

} // namespace Plovy::SQL
