/*
 * Draws a sprite as one instance of a shared batch, from a world quad cached in a slot held while
 * the renderer is enabled. Pose changes arrive through the transform's draw watcher and set
 * poseDirty_; picture changes are found by comparing the inputs stored in the quad with the
 * current fields. Emit rebuilds a stale quad, then adds what is read afresh each time: colour,
 * flips, the resolved look and, for billboards, the camera's axes.
 */
#include "battle/presentation/rendering/PlovySpriteRenderer.h"

#include <algorithm>

#include "battle/presentation/rendering/InstancedSpriteHelper.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune {

using Engine::Render::SpriteAlignment;

namespace {

// An empty rect counts as no sprite, because RebuildQuad divides the pivot by the rect's width and
// height.
bool Usable(const Engine::UI::Sprite* s) { return s && s->rect.width > 0 && s->rect.height > 0; }

} // namespace

void PlovySpriteRenderer::OnEnable() {
    SpriteRenderer::OnEnable();
    gameObject()->transform().WatchDraw(this);
    if (quad_ < 0) quad_ = InstancedSpriteHelper::Instance().AcquireQuad();
    // The slot may hold another renderer's quad, and moves made while unwatched went unreported,
    // so the first Emit has to rebuild.
    poseDirty_ = true;
}

void PlovySpriteRenderer::OnDisable() {
    StopWatching();
    SpriteRenderer::OnDisable();
}

void PlovySpriteRenderer::OnDestroy() {
    StopWatching();
    SpriteRenderer::OnDestroy();
}

void PlovySpriteRenderer::StopWatching() {
    Engine::Transform& t = gameObject()->transform();
    // Clears only its own registration, so a watcher set later by another component stays.
    if (t.drawWatcher() == this) t.WatchDraw(nullptr);
    if (quad_ >= 0) InstancedSpriteHelper::Instance().ReleaseQuad(quad_);
    quad_ = -1;
}

// The sprite is compared by pointer, so changing the rect of the same sprite object does not by
// itself cause a rebuild.
inline bool PlovySpriteRenderer::QuadCurrent(const SpriteWorldQuad& q) const {
    return !poseDirty_ && q.sprite == sprite.get() && q.texture == texture && q.size == size && q.pivot == pivot &&
           q.alignment == alignment;
}

void PlovySpriteRenderer::RebuildQuad(SpriteWorldQuad& quad) {
    const Engine::Transform& t = gameObject()->transform();
    const Engine::Vector3 scale = t.lossyScale();
    const Engine::UI::Sprite* s = sprite.get();
    quad.sprite = s;
    quad.texture = texture;
    quad.size = size;
    quad.pivot = pivot;
    quad.alignment = alignment;
    quad.spriteTexture = -1;
    Engine::Vector2 worldSize = size, anchor = pivot;
    quad.uvOffset = {0.5f, 0.5f, 0.5f, 0.5f};
    if (Usable(s)) {
        const Engine::Rect& r = s->rect;
        const float tw = std::max(s->textureSize.x, 1.0f), th = std::max(s->textureSize.y, 1.0f);
        worldSize = {r.width / s->pixelsPerUnit, r.height / s->pixelsPerUnit};
        anchor = {s->pivot.x / r.width, s->pivot.y / r.height};
        // Half extents, then centre, in UV: a 64x32 rect at (128, 0) of a 256x256 texture gives
        // {0.125, 0.0625, 0.625, 0.0625}.
        quad.uvOffset = {r.width / tw * 0.5f, r.height / th * 0.5f, (r.x + r.width * 0.5f) / tw, (r.y + r.height * 0.5f) / th};
        quad.spriteTexture = s->texture;
    }
    const float w = worldSize.x * scale.x, h = worldSize.y * (alignment == SpriteAlignment::Ground ? scale.z : scale.y);
    quad.worldSize = {w, h};
    // From the pivot to the quad's centre: anchor (0.5, 0) with height 2 gives (0, 1), so the quad
    // stands on its origin.
    quad.offset = {(0.5f - anchor.x) * w, (0.5f - anchor.y) * h};
    // A billboard keeps the bare position here; Emit applies the offset along the camera's axes,
    // so a turning camera needs no rebuild.
    quad.origin = t.position();
    quad.rotation = Engine::Quaternion::identity();
    if (alignment == SpriteAlignment::Ground) {
        quad.origin = quad.origin + t.right() * quad.offset.x + t.forward() * quad.offset.y;
        quad.rotation = t.rotation() * Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);
    } else if (alignment == SpriteAlignment::Transform) {
        quad.origin = quad.origin + t.right() * quad.offset.x + t.up() * quad.offset.y;
        quad.rotation = t.rotation();
    }
    poseDirty_ = false;
}

void PlovySpriteRenderer::Emit(Engine::Render::RenderQueue& queue, const Engine::Render::CameraView& camera) {
    // Without a material or a block the look is the default one: no property lookups per quad.
    const Engine::Render::ResolvedLook l = sharedMaterial() || propertyBlock() ? look() : Engine::Render::ResolvedLook{};
    InstancedSpriteHelper& helper = InstancedSpriteHelper::Instance();
    // A renderer drawn without being enabled (no slot) builds its quad each time, in a scratch quad.
    static SpriteWorldQuad unslotted;
    SpriteWorldQuad& quad = quad_ >= 0 ? helper.Quad(quad_) : unslotted;
    if (quad_ < 0 || !QuadCurrent(quad)) RebuildQuad(quad);
    Engine::Render::InstanceData d;
    d.position = alignment == SpriteAlignment::Billboard
                     ? quad.origin + camera.right * quad.offset.x + camera.up * quad.offset.y
                     : quad.origin;
    d.rotation = quad.rotation;
    d.size = quad.worldSize;
    d.uvOffset = quad.uvOffset;
    d.color = {color.r * l.tint.r, color.g * l.tint.g, color.b * l.tint.b, color.a * l.tint.a};
    d.hitColor = l.hitColor;
    d.flipX = flipX;
    d.flipY = flipY;
    // A usable sprite's texture wins, then the renderer's own, then the look's.
    const int drawn = quad.spriteTexture >= 0 ? quad.spriteTexture : texture ? texture : l.texture;
    helper.Add(queue, sortKey(l), drawn, alignment == SpriteAlignment::Billboard, d);
}

} // namespace Kestrune
