#include "platform/engine/render/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::Render {

BoundingSphere SpriteRenderer::bounds() const {
    const Transform& t = gameObject()->transform();
    Vector3 s = t.lossyScale();
    return {t.position(), 0.5f * Vector2(size.x * std::fabs(s.x), size.y * std::fabs(s.y)).magnitude() * 2.0f};
}

void SpriteRenderer::Emit(RenderQueue& queue, const CameraView& camera) {
    const ResolvedLook l = look();
    const Transform& t = gameObject()->transform();
    Vector3 scale = t.lossyScale();
    Vector3 origin = t.position();
    Vector3 right, up;
    switch (alignment) {
    case SpriteAlignment::Billboard:
        right = camera.right;
        up = camera.up;
        break;
    case SpriteAlignment::Ground:
        right = t.right();
        up = t.forward();
        break;
    case SpriteAlignment::Transform:
        right = t.right();
        up = t.up();
        break;
    }
    float w = size.x * scale.x, h = size.y * (alignment == SpriteAlignment::Ground ? scale.z : scale.y);
    Vector3 left = origin - right * (pivot.x * w), bottom = up * (-pivot.y * h);
    Vector3 corners[4] = {left + bottom, left + bottom + up * h, left + bottom + up * h + right * w, left + bottom + right * w};
    Vector2 uvMin{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f}, uvMax{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    Color c{color.r * l.tint.r, color.g * l.tint.g, color.b * l.tint.b, color.a * l.tint.a};
    queue.BeginItem(kind_, sortKey(l), texture ? texture : l.texture, origin, l.hitColor);
    queue.AddQuad(corners, uvMin, uvMax, c);
    queue.EndItem();
}

void SpriteRenderer::ApplyProperties(const nlohmann::json& p) {
    Renderer::ApplyProperties(p);
    UI::ReadVector2(p, "size", size);
    UI::ReadVector2(p, "pivot", pivot);
    UI::ReadColor(p, "spriteColor", color);
    UI::Read(p, "flipX", flipX);
    UI::Read(p, "flipY", flipY);
    if (auto it = p.find("sprite"); it != p.end() && it->is_string()) {
        const std::string name = it->get<std::string>();
        texture = name.find('/') != std::string::npos ? UI::Sprites::Load(name)->texture : UI::Textures::ForPlaceholder(name);
    }
    static const std::pair<const char*, SpriteAlignment> names[] = {
        {"Billboard", SpriteAlignment::Billboard}, {"Ground", SpriteAlignment::Ground}, {"Transform", SpriteAlignment::Transform}};
    UI::ReadEnum(p, "alignment", alignment, names);
}

} // namespace Engine::Render
