#pragma once

namespace Kestrune {

// Bits of the timed states an entity holds.
enum class StateType : int { None = 0, Born = 1, Hit = 2, Die = 4, Escape = 8 };

constexpr StateType operator|(StateType a, StateType b) {
    return static_cast<StateType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool SharesBit(int bits, StateType type) { return (bits & static_cast<int>(type)) != 0; }

} // namespace Kestrune
