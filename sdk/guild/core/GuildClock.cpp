#include "sdk/guild/core/GuildClock.h"

#include <ctime>

namespace Plovy::Guild {

namespace {

constexpr int64_t kUnixEpochSinceYearOne = 62135596800;

std::function<int64_t()>& Source() {
    static std::function<int64_t()> source;
    return source;
}

} // namespace

int64_t GuildClock::LocalSecondsSinceYearOne() {
    if (Source()) return Source()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return kUnixEpochSinceYearOne + static_cast<int64_t>(now) + local.tm_gmtoff;
}

void GuildClock::SetSource(std::function<int64_t()> source) { Source() = std::move(source); }

} // namespace Plovy::Guild
