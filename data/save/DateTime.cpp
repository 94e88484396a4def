/*
 * Converts dates between clock milliseconds, 100 ns ticks and ISO 8601 text. Ticks count on the
 * date's own clock; a local offset is only carried along until ToUtc subtracts it or ToIsoText
 * prints it. Parse reads from left to right, with ReadDigits and Expect moving one shared position
 * and throwing on a mismatch.
 */
#include "data/save/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Clock.h"

namespace Kestrune {
namespace {

constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86'400;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = DateTime::kUnixEpochTicks / kTicksPerDay;

// from_chars stops at the first character it cannot use, so comparing its end is what rejects "7:"
// where two digits are due. pos moves only on success.
int ReadDigits(std::string_view text, size_t& pos, size_t count) {
    if (pos + count > text.size()) throw std::invalid_argument("date text too short");
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + count, value);
    if (ec != std::errc{} || end != text.data() + pos + count) throw std::invalid_argument("bad digits in date");
    pos += count;
    return value;
}

void Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) throw std::invalid_argument("bad date text");
    ++pos;
}

} // namespace

// ms must already be on the clock that kind names, since a local offset is stored but not added.
// Other kinds store offset 0, so a stray argument cannot make equal dates differ.
DateTime DateTime::FromUnixMilliseconds(int64_t ms, DateTimeKind kind, int offsetSeconds) {
    return {kUnixEpochTicks + ms * kTicksPerMillisecond, kind, kind == DateTimeKind::Local ? offsetSeconds : 0};
}

DateTime DateTime::UtcNow(const Engine::WallClock& clock) {
    return FromUnixMilliseconds(clock.UtcMilliseconds(), DateTimeKind::Utc);
}

DateTime DateTime::LocalNow(const Engine::WallClock& clock) {
    return FromUnixMilliseconds(clock.LocalMilliseconds(), DateTimeKind::Local, clock.LocalOffsetSeconds());
}

DateTime DateTime::AddSeconds(double seconds) const {
    DateTime d = *this;
    const double ticks = static_cast<double>(d.ticks) + seconds * static_cast<double>(kTicksPerSecond);
    // Clamped while still a double, because a sum beyond the int64_t range could not be converted.
    d.ticks = ticks <= 0.0 ? 0 : ticks >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<int64_t>(std::llround(ticks));
    return d;
}

int64_t DateTime::SecondsSince(const DateTime& earlier) const { return (ticks - earlier.ticks) / kTicksPerSecond; }

DateTime DateTime::ToUtc() const {
    if (kind != DateTimeKind::Local) return {ticks, DateTimeKind::Utc, 0};
    // 10:00 at offset 3600 becomes 09:00. Close to the start of year 1 the ticks can turn
    // negative.
    return {ticks - int64_t{offsetSeconds} * kTicksPerSecond, DateTimeKind::Utc, 0};
}

std::string DateTime::ToIsoText() const {
    using namespace std::chrono;
    int64_t days = ticks / kTicksPerDay;
    int64_t rest = ticks % kTicksPerDay;
    // Division truncates toward zero, so negative ticks need a borrow: one hour below zero gives
    // day 0 and minus one hour, corrected to day -1 and 23:00.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    year_month_day ymd{sys_days{std::chrono::days{days - kEpochDays}}};
    int64_t secondsOfDay = rest / kTicksPerSecond;
    int64_t fraction = rest % kTicksPerSecond;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                                   static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                                   secondsOfDay / 3600, secondsOfDay / 60 % 60, secondsOfDay % 60);
    if (fraction != 0) {
        // Padding to seven digits keeps the place value: 500 ticks become "0000500" and then
        // ".00005".
        std::string digits = fmt::format("{:07}", fraction);
        digits.erase(digits.find_last_not_of('0') + 1);
        text += '.';
        text += digits;
    }
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        int offset = offsetSeconds;
        // Taken before the split, because an offset of -1800 has zero hours and "-00:30" would
        // lose its minus.
        char sign = offset < 0 ? '-' : '+';
        offset = std::abs(offset);
        text += fmt::format("{}{:02}:{:02}", sign, offset / 3600, offset / 60 % 60);
    }
    return text;
}

DateTime DateTime::Parse(std::string_view text) {
    using namespace std::chrono;
    size_t pos = 0;
    int y = ReadDigits(text, pos, 4);
    Expect(text, pos, '-');
    int mo = ReadDigits(text, pos, 2);
    Expect(text, pos, '-');
    int d = ReadDigits(text, pos, 2);
    Expect(text, pos, 'T');
    int h = ReadDigits(text, pos, 2);
    Expect(text, pos, ':');
    int mi = ReadDigits(text, pos, 2);
    Expect(text, pos, ':');
    int s = ReadDigits(text, pos, 2);
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Checked before the conversion to days, so that 30 February throws. Year 0 needs its own
    // test, as std::chrono accepts it.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) throw std::invalid_argument("date out of range");
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        size_t n = pos - start;
        if (n == 0 || n > 7) throw std::invalid_argument("bad fraction in date");
        // pos already stands behind the digits, so a copy is moved. ".5" reads 5, and six
        // multiplications by ten give 5,000,000 ticks.
        size_t p = start;
        fraction = ReadDigits(text, p, n);
        for (size_t i = n; i < 7; ++i) fraction *= 10;
    }
    DateTime result;
    int64_t days = sys_days{ymd}.time_since_epoch().count() + kEpochDays;
    // The ticks keep the time as written; a zone read below sets only the kind and offset.
    result.ticks = days * kTicksPerDay + (int64_t{h} * 3600 + mi * 60 + s) * kTicksPerSecond + fraction;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
        result.kind = DateTimeKind::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = ReadDigits(text, pos, 2);
        Expect(text, pos, ':');
        int om = ReadDigits(text, pos, 2);
        result.kind = DateTimeKind::Local;
        result.offsetSeconds = sign * (oh * 3600 + om * 60);
    }
    if (pos != text.size()) throw std::invalid_argument("trailing text in date");
    return result;
}

} // namespace Kestrune
