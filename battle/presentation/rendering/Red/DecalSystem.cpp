/*
 * Paints decals on the CPU into a texture owned by each receiving object. A collider hit becomes a
 * projection box, the box is offered to the renderers around the collider, and each object with a
 * DecalableItemInfo clips its mesh triangles to the box and blends the projector's colour into the
 * texels they cover. The texture is made and bound to the material at the first Render, which also
 * triggers the budget check. Items enter the shared registry in Awake and leave it in OnDestroy or
 * on eviction; their lastUse stamps decide who is evicted.
 */
#include "battle/presentation/rendering/Red/DecalSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/resources/ImagePixels.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune::Red {

namespace {

// Built at first use, so it exists whenever the first item registers. The pointers are not owned:
// an item must be removed before it dies, which OnDestroy does.
std::vector<DecalableItemInfo*>& Registry() {
    static std::vector<DecalableItemInfo*> items;
    return items;
}

float Now() { return static_cast<float>(Engine::Time::time()); }

// A point of a triangle: where it lies in the texture and in the box's frame.
struct Corner {
    // In texels rather than 0 to 1. Clipping interpolates both members with the same factor, so a
    // cut point keeps its matching place in the texture.
    Engine::Vector2 texel;
    Engine::Vector3 local;
};

// The part of a triangle inside the box: the polygon clipped by the box's six planes (empty when nothing of
// it is inside).
std::vector<Corner> ClipToBox(std::vector<Corner> polygon, const DecalBox& box) {
    // The sign bit picks the side that is kept, so the near plane has to be -0.0f: a plain 0.0f
    // would keep z <= 0 and leave only what lies behind the projector.
    const std::array<std::pair<int, float>, 6> planes = {{{0, box.size.x}, {0, -box.size.x}, {1, box.size.y},
                                                           {1, -box.size.y}, {2, box.depth}, {2, -0.0f}}};
    for (const auto& [axis, bound] : planes) {
        // Kept: coordinate <= bound for a positive bound, coordinate >= bound for a negative one.
        auto distance = [axis = axis, bound = bound](const Corner& c) {
            const float v = axis == 0 ? c.local.x : axis == 1 ? c.local.y : c.local.z;
            // Positive inside the plane, zero on it, negative outside.
            return std::signbit(bound) ? v - bound : bound - v;
        };
        std::vector<Corner> kept;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Corner& p = polygon[i];
            const Corner& q = polygon[(i + 1) % polygon.size()];
            const float dp = distance(p), dq = distance(q);
            if (dp >= 0.0f) kept.push_back(p);
            // The edge crosses the plane, so dp and dq differ and the division is defined. With
            // bound 0.5, p at 0.25 and q at 1.0, dp is 0.25, dq is -0.5 and t is 1/3, which puts
            // the new corner at 0.5.
            if ((dp >= 0.0f) != (dq >= 0.0f)) {
                const float t = dp / (dp - dq);
                kept.push_back({p.texel + (q.texel - p.texel) * t, p.local + (q.local - p.local) * t});
            }
        }
        polygon = std::move(kept);
        if (polygon.empty()) break;
    }
    return polygon;
}

// Calls fill(y, x0, x1) for each texel row of the convex polygon with the texels whose centres lie inside it.
template <typename Fill>
void ForEachSpan(const std::vector<Corner>& polygon, int width, int height, Fill fill) {
    // The polygon must have at least one corner. It must also be convex, since each row is filled
    // as a single run from its leftmost to its rightmost crossing.
    float minY = polygon[0].texel.y, maxY = minY;
    for (const Corner& c : polygon) {
        minY = std::min(minY, c.texel.y);
        maxY = std::max(maxY, c.texel.y);
    }
    // Rows whose centre y + 0.5 lies within the polygon's height: 2.3 to 5.2 gives rows 2 to 4.
    // Clamping cuts off coordinates outside the texture; they do not wrap round.
    const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f))),
              y1 = std::min(height - 1, static_cast<int>(std::floor(maxY - 0.5f)));
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Engine::Vector2 p = polygon[i].texel, q = polygon[(i + 1) % polygon.size()].texel;
            // An edge with both ends on the same side has no crossing, and skipping it keeps q.y -
            // p.y from being zero below. A corner exactly on the centre line still counts, so flat
            // edges and tips are not lost.
            if ((p.y > py) == (q.y > py)) {
                if (p.y == py) left = std::min(left, p.x), right = std::max(right, p.x);
                continue;
            }
            const float x = p.x + (py - p.y) / (q.y - p.y) * (q.x - p.x);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // The same centre rule along the row: crossings at 1.2 and 4.7 fill texels 1 to 4.
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f))),
                  x1 = std::min(width - 1, static_cast<int>(std::floor(right - 0.5f)));
        if (x0 <= x1) fill(y, x0, x1);
    }
}

} // namespace

