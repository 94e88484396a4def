#include "sdk/core/platform/LogOutput.h"

#include <cstdio>

namespace Plovy::Platform {

namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void StderrLogOutput::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

} // namespace Plovy::Platform
