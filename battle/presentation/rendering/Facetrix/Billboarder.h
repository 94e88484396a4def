#pragma once

#include "battle/entities/show/BillboardView.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class Camera;
}

namespace Kestrune::Facetrix {

// Turns a flat sprite toward the battle camera once, when it is enabled and when its entity is shown (the
// camera keeps a fixed angle), with its parent's up vector as up.
class Billboarder final : public Engine::Component, public IBillboard {
public:
    bool billboardV = true;     // keep the vertical component (false: turn about the vertical axis only)
    bool pointAtCamera = false; // face along the camera-to-sprite line instead of the camera's direction

    void OnWillRenderShowObject() override;
    // The point a sprite at `p` looks at for a camera at `c` looking along `f`.
    static Engine::Vector3 Target(Engine::Vector3 p, Engine::Vector3 c, Engine::Vector3 f, bool billboardV, bool pointAtCamera);
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override;

private:
    void Orient(const Engine::Render::Camera* camera);
};

} // namespace Kestrune::Facetrix