// Registering twice has no effect, so no item's memory is counted twice.
void DecalSystem::AddDecalableItem(DecalableItemInfo* item) {
    if (std::find(Registry().begin(), Registry().end(), item) == Registry().end()) Registry().push_back(item);
}

// Removing an absent item does nothing; an evicted item relies on this, as its OnDestroy removes
// it again.
void DecalSystem::RemoveDecalableItem(DecalableItemInfo* item) { std::erase(Registry(), item); }

const std::vector<DecalableItemInfo*>& DecalSystem::items() { return Registry(); }

// Summed afresh on each call, so there is no running total to keep in step; items without a
// texture add 0.
float DecalSystem::memoryInUsage() {
    float total = 0.0f;
    for (const DecalableItemInfo* item : Registry()) total += item->memorySizeMB();
    return total;
}

// Exactly at the budget nothing is evicted. A 4096 square texture takes about 67.1 MB, so seven
// fit (469.8) and the eighth (536.9) causes an eviction.
void DecalSystem::OnMemoryChanged() {
    if (memoryInUsage() > memoryBudget) RemoveOldest();
}

void DecalSystem::RemoveOldest() {
    DecalableItemInfo* oldest = nullptr;
    for (DecalableItemInfo* item : Registry())
        if (!oldest || item->lastUse() < oldest->lastUse()) oldest = item;
    if (!oldest) return;
    // Unregistered first, so the memory total and the next eviction leave it out no matter when
    // Destroy runs its OnDestroy.
    RemoveDecalableItem(oldest);
    Engine::GameObject::Destroy(oldest);
}

// The normal must have unit length, because it is scaled by halfDepth to place the box. For a hit
// at height 0 on a floor with halfDepth 0.5, the box starts at height 0.5 and reaches down to
// -0.5. The look rotation is applied first and the turn about the normal after it, so the turn
// only spins the decal on the surface.
void DecalSystem::RenderDecalForCollision(Engine::Collider* collider, const Engine::Render::Material* projector,
                                          Engine::Vector3 position, Engine::Vector3 normal, float rotationAboutNormal,
                                          Engine::Vector2 size, float halfDepth, const std::string& textureName) {
    DecalBox box;
    box.position = position + normal * halfDepth;
    box.rotation = Engine::Quaternion::AngleAxis(rotationAboutNormal, normal) * Engine::Quaternion::LookRotation(-normal);
    box.size = size;
    box.depth = 2.0f * halfDepth;
    RenderDecalForCollider(collider, projector, box, textureName);
}

void DecalSystem::RenderDecalForCollider(Engine::Collider* collider, const Engine::Render::Material* projector,
                                         const DecalBox& box, const std::string& textureName) {
    // Logged before the null check, so calls without a collider show up too; the last value is
    // true for them.
    Engine::Log::Info(fmt::format("Decal Position: ({:.2f}, {:.2f}, {:.2f}) {}", box.position.x, box.position.y,
                                  box.position.z, collider == nullptr));
    if (!collider) return;
    std::vector<Engine::Render::Renderer*> renderers;
    for (Engine::Transform* t = &collider->gameObject()->transform(); t; t = t->parent())
        if (auto* own = t->gameObject()->GetComponent<Engine::Render::Renderer>()) {
            renderers.push_back(own);
            break;
        }
    GetComponentsInChildrenNoAlloc(collider->gameObject(), renderers);
    // The collider's own renderer is both the nearest one and part of the subtree: it is painted once.
    std::vector<Engine::Render::Renderer*> painted;
    for (Engine::Render::Renderer* r : renderers) {
        if (std::find(painted.begin(), painted.end(), r) != painted.end()) continue;
        painted.push_back(r);
        RenderDecal(r, projector, box, textureName);
    }
}

// The box is passed by address but used only during the call, so a caller's local is enough.
void DecalSystem::RenderDecal(Engine::Render::Renderer* renderer, const Engine::Render::Material* projector,
                              const DecalBox& box, const std::string& textureName) {
    if (!renderer || !dynamic_cast<Engine::Render::MeshRenderer*>(renderer)) return;
    if (auto* item = renderer->gameObject()->GetComponent<DecalableItemInfo>()) item->Render(projector, textureName, &box);
}

// Values of 1 or less give 1. v must not exceed 2^30, the largest power of two an int holds.
int DecalableItemInfo::CeilPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// 0.3 becomes 153.6, rounds to 154 and gives 256; 10 gives 5120, then 8192, and is held to 4096.
// Both limits are powers of two, so clamping keeps the result one.
int DecalableItemInfo::TextureSize(float halfSizeLength) {
    const int r = static_cast<int>(std::nearbyint(halfSizeLength * static_cast<float>(DecalSystem::texelsPerMeter)));
    return std::clamp(CeilPowerOfTwo(r), 16, 4096);
}

