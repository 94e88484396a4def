#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class WallClock;
}

namespace Program {

// The device clock the game reads for one run: the installed one, or one that starts at `startText` (ISO 8601
// with its UTC offset, "2026-12-27T10:00:00+01:00") and runs with the frames; either way never ahead of the
// real time elapsed. The clock installed before comes back when the scope ends.
class DeviceClockScope {
public:
    // None with the reason when the text is not such a date.
    static std::unique_ptr<DeviceClockScope> Install(const std::string& startText, std::string* error);
    ~DeviceClockScope();

private:
    explicit DeviceClockScope(std::shared_ptr<Engine::WallClock> previous) : previous_(std::move(previous)) {}
    std::shared_ptr<Engine::WallClock> previous_;
};

// The meta-game's state for the run summary; null before start-up.
nlohmann::ordered_json MetaSummary();

} // namespace Program
