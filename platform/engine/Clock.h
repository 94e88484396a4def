#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

// Monotonic real time in seconds. The system clock in a window; a manual one in headless runs and tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Seconds() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double Seconds() const override;

private:
    int64_t startNs_;
};

class ManualClock final : public Clock {
public:
    double Seconds() const override { return seconds_; }
    void Advance(double seconds) { seconds_ += seconds; }
    void Set(double seconds) { seconds_ = seconds; }

private:
    double seconds_ = 0.0;
};

// Calendar time: UTC milliseconds since 1970 and the device's offset from UTC.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcMilliseconds() const = 0;
    virtual int LocalOffsetSeconds() const = 0;
    int64_t LocalMilliseconds() const { return UtcMilliseconds() + int64_t{LocalOffsetSeconds()} * 1000; }

    // The clock the game reads; the system's unless a test or a headless run installs another.
    static WallClock& Current();
    static std::shared_ptr<WallClock> CurrentShared();
    static void Install(std::shared_ptr<WallClock> clock);
};

class SystemWallClock final : public WallClock {
public:
    int64_t UtcMilliseconds() const override;
    int LocalOffsetSeconds() const override;
};

class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(int64_t utcMs = 0, int offsetSeconds = 0) : utcMs_(utcMs), offset_(offsetSeconds) {}
    int64_t UtcMilliseconds() const override { return utcMs_; }
    int LocalOffsetSeconds() const override { return offset_; }
    void Set(int64_t utcMs) { utcMs_ = utcMs; }
    void Advance(int64_t ms) { utcMs_ += ms; }
    void SetOffset(int seconds) { offset_ = seconds; }

private:
    int64_t utcMs_;
    int offset_;
};

} // namespace Engine
