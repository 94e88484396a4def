/*
 * Translates a curve's property name into a target and channel, and writes values to that target
 * on a game object. Of does the string work once, and ApplyCurve then switches on its result for
 * each value. Vectors and colours are read, changed in one channel and written back whole, so
 * curves on different channels of one object combine.
 */
#include "platform/engine/animation/CurveBinding.h"

#include <utility>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Any axis other than 0 and 1 selects z.
void SetAxis(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

} // namespace

// For "localScale.y" the prefix matches, one character is left, and 'y' - 'x' gives channel 1.
CurveBinding CurveBinding::Of(std::string_view property) {
    if (property == "alpha") return {CurveTarget::CanvasAlpha, 0};
    static const std::pair<std::string_view, CurveTarget> vectors[] = {{"localPosition.", CurveTarget::LocalPosition},
                                                                      {"localScale.", CurveTarget::LocalScale},
                                                                      {"localEulerAngles.", CurveTarget::LocalEulerAngles},
                                                                      {"anchoredPosition.", CurveTarget::AnchoredPosition}};
    for (const auto& [prefix, target] : vectors) {
        // Exactly one character must follow the prefix, so "localPosition.xy" is not taken for an
        // axis.
        if (property.size() != prefix.size() + 1 || !property.starts_with(prefix)) continue;
        const char axis = property.back();
        // An anchored position has two axes only; "anchoredPosition.z" matches no branch and ends
        // as Custom.
        const int limit = target == CurveTarget::AnchoredPosition ? 'y' : 'z';
        if (axis >= 'x' && axis <= limit) return {target, axis - 'x'};
    }
    if (property.size() == 7 && property.starts_with("color.")) {
        constexpr std::string_view channels = "rgba";
        // The position in "rgba" is the channel number: "color.a" gives 3.
        if (size_t c = channels.find(property.back()); c != std::string_view::npos) return {CurveTarget::Color, static_cast<int>(c)};
    }
    return {};
}

// The property name is used only for Custom targets; for the others the binding says everything. A
// target whose component is absent is skipped silently.
void ApplyCurve(GameObject& target, const CurveBinding& binding, std::string_view property, float value) {
    Transform& t = target.transform();
    switch (binding.target) {
    case CurveTarget::LocalPosition: {
        Vector3 p = t.localPosition();
        SetAxis(p, binding.channel, value);
        t.setLocalPosition(p);
        return;
    }
    case CurveTarget::LocalScale: {
        Vector3 s = t.localScale();
        SetAxis(s, binding.channel, value);
        t.setLocalScale(s);
        return;
    }
    case CurveTarget::LocalEulerAngles: {
        Vector3 e = t.localEulerAngles();
        SetAxis(e, binding.channel, value);
        t.setLocalEulerAngles(e);
        return;
    }
    case CurveTarget::AnchoredPosition:
        if (auto* rect = UI::RectTransform::Of(&target)) {
            Vector2 p = rect->anchoredPosition();
            (binding.channel == 0 ? p.x : p.y) = value;
            rect->setAnchoredPosition(p);
        }
        return;
    case CurveTarget::Color:
        // One curve tints all graphics on the object, each keeping its other three channels.
        for (const auto& c : target.components())
            if (auto* graphic = dynamic_cast<UI::Graphic*>(c.get())) {
                Color color = graphic->color();
                (binding.channel == 0 ? color.r : binding.channel == 1 ? color.g : binding.channel == 2 ? color.b : color.a) = value;
                graphic->setColor(color);
            }
        return;
    case CurveTarget::CanvasAlpha:
        if (auto* group = target.GetComponent<UI::CanvasGroup>()) group->alpha = value;
        return;
    case CurveTarget::Custom:
        // Every component that implements AnimatedProperties gets the value with the full property
        // name and has to pick out the names it knows.
        for (const auto& c : target.components())
            if (auto* sink = dynamic_cast<AnimatedProperties*>(c.get())) sink->SetAnimatedFloat(property, value);
        return;
    }
}

} // namespace Engine
