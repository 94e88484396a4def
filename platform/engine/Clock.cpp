/*
 * Reads the system's steady and calendar clocks, and holds the one wall clock shared by the whole
 * process, which is created on first use.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>

namespace Engine {

namespace {

int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::shared_ptr<WallClock>& InstalledWallClock() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}

} // namespace

// Seconds() counts from this moment; keeping the start as integer nanoseconds leaves the
// subtraction exact.
SystemClock::SystemClock() : startNs_(SteadyNs()) {}

double SystemClock::Seconds() const { return static_cast<double>(SteadyNs() - startNs_) * 1e-9; }

WallClock& WallClock::Current() { return *InstalledWallClock(); }

std::shared_ptr<WallClock> WallClock::CurrentShared() { return InstalledWallClock(); }

void WallClock::Install(std::shared_ptr<WallClock> clock) {
    // Null puts a system clock back, so Current() has an object to dereference. A reference from
    // Current() lasts only while something still owns that clock.
    InstalledWallClock() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

int64_t SystemWallClock::UtcMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemWallClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC, daylight saving included: two hours ahead gives 7200.
    return static_cast<int>(local.tm_gmtoff);
}

} // namespace Engine
