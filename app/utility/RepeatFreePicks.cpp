/*
 * Draws random picks that steer away from the previous one, over values or over indices. Two
 * functions draw once and swap a repeat for a fixed substitute, which therefore comes up more
 * often; the third redraws instead, which keeps the remaining choices even.
 */
#include "app/utility/RepeatFreePicks.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace Kestrune::AimTools {

int SimpleRandomNoRepeatIntArray(std::span<const int> ints, int last) {
    if (ints.empty()) return -1;
    const int picked = ints[static_cast<size_t>(Engine::Random::Shared().Range(0, static_cast<int>(ints.size())))];
    if (picked != last) return picked;
    auto other = std::ranges::find_if(ints, [last](int value) { return value != last; });
    return other == ints.end() ? last : *other;
}

int SimpleRandomNoRepeat(int len, int lastIdx) {
    if (len <= 0) return 0;
    const int picked = Engine::Random::Shared().Range(0, len);
    if (picked != lastIdx) return picked;
    // With len 3 and lastIdx 2, index 0 comes up in two of three draws.
    return lastIdx == 0 && len > 1 ? 1 : 0;
}

int RandomNoRepeat(int len, int lastIdx) {
    // Without this exit, len 1 and lastIdx 0 would loop forever.
    if (len < 2) return 0;
    int picked;
    do {
        picked = Engine::Random::Shared().Range(0, len);
    } while (picked == lastIdx);
    return picked;
}

} // namespace Kestrune::AimTools
