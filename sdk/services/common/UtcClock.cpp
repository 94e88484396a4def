#include "sdk/services/common/UtcClock.h"

#include <chrono>

namespace Plovy::Services {

namespace {

UtcClock::Source& CurrentSource() {
    static UtcClock::Source source;
    return source;
}

} // namespace

int64_t UtcClock::NowMilliseconds() {
    if (const Source& source = CurrentSource()) return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void UtcClock::SetSource(Source source) { CurrentSource() = std::move(source); }

} // namespace Plovy::Services
