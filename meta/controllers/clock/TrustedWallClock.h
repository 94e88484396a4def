#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Clock.h"

namespace Kestrune {

// The device's calendar clock as far as the game can vouch for it: while the program runs it never gets
// ahead of the real time elapsed since the first reading (a device clock moved forward is caught up with
// only as real time passes); a clock moved back is followed back.
class TrustedWallClock final : public Engine::WallClock {
public:
    // `realSeconds`: monotonic seconds since start-up (the engine's real time when none is given).
    explicit TrustedWallClock(std::shared_ptr<Engine::WallClock> device, std::function<double()> realSeconds = {});

    int64_t UtcMilliseconds() const override;
    int LocalOffsetSeconds() const override { return device_->LocalOffsetSeconds(); }

private:
    std::shared_ptr<Engine::WallClock> device_;
    std::function<double()> realSeconds_;
    mutable bool anchored_ = false;
    mutable int64_t anchorUtcMs_ = 0;
    mutable double anchorReal_ = 0.0;
};

// A device clock that starts at a given moment and runs with the engine's real time (headless runs that
// choose their date).
class StartedWallClock final : public Engine::WallClock {
public:
    StartedWallClock(int64_t startUtcMs, int offsetSeconds, std::function<double()> realSeconds = {});

    int64_t UtcMilliseconds() const override;
    int LocalOffsetSeconds() const override { return offset_; }

private:
    int64_t startUtcMs_;
    int offset_;
    std::function<double()> realSeconds_;
};

} // namespace Kestrune
