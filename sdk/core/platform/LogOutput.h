#pragma once

#include <mutex>
#include <string_view>

namespace Plovy::Platform {

enum class LogLevel { Info, Warning, Error };

// Where the SDK's log lines end up: the host's information, warning and error logs.
class LogOutput {
public:
    virtual ~LogOutput() = default;
    // Whether the host's logger is switched on; lines are only built when it is.
    virtual bool Enabled() const { return true; }
    // Called from any thread.
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// Standalone output: one line per call on stderr, "info", "warning" or "error" first.
class StderrLogOutput final : public LogOutput {
public:
    void Write(LogLevel level, std::string_view line) override;

private:
    std::mutex mutex_;
};

// Drops every line (benchmarks, quiet runs).
class NullLogOutput final : public LogOutput {
public:
    bool Enabled() const override { return false; }
    void Write(LogLevel, std::string_view) override {}
};

} // namespace Plovy::Platform
