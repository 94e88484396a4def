#pragma once

#include <span>

// Random picks that avoid the previous pick, drawn from the engine's generator.
namespace Kestrune::AimTools {

// -1 for an empty array; otherwise a uniformly chosen element, or, when that equals `last`, the first
// element that differs from `last` (`last` itself when every element equals it).
int SimpleRandomNoRepeatIntArray(std::span<const int> ints, int last);
// 0 when `len` is 0 or less; otherwise a uniform index in [0, len), or, when that equals `lastIdx`, the
// smallest index that differs from it.
int SimpleRandomNoRepeat(int len, int lastIdx);
// Uniform indices in [0, len) drawn until one differs from `lastIdx`. With fewer than two indices there is
// nothing else to draw: the answer is 0.
int RandomNoRepeat(int len, int lastIdx);

} // namespace Kestrune::AimTools