// The renderer is looked up only here. If there is none, Render does nothing and SetDecalMap
// merely stores its path.
void DecalableItemInfo::Awake() {
    renderer_ = gameObject()->GetComponent<Engine::Render::Renderer>();
    lastUse_ = Now();
    DecalSystem::AddDecalableItem(this);
}

void DecalableItemInfo::ApplyProperties(const nlohmann::json& properties) {
    if (const auto map = properties.find("decalMap"); map != properties.end() && map->is_string())
        SetDecalMap(map->get<std::string>());
}

void DecalableItemInfo::SetDecalMap(std::string path) {
    decalMap_ = std::move(path);
    // Once the decal texture exists the material keeps it, so a later path is stored but does not
    // replace what is shown.
    if (decalMap_.empty() || texture_ || !renderer_) return;
    renderer_->material()->SetTexture(DecalSystem::defaultTextureName, {Engine::UI::Textures::ForImage(decalMap_)});
}

void DecalableItemInfo::OnDestroy() {
    DecalSystem::RemoveDecalableItem(this);
    // The materials give up the texture before this object releases its hold on it.
    for (Engine::Render::Material* m : decalableMaterials_) m->SetTexture(DecalSystem::defaultTextureName, {});
    decalableMaterials_.clear();
    texture_.reset();
}

float DecalableItemInfo::memorySizeMB() const {
    return texture_ ? static_cast<float>(texture_->width()) * static_cast<float>(texture_->height()) * 4.0f / 1e6f : 0.0f;
}

// The first call creates and binds the texture even without a projector or a box, so it can be
// used to prepare an object. Later calls only count, paint and refresh the use stamp.
void DecalableItemInfo::Render(const Engine::Render::Material* projector, const std::string& textureName,
                               const DecalBox* box) {
    if (!renderer_) return;
    if (!texture_) {
        const int size = TextureSize(renderer_->bounds().radius);
        texture_ = Engine::Render::RenderTexture::Create(size, size, 0);
        if (!decalMap_.empty()) CopyStartingImage();
        Engine::Render::Material* own = renderer_->sharedMaterial() ? renderer_->material() : nullptr;
        // Binding is tried once, with the first call's textureName. If the material lacks that
        // property, drawIndices_ stays empty, and later calls neither count nor paint.
        if (own && own->HasProperty(textureName)) {
            own->SetTexture(textureName, {texture_->textureId()});
            drawIndices_.push_back(0);
            decalableMaterials_.push_back(own);
        }
        // The object being painted counts as just used, so the budget check never evicts it for its first decal.
        lastUse_ = Now();
        DecalSystem::OnMemoryChanged();
    }
    // drawIndices_ holds at most one entry, so this adds 0 or 1. A call without a box is counted
    // although it paints nothing.
    if (projector) decalsDrawn_ += static_cast<int>(drawIndices_.size());
    if (projector && box && !drawIndices_.empty()) Paint(*projector, *box);
    lastUse_ = Now();
}

// The shared empty vector gives callers a valid reference before the texture exists.
const std::vector<uint8_t>& DecalableItemInfo::pixels() const {
    static const std::vector<uint8_t> none;
    return texture_ ? texture_->pixels() : none;
}

