#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Transform.h"

namespace Engine::UI {
struct Sprite;
}

namespace Engine::Render {

enum class SpriteAlignment : uint8_t { Billboard, Ground, Transform };

// A picture standing on the ground plane: `size` world units, anchored at `pivot` (0..1 of the picture;
// (0.5, 0) stands it on its feet), facing the camera (Billboard), lying on the ground (Ground) or in the
// object's own X-Y plane (Transform). With a `sprite` (a frame of a sheet) the texture rectangle, size and
// pivot are the sprite's; otherwise the texture is `texture`, or the material's "_MainTex" when that is 0.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<const UI::Sprite> sprite;
    int texture = 0;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.0f};
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    SpriteAlignment alignment = SpriteAlignment::Billboard;

    BoundingSphere bounds() const override;
    bool VisibleTo(const SphereCuller& culler) const override;
    void Emit(RenderQueue& queue, const CameraView& camera) override;
    // Culls and emits this kind's quad from one read of the pose: a kind that emits otherwise draws through
    // Renderer::Draw.
    bool Draw(const SphereCuller& culler, RenderQueue& queue, const CameraView& camera) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    DrawKind kind_ = DrawKind::Sprite;

private:
    // The bounds and the quad at the object's placement `pose`, inlined into their users: culling takes the
    // sphere in registers.
    BoundingSphere Sphere(const Transform::Placement& pose) const;
    void EmitAt(RenderQueue& queue, const CameraView& camera, const Transform::Placement& pose);
};

// A mark painted flat on the ground (scorch, warning circle): a ground-aligned sprite that sorts as a decal.
class DecalRenderer final : public SpriteRenderer {
public:
    DecalRenderer() {
        alignment = SpriteAlignment::Ground;
        pivot = {0.5f, 0.5f};
        kind_ = DrawKind::Decal;
    }
};

} // namespace Engine::Render
