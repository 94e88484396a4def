/*
 * Draws a sprite as one textured quad. The object's placement gives both the culling sphere and
 * the quad, and Draw reads it once for the two. EmitAt picks the quad's axes from the alignment,
 * takes size, anchor and texture rectangle from the sprite or else from the renderer's own fields,
 * then writes four corners into the queue. The tint and sort key come from the look that the base
 * class caches.
 */
#include "platform/engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Lanes.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::Render {

// Centred on the object's position, which is where the pivot lies, not on the middle of the
// picture. A 1 by 2 picture at scale 1 gets a radius of sqrt(5), about 2.24.
[[gnu::always_inline]] inline BoundingSphere SpriteRenderer::Sphere(const Transform::Placement& pose) const {
    const Vector3 origin = pose.position, s = pose.scale;
    Vector2 ws = size;
    if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0)
        ws = {sprite->rect.width / sprite->pixelsPerUnit, sprite->rect.height / sprite->pixelsPerUnit};
    // The pivot may sit at an edge: the whole diagonal covers the picture around it.
    return {origin, Vector2(ws.x * std::fabs(s.x), ws.y * std::fabs(s.y)).magnitude()};
}

BoundingSphere SpriteRenderer::bounds() const { return Sphere(gameObject()->transform().placement()); }

// Uses Sphere directly, as Draw does, so a kind that overrides bounds() does not change its
// culling by that alone.
bool SpriteRenderer::VisibleTo(const SphereCuller& culler) const {
    const BoundingSphere b = Sphere(gameObject()->transform().placement());
    return culler.Visible(b.centre, b.radius);
}

[[gnu::always_inline]] inline void SpriteRenderer::EmitAt(RenderQueue& queue, const CameraView& camera,
                                                          const Transform::Placement& pose) {
    const ResolvedLook& l = look();
    const Transform& t = gameObject()->transform();
    const Vector3 scale = pose.scale, origin = pose.position;
    // The quad's axes in lanes: the camera's each with the four bytes after it in the view.
    const auto lanes = [](Vector3 v) { return Lanes{v.x, v.y, v.z, 0.0f}; };
    Lanes right{}, up{};
    switch (alignment) {
    case SpriteAlignment::Billboard:
        // The load takes four floats from a three-float vector, so in CameraView another four
        // bytes must follow both `right` and `up`. The fourth lane is never used for a corner.
        right = LoadColumn(&camera.right.x);
        up = LoadColumn(&camera.up.x);
        break;
    case SpriteAlignment::Ground:
        right = lanes(t.right());
        up = lanes(t.forward());
        break;
    case SpriteAlignment::Transform:
        right = lanes(t.right());
        up = lanes(t.up());
        break;
    }
    Vector2 worldSize = size, anchor = pivot;
    Vector2 uv0{0, 0}, uv1{1, 1}; // top left, bottom right of the texture rectangle
    // The renderer's own texture goes before the material's; a sprite with a usable rectangle
    // overrides both below.
    int tex = texture ? texture : l.texture;
    if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        const Rect& r = sprite->rect;
        float tw = std::max(sprite->textureSize.x, 1.0f), th = std::max(sprite->textureSize.y, 1.0f);
        // Pixels become world units and the pixel pivot a fraction: a 64 by 32 rectangle at 32
        // pixels per unit is 2 by 1 units, and a pivot of (32, 0) becomes (0.5, 0).
        worldSize = {r.width / sprite->pixelsPerUnit, r.height / sprite->pixelsPerUnit};
        anchor = {sprite->pivot.x / r.width, sprite->pivot.y / r.height};
        // The sprite's rectangle is flipped in v. In a 256 by 256 texture, x 64..128 and y
        // 128..192 give uv0 (0.25, 0.25) and uv1 (0.5, 0.5).
        uv0 = {r.x / tw, 1.0f - r.yMax() / th};
        uv1 = {r.xMax() / tw, 1.0f - r.y / th};
        tex = sprite->texture;
    }
    // Flipping swaps texture coordinates only, so the corners and the pivot stay where they are.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    WorldVertex* quad = queue.AddQuadItem(kind_, sortKey(l), tex, origin, l.hitColor);
    // On the ground the picture's height runs along the object's forward axis, so z scales it
    // instead of y. With w = 2, h = 3 and anchor (0.5, 0), the corners run from -1 to 1 along
    // `right` and from 0 to 3 along `up`, measured from the position.
    float w = worldSize.x * scale.x, h = worldSize.y * (alignment == SpriteAlignment::Ground ? scale.z : scale.y);
    // Each lane sums as a coordinate of the corners would one by one: left + bottom, then up * h, then right * w.
    const Lanes bottomLeft = (LoadColumn(&pose.position.x) - right * (anchor.x * w)) + up * (-anchor.y * h);
    const Lanes topLeft = bottomLeft + up * h;
    const Lanes topRight = topLeft + right * w, bottomRight = bottomLeft + right * w;
    const Vector3 corners[4] = {{bottomLeft[0], bottomLeft[1], bottomLeft[2]},
                                {topLeft[0], topLeft[1], topLeft[2]},
                                {topRight[0], topRight[1], topRight[2]},
                                {bottomRight[0], bottomRight[1], bottomRight[2]}};
    // The sprite's colour multiplies the material's tint, alpha included; the hit colour travels
    // apart, with the queue item.
    Color c{color.r * l.tint.r, color.g * l.tint.g, color.b * l.tint.b, color.a * l.tint.a};
    RenderQueue::WriteQuad(quad, corners, uv0, uv1, c);
}

void SpriteRenderer::Emit(RenderQueue& queue, const CameraView& camera) {
    EmitAt(queue, camera, gameObject()->transform().placement());
}

// Calls EmitAt and not the virtual Emit, so a derived kind that overrides Emit alone would not be
// reached from here.
bool SpriteRenderer::Draw(const SphereCuller& culler, RenderQueue& queue, const CameraView& camera) {
    const Transform::Placement pose = gameObject()->transform().placement();
    const BoundingSphere b = Sphere(pose);
    if (!culler.Visible(b.centre, b.radius)) return false;
    EmitAt(queue, camera, pose);
    return true;
}

void SpriteRenderer::ApplyProperties(const nlohmann::json& p) {
    Renderer::ApplyProperties(p);
    UI::ReadVector2(p, "size", size);
    UI::ReadVector2(p, "pivot", pivot);
    // Has its own key because the base class reads "color" into the material; when both are given
    // they multiply in EmitAt.
    UI::ReadColor(p, "spriteColor", color);
    UI::Read(p, "flipX", flipX);
    UI::Read(p, "flipY", flipY);
    if (auto it = p.find("sprite"); it != p.end() && it->is_string()) {
        const std::string name = it->get<std::string>();
        // An image path gives the image as a sprite; a bare name gives generated placeholder art.
        if (name.find('/') != std::string::npos)
            sprite = UI::Sprites::Load(name);
        else
            texture = UI::Textures::ForPlaceholder(name);
    }
    static const std::pair<const char*, SpriteAlignment> names[] = {
        {"Billboard", SpriteAlignment::Billboard}, {"Ground", SpriteAlignment::Ground}, {"Transform", SpriteAlignment::Transform}};
    UI::ReadEnum(p, "alignment", alignment, names);
}

} // namespace Engine::Render