Engine::Color DecalableItemInfo::TexelAt(int x, int y) const {
    // Outside the texture, or before there is one, the answer is clear; a texture without stored
    // texels reads as white, the unpainted colour.
    if (!texture_ || x < 0 || y < 0 || x >= texture_->width() || y >= texture_->height()) return Engine::Color::clear();
    const std::vector<uint8_t>& texels = texture_->pixels();
    if (texels.empty()) return Engine::Color::white();
    const uint8_t* p = &texels[(static_cast<size_t>(y) * static_cast<size_t>(texture_->width()) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The starting image scaled over the whole texture, each texel taking the image's pixel under its centre;
// the image's top row lands on the texture's top.
void DecalableItemInfo::CopyStartingImage() {
    const std::optional<Engine::ImagePixels> image = Engine::ImageDecoder::Load(decalMap_);
    // If the image cannot be loaded, the texture stays unpainted and startedFromImage_ stays
    // false.
    if (!image) return;
    const size_t w = static_cast<size_t>(texture_->width()), h = static_cast<size_t>(texture_->height());
    const size_t iw = static_cast<size_t>(image->width), ih = static_cast<size_t>(image->height);
    std::vector<uint8_t>& texels = texture_->EditPixels();
    for (size_t y = 0; y < h; ++y) {
        // Integer form of the texel centre's place in the image, flipped because texture rows run
        // upward. With h = 4 and ih = 2, y = 0 reads image row 1 and y = 3 reads row 0. The
        // quotient stays below ih, so the subtraction cannot wrap.
        const size_t row = ih - 1 - (2 * y + 1) * ih / (2 * h);
        for (size_t x = 0; x < w; ++x)
            std::copy_n(&image->rgba[(row * iw + (2 * x + 1) * iw / (2 * w)) * 4], 4, &texels[(y * w + x) * 4]);
    }
    texture_->MarkPainted({0, 0, texture_->width() - 1, texture_->height() - 1});
    startedFromImage_ = true;
}

// Each triangle of the object's mesh that faces the projector is clipped by the box in the box's frame, and
// the texels its clipped part covers in UV space take the projector's colour over what they had.
void DecalableItemInfo::Paint(const Engine::Render::Material& projector, const DecalBox& box) {
    const Engine::Render::Mesh* mesh = nullptr;
    // Vertices are taken as stored in the mesh and moved only by the object's transform, for
    // skinned meshes too.
    if (auto* skinned = dynamic_cast<Engine::Render::SkinnedMeshRenderer*>(renderer_)) mesh = skinned->sharedMesh.get();
    else if (auto* filter = gameObject()->GetComponent<Engine::Render::MeshFilter>()) mesh = filter->mesh.get();
    // Corners use one index for both position and UV, so the two arrays must match in length.
    if (!mesh || mesh->uv.size() != mesh->vertices.size() || box.depth <= 0.0f) return;
    const int w = texture_->width(), h = texture_->height();
    std::vector<uint8_t>& texels = texture_->EditPixels();
    Engine::Render::PixelRect painted;
    const Engine::Transform& t = gameObject()->transform();
    const Engine::Quaternion toBox = Engine::Quaternion::Inverse(box.rotation);
    std::vector<Engine::Vector3> local; // the vertices in the box's frame
    local.reserve(mesh->vertices.size());
    // Done once per vertex, as triangles share vertices. The box's position is subtracted before
    // the inverse rotation, which turns about the box's origin.
    for (const Engine::Vector3& v : mesh->vertices) local.push_back(toBox * (t.TransformPoint(v) - box.position));
    const Engine::Color c = projector.color();
    const int alpha = static_cast<int>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
    // Channels are multiplied by alpha in advance, so the texel loop only has to add the old
    // colour's share.
    const int colour[3] = {static_cast<int>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f)) * alpha,
                           static_cast<int>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f)) * alpha,
                           static_cast<int>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f)) * alpha};
    // An incomplete triple at the end of the index list is ignored.
    for (size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
        const size_t a = static_cast<size_t>(mesh->triangles[i]), b = static_cast<size_t>(mesh->triangles[i + 1]),
                     d = static_cast<size_t>(mesh->triangles[i + 2]);
        // The projector looks along +z of its frame: a face turned away from it, or edge-on, takes nothing.
        if (!mesh->doubleSided && Engine::Vector3::Cross(local[b] - local[a], local[d] - local[a]).z >= 0.0f) continue;
        auto corner = [&](size_t k) {
            return Corner{{mesh->uv[k].x * static_cast<float>(w), mesh->uv[k].y * static_cast<float>(h)}, local[k]};
        };
        const std::vector<Corner> inside = ClipToBox({corner(a), corner(b), corner(d)}, box);
        // Fewer than three corners enclose no area.
        if (inside.size() < 3) continue;
        ForEachSpan(inside, w, h, [&](int y, int x0, int x1) {
            // Grows the inclusive rectangle of touched texels; triangles come in any order, so
            // both ends of both axes are compared.
            painted = painted.empty() ? Engine::Render::PixelRect{x0, y, x1, y}
                                      : Engine::Render::PixelRect{std::min(painted.x0, x0), std::min(painted.y0, y),
                                                                  std::max(painted.x1, x1), std::max(painted.y1, y)};
            uint8_t* texel = &texels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4];
            for (int x = x0; x <= x1; ++x, texel += 4) {
                // Adding 127 rounds to nearest. Half-transparent red has alpha 128: over white,
                // green becomes (0 + 255 * 127 + 127) / 255 = 127 and red stays 255.
                for (int k = 0; k < 3; ++k) texel[k] = static_cast<uint8_t>((colour[k] + texel[k] * (255 - alpha) + 127) / 255);
                texel[3] = 255;
            }
        });
    }
    // Reported once, after all the writes, with the rectangle covering every triangle's spans.
    texture_->MarkPainted(painted);
}

} // namespace Kestrune::Red
