#pragma once

#include <vector>

#include "platform/engine/math/Color.h"

namespace Kestrune {

// Colours over a normalized time 0 to 1, interpolated linearly between keys; before the first key the
// first colour holds, after the last key the last. No keys give white.
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        Engine::Color color;
    };
    std::vector<Key> keys; // sorted by time

    Engine::Color Evaluate(float time) const;
};

// A colour-over-time value: one colour, two colours, a gradient, or two gradients. With two of a kind the
// value lies between them by `lerp` (0 the first, 1 the second).
struct ColorOverTime {
    enum class Mode { Color, TwoColors, Gradient, TwoGradients };

    Mode mode = Mode::Color;
    Engine::Color colorMin = Engine::Color::white();
    Engine::Color colorMax = Engine::Color::white();
    ColorGradient gradientMin;
    ColorGradient gradientMax;

    // Whether Evaluate reads its time: only the gradients change with it.
    bool ReadsTime() const { return mode == Mode::Gradient || mode == Mode::TwoGradients; }

    // Inline: every hit enemy's colour asks each frame, most often of one colour.
    Engine::Color Evaluate(float time, float lerp = 1.0f) const {
        switch (mode) {
        case Mode::Color: return colorMax;
        case Mode::TwoColors: return Engine::Color::Lerp(colorMin, colorMax, lerp);
        case Mode::Gradient: return gradientMax.Evaluate(time);
        case Mode::TwoGradients:
            return Engine::Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
        }
        return colorMax;
    }
};

} // namespace Kestrune
