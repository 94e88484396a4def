#pragma once

#include <cstdint>
#include <functional>

namespace Plovy::Services {

// The services' calendar clock: UTC milliseconds since 1970. The system clock unless a host or a test sets
// another source. Main thread only.
class UtcClock {
public:
    using Source = std::function<int64_t()>;

    static int64_t NowMilliseconds();
    // Whole seconds, truncated.
    static int64_t NowSeconds() { return NowMilliseconds() / 1000; }
    // None goes back to the system clock.
    static void SetSource(Source source);
};

} // namespace Plovy::Services
