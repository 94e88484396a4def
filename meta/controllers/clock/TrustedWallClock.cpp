/*
 * Two calendar clocks built on a count of real seconds: one uses it to limit how far the device
 * clock may run ahead, the other adds it to a chosen start.
 */
#include "meta/controllers/clock/TrustedWallClock.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"

namespace Kestrune {

namespace {

std::function<double()> OrEngineTime(std::function<double()> realSeconds) {
    if (realSeconds) return realSeconds;
    return [] { return Engine::Time::realtimeSinceStartup(); };
}

int64_t Milliseconds(double seconds) { return static_cast<int64_t>(std::floor(seconds * 1000.0)); }

} // namespace

TrustedWallClock::TrustedWallClock(std::shared_ptr<Engine::WallClock> device, std::function<double()> realSeconds)
    : device_(std::move(device)), realSeconds_(OrEngineTime(std::move(realSeconds))) {}

int64_t TrustedWallClock::UtcMilliseconds() const {
    const int64_t device = device_->UtcMilliseconds();
    const double real = realSeconds_();
    // A real-time source that restarted (a new run in the same process) starts a new reckoning.
    if (!anchored_ || real < anchorReal_) {
        anchored_ = true;
        anchorUtcMs_ = device;
        anchorReal_ = real;
        return device;
    }
    // With the anchor at 1,000,000 ms and 5 s gone since, the limit is 1,005,000: a device reading
    // of 4,600,000 gives 1,005,000, one of 900,000 is returned as it is. The anchor stays put, so
    // a clock set back and then right again is followed both ways.
    return std::min(device, anchorUtcMs_ + Milliseconds(real - anchorReal_));
}

StartedWallClock::StartedWallClock(int64_t startUtcMs, int offsetSeconds, std::function<double()> realSeconds)
    : startUtcMs_(startUtcMs), offset_(offsetSeconds), realSeconds_(OrEngineTime(std::move(realSeconds))) {}

int64_t StartedWallClock::UtcMilliseconds() const { return startUtcMs_ + Milliseconds(realSeconds_()); }

} // namespace Kestrune
