#pragma once

#include <string_view>

namespace Engine {

class GameObject;

// What a clip curve drives on its object: one axis of the transform or of a UI node's anchored position, one
// channel of the colour of every graphic on it, the alpha of its canvas group, or (Custom) a value handed to
// its AnimatedProperties components.
enum class CurveTarget { Custom, LocalPosition, LocalScale, LocalEulerAngles, AnchoredPosition, Color, CanvasAlpha };

struct CurveBinding {
    CurveTarget target = CurveTarget::Custom;
    int channel = 0; // x y z (0 1 2) of a vector, r g b a (0 1 2 3) of a colour

    // "localPosition.x", "localScale.y", "localEulerAngles.z", "anchoredPosition.x", "color.a", "alpha";
    // any other name is Custom.
    static CurveBinding Of(std::string_view property);
};

// Writes a curve's value to `target`.
void ApplyCurve(GameObject& target, const CurveBinding& binding, std::string_view property, float value);

} // namespace Engine
