#include "battle/presentation/rendering/PlovySpriteRenderer.h"

#include <algorithm>

#include "battle/presentation/rendering/InstancedSpriteHelper.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune {

using Engine::Render::SpriteAlignment;

Engine::Render::InstanceData PlovySpriteRenderer::Instance(const Engine::Render::CameraView& camera, int* texture) const {
    const Engine::Render::ResolvedLook l = look();
    const Engine::Transform& t = gameObject()->transform();
    const Engine::Vector3 scale = t.lossyScale();
    Engine::Render::InstanceData d;
    Engine::Vector2 worldSize = size, anchor = pivot;
    int tex = this->texture ? this->texture : l.texture;
    if (sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
        const Engine::Rect& r = sprite->rect;
        const float tw = std::max(sprite->textureSize.x, 1.0f), th = std::max(sprite->textureSize.y, 1.0f);
        worldSize = {r.width / sprite->pixelsPerUnit, r.height / sprite->pixelsPerUnit};
        anchor = {sprite->pivot.x / r.width, sprite->pivot.y / r.height};
        d.uvOffset = {r.width / tw * 0.5f, r.height / th * 0.5f, (r.x + r.width * 0.5f) / tw, (r.y + r.height * 0.5f) / th};
        tex = sprite->texture;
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
    *texture = tex;
    return d;
}

void PlovySpriteRenderer::Emit(Engine::Render::RenderQueue& queue, const Engine::Render::CameraView& camera) {
    int tex = 0;
    const Engine::Render::InstanceData d = Instance(camera, &tex);
    InstancedSpriteHelper::Instance().Add(queue, sortKey(look()), tex, alignment == SpriteAlignment::Billboard, d);
}

} // namespace Kestrune
