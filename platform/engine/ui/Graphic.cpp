/*
 * Gives graphics a RectTransform on Awake, which rectTransform and HitTest rely on because they
 * dereference it, and derives the mapping from node space to screen.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

void Graphic::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject()->AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const { return *RectTransform::Of(gameObject()); }

ScreenMapping Graphic::mapping() const {
    // The axes are differences from the transformed origin, which removes the translation: at
    // (100, 50) with scale 2, ex is (2, 0) and local (10, 5) maps to (120, 60).
    const Transform& t = gameObject()->transform();
    Vector3 o = t.TransformPoint({0, 0, 0});
    Vector3 x = t.TransformPoint({1, 0, 0});
    Vector3 y = t.TransformPoint({0, 1, 0});
    return {{o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

bool Graphic::HitTest(Vector2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

void Graphic::ApplyProperties(const nlohmann::json& p) {
    ReadColor(p, "color", color_);
    Read(p, "raycastTarget", raycastTarget_);
}

} // namespace Engine::UI
