#include "battle/presentation/rendering/PlovySpriteRenderer.h"

#include <algorithm>

#include "battle/presentation/rendering/InstancedSpriteHelper.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune {

using Engine::Render::SpriteAlignment;

int PlovySpriteRenderer::Texture(const Engine::Render::ResolvedLook& l) const {
    if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0) return sprite->texture;
    return texture ? texture : l.texture;
}

int PlovySpriteRenderer::Instance(const Engine::Render::CameraView& camera, const Engine::Render::ResolvedLook& l,
                                  Engine::Render::InstanceData& d) const {
    const Engine::Transform& t = gameObject()->transform();
    const Engine::Vector3 scale = t.lossyScale();
    Engine::Vector2 worldSize = size, anchor = pivot;
    d.uvOffset = {0.5f, 0.5f, 0.5f, 0.5f};
    d.rotation = Engine::Quaternion::identity();
    if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        const Engine::Rect& r = sprite->rect;
        const float tw = std::max(sprite->textureSize.x, 1.0f), th = std::max(sprite->textureSize.y, 1.0f);
        worldSize = {r.width / sprite->pixelsPerUnit, r.height / sprite->pixelsPerUnit};
        anchor = {sprite->pivot.x / r.width, sprite->pivot.y / r.height};
        d.uvOffset = {r.width / tw * 0.5f, r.height / th * 0.5f, (r.x + r.width * 0.5f) / tw, (r.y + r.height * 0.5f) / th};
    }
    Engine::Vector3 right = camera.right, up = camera.up;
    if (alignment == SpriteAlignment::Ground) {
        right = t.right();
        up = t.forward();
        d.rotation = t.rotation() * Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    } else if (alignment == SpriteAlignment::Transform) {
        right = t.right();
        up = t.up();
        d.rotation = t.rotation();
    }
    const float w = worldSize.x * scale.x, h = worldSize.y * (alignment == SpriteAlignment::Ground ? scale.z : scale.y);
    d.position = t.position() + right * ((0.5f - anchor.x) * w) + up * ((0.5f - anchor.y) * h);
    d.size = {w, h};
    d.color = {color.r * l.tint.r, color.g * l.tint.g, color.b * l.tint.b, color.a * l.tint.a};
    d.hitColor = l.hitColor;
    d.flipX = flipX;
    d.flipY = flipY;
    return Texture(l);
}

void PlovySpriteRenderer::Emit(Engine::Render::RenderQueue& queue, const Engine::Render::CameraView& camera) {
    // Without a material or a block the look is the default one: no property lookups per quad.
    const Engine::Render::ResolvedLook l = sharedMaterial() || propertyBlock() ? look() : Engine::Render::ResolvedLook{};
    Instance(camera, l, InstancedSpriteHelper::Instance().Add(queue, sortKey(l), Texture(l), alignment == SpriteAlignment::Billboard));
}

} // namespace Kestrune
