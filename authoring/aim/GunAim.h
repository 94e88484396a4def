#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class Animator;
class Collider;
class Transform;
namespace Render {
class Material;
}
namespace UI {
class Text;
}
} // namespace Engine

namespace Kestrune {

// The decal look shared by the shooters: the projector material takes `color` before each decal.
struct DecalLook {
    uint32_t hitMask = Engine::LayerMask::kEverything;
    std::shared_ptr<Engine::Render::Material> projector;
    Engine::Color color = Engine::Color::white();
    float size = 1.0f;
    float depth = 0.5f;
};

// Every physics step casts a ray 10 units along the object's forward axis and paints a decal, turned at
// random about the surface normal, where it hits.
class DecalShooter final : public Engine::Component, public DecalLook {
public:
    int decals() const { return decals_; }

protected:
    void FixedUpdate() override;

private:
    Engine::Collider* m_LastCollider = nullptr;
    Engine::Vector3 m_LastPosition;
    Engine::Vector3 m_LastNormal;
    int decals_ = 0;
};

// Circles `enimy` about its up axis at 100 degrees a second; a press of the primary button shoots a ray 20
// units along the forward axis and paints a decal (half-depth 0.6) where it hits.
class GunMotion final : public Engine::Component, public DecalLook {
public:
    Engine::Transform* enimy = nullptr;
    int shots() const { return shots_; }
    int hits() const { return hits_; }

protected:
    void Update() override;

private:
    int shots_ = 0;
    int hits_ = 0;
};

// The hero's gun-aim test: each press of the primary button turns the aim 10 degrees further and fires the
// gun animation toward it; 0.6 s after the last press the gun rests.
class Test final : public Engine::Component {
public:
    // Where the aim is shown ("射击指向方向：" and the aim); none shows nothing.
    Engine::UI::Text* label = nullptr;

    float aim() const { return param; }
    // The gun animation's direction class (1 front, 2 left side, 3 right side) and its ratio within that class,
    // for an angle relative to the object's heading.
    static int DirectionClass(float relativeAngle);
    static float DirectionRatio(float relativeAngle);
    // The aim relative to the heading of the object's forward axis, from 0 up to 360.
    float RelativeAngle() const;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Animator* heroAnimator = nullptr;
    float param = 0.0f;
    float lifeTime = 0.0f;
};

} // namespace Kestrune
