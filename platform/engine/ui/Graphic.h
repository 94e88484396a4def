#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/DrawList.h"

namespace Engine::UI {

class RectTransform;
class Canvas;

// Maps a node's own space to screen pixels (affine: origin and the images of the unit axes).
struct ScreenMapping {
    Vector2 origin;
    Vector2 ex;
    Vector2 ey;
    Vector2 operator()(float x, float y) const { return origin + ex * x + ey * y; }
    // Screen pixels per unit along x (the node's scale on screen).
    float scale() const { return ex.magnitude(); }
};

// Base of everything that draws on a canvas: a colour, and whether it can be hit by the pointer.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // A colour the drawing multiplies in, set by the widget that drives this graphic (button states).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& rectTransform() const;
    ScreenMapping mapping() const;
    // Appends this graphic's geometry.
    virtual void Populate(MeshBuilder& mesh) = 0;
    // Whether a screen point inside the rectangle counts as a hit (filled images refine it).
    virtual bool HitTest(Vector2 screenPoint) const;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Awake() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace Engine::UI
