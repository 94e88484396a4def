/*
 * Walks a frame's camera passes in order and turns each queued batch into screen-space SDL
 * triangles. DrawPass feeds AddTriangle, which clips, projects and appends to out_; Submit then
 * sends out_ as one geometry call and empties it, so a batch must be submitted before triangles of
 * the next are added. The engine's y runs upwards and SDL's downwards, so rectangles and positions
 * are flipped on the way. Two maps keyed by name own SDL textures: targets_ for what cameras draw
 * into, painted_ for copies of pixels painted in software.
 */
#include "platform/backend/sdl/SdlWorldRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Screen.h"
#include "platform/engine/render/RenderTexture.h"

namespace Backend {

namespace {

using Engine::Render::CameraPass;
using Engine::Render::WorldVertex;

// Adding 0.5 rounds to the nearest step instead of truncating: 0.5 becomes 128, and values outside
// 0 to 1 are clamped first.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

WorldVertex Between(const WorldVertex& a, const WorldVertex& b, float t) {
    return {Engine::Vector3::LerpUnclamped(a.position, b.position, t),
            {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t},
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t}};
}

} // namespace

SdlWorldRenderer::SdlWorldRenderer(SDL_Renderer* renderer, TextureLookup textures)
    : renderer_(renderer), textures_(std::move(textures)) {}

// This must run while the renderer still exists, because destroying an SDL renderer also frees its
// textures.
SdlWorldRenderer::~SdlWorldRenderer() {
    for (auto& [name, t] : targets_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [name, p] : painted_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

SDL_Texture* SdlWorldRenderer::Painted(const std::string& name) {
    std::shared_ptr<Engine::Render::RenderTexture> source = Engine::Render::RenderTexture::Find(name);
    if (!source || source->pixels().empty()) return nullptr;
    PaintedTexture& entry = painted_[name];
    Engine::Render::PixelRect rect = source->TakePainted();
    // A different live object under the same name, or an earlier failed creation, needs a new SDL
    // texture. The weak pointer detects the change without keeping the painted source alive.
    if (entry.source.lock() != source || !entry.texture) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.source = source;
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, source->width(),
                                          source->height());
        if (!entry.texture) return nullptr;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // A new texture holds none of the earlier painting, so the changed rectangle is widened to
        // the whole image. Its bounds are inclusive, hence the minus one.
        rect = {0, 0, source->width() - 1, source->height() - 1};
    }
    if (rect.empty()) return entry.texture;
    // The painted rows run from the bottom up, the texture's from the top down.
    const int w = source->width(), h = source->height();
    const int columns = rect.x1 - rect.x0 + 1, rows = rect.y1 - rect.y0 + 1;
    const size_t rowBytes = static_cast<size_t>(columns) * 4;
    upload_.resize(rowBytes * static_cast<size_t>(rows));
    const std::vector<uint8_t>& pixels = source->pixels();
    for (int r = 0; r < rows; ++r) {
        const int y = rect.y1 - r;
        std::copy_n(pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(rect.x0)) * 4,
                    rowBytes, upload_.data() + static_cast<size_t>(r) * rowBytes);
    }
    // With h 64 and painted rows 10 to 19, the area starts at 64 - 1 - 19 = 44 and covers rows 44
    // to 53; the loop put row 19 first in upload_ to match.
    const SDL_Rect area{rect.x0, h - 1 - rect.y1, columns, rows};
    SDL_UpdateTexture(entry.texture, &area, upload_.data(), static_cast<int>(rowBytes));
    return entry.texture;
}

void SdlWorldRenderer::ForgetGonePaintedTextures() {
    for (auto it = painted_.begin(); it != painted_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = painted_.erase(it);
    }
}

SDL_Texture* SdlWorldRenderer::Target(const std::string& name) const {
    auto it = targets_.find(name);
    return it != targets_.end() ? it->second : nullptr;
}

SDL_Texture* SdlWorldRenderer::TargetFor(const Engine::Render::RenderTexture& texture) {
    // The reference points into the map, so a failed creation leaves a null entry there: Target
    // then returns null, and the next pass of that name tries again.
    SDL_Texture*& t = targets_[texture.name()];
    int w = 0, h = 0;
    // SDL textures cannot be resized, so a changed size means destroying the old one and creating
    // another.
    if (t && (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w != texture.width() || h != texture.height())) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (!t) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, texture.width(), texture.height());
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    return t;
}

void SdlWorldRenderer::Draw(const Engine::Render::RenderFrame& frame) {
    geometryCalls_ = 0;
    ForgetGonePaintedTextures();
    for (int i = 0; i < frame.passCount; ++i) {
        const CameraPass& pass = frame.passes[static_cast<size_t>(i)];
        if (pass.target) {
            SDL_Texture* target = TargetFor(*pass.target);
            // If the target cannot be made or bound, the whole pass is skipped rather than drawn
            // onto the screen.
            if (!target || SDL_SetRenderTarget(renderer_, target) != 0) continue;
            SDL_SetRenderDrawColor(renderer_, Byte(pass.background.r), Byte(pass.background.g), Byte(pass.background.b),
                                   Byte(pass.background.a));
            SDL_RenderClear(renderer_);
            DrawPass(pass, static_cast<float>(pass.target->height()));
            // Rendering goes back to the screen here, since later passes without a target do not
            // set one themselves.
            SDL_SetRenderTarget(renderer_, nullptr);
        } else {
            float height = static_cast<float>(Engine::Screen::height());
            // Only the camera's own rectangle is filled, because SDL_RenderClear would wipe what
            // earlier passes drew elsewhere. With other clear flags the pass draws over what is
            // already there. For a height of 720, a rectangle from y 0 to 180 is filled from row
            // 540.
            if (pass.clearFlags == Engine::Render::CameraClearFlags::SolidColor ||
                pass.clearFlags == Engine::Render::CameraClearFlags::Skybox) {
                const Engine::Rect& r = pass.view.pixelRect;
                SDL_Rect area{static_cast<int>(r.x), static_cast<int>(height - r.yMax()), static_cast<int>(r.width), static_cast<int>(r.height)};
                SDL_SetRenderDrawColor(renderer_, Byte(pass.background.r), Byte(pass.background.g), Byte(pass.background.b), 255);
                SDL_RenderFillRect(renderer_, &area);
            }
            DrawPass(pass, height);
        }
    }
}

void SdlWorldRenderer::AddTriangle(const CameraPass& pass, float targetHeight, const WorldVertex* v[3]) {
    // Clip at the near plane in view space, then project; a triangle becomes none, one or two.
    const float nearZ = pass.view.nearClip;
    WorldVertex poly[4];
    int n = 0;
    // Walks the three edges, keeping each start point that is in front of the plane and adding a
    // point where an edge crosses it. One vertex in front gives 3 points, two give 4, so poly
    // cannot overflow; none gives 0.
    for (int i = 0; i < 3; ++i) {
        const WorldVertex& a = *v[i];
        const WorldVertex& b = *v[(i + 1) % 3];
        float za = pass.view.ToView(a.position).z, zb = pass.view.ToView(b.position).z;
        if (za >= nearZ) poly[n++] = a;
        // The ends lie on different sides here, so zb - za is not zero. With nearZ 0.3, za 0.1 and
        // zb 0.5, t is 0.5, the middle of the edge.
        if ((za >= nearZ) != (zb >= nearZ)) poly[n++] = Between(a, b, (nearZ - za) / (zb - za));
    }
    if (n < 3) return;
    SDL_Vertex projected[4];
    for (int i = 0; i < n; ++i) {
        Engine::Vector3 s = pass.view.WorldToScreen(poly[i].position);
        const Engine::Color& c = poly[i].color;
        projected[i] = {{s.x, targetHeight - s.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, {poly[i].uv.x, poly[i].uv.y}};
    }
    // Splits the polygon into a fan around its first point: four points give triangles 0, 1, 2 and
    // 0, 2, 3.
    for (int i = 1; i + 1 < n; ++i) {
        out_.push_back(projected[0]);
        out_.push_back(projected[i]);
        out_.push_back(projected[i + 1]);
    }
}

void SdlWorldRenderer::Submit(int texture, bool flash) {
    if (out_.empty()) return;
    SDL_Texture* t = textures_(texture);
    // Flashes are added to what is already drawn. The blend mode belongs to the texture, which
    // other batches may use, so it is set back right after the call.
    if (flash && t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer_, t, out_.data(), static_cast<int>(out_.size()), nullptr, 0);
    if (flash && t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++geometryCalls_;
    out_.clear();
}

void SdlWorldRenderer::DrawPass(const CameraPass& pass, float targetHeight) {
    const auto& queue = pass.queue;
    const auto& vertices = queue.vertices();
    const auto& indices = queue.indices();
    for (const Engine::Render::DrawBatch& batch : queue.batches()) {
        if (batch.instancedBatch >= 0) {
            const Engine::Render::InstancedBatch& ib = *queue.instanced()[static_cast<size_t>(batch.instancedBatch)];
            std::vector<WorldVertex> quad(4);
            bool anyFlash = false;
            // The first round draws the instances in their own colours and notes whether one has a
            // hit colour; the second runs only then and redraws just those instances additively.
            for (int flashPass = 0; flashPass < 2; ++flashPass) {
                if (flashPass == 1 && !anyFlash) break;
                for (size_t i = 0; i < ib.instances.size(); ++i) {
                    const Engine::Render::InstanceData& d = ib.instances[i];
                    const Engine::Vector3 position = ib.PositionOf(i);
                    Engine::Color c = d.color;
                    if (flashPass == 1) {
                        if (d.hitColor.a <= 0.0f) continue;
                        // Additive blending scales by alpha, so the strength goes into the colour
                        // and alpha stays 1: red 0.8 at strength 0.5 adds 0.4 times the texel.
                        c = {d.hitColor.r * d.hitColor.a, d.hitColor.g * d.hitColor.a, d.hitColor.b * d.hitColor.a, 1.0f};
                    } else if (d.hitColor.a > 0.0f) {
                        anyFlash = true;
                    }
                    Engine::Vector3 right = (ib.billboard ? pass.view.right : d.rotation * Engine::Vector3::right()) * (0.5f * d.size.x);
                    Engine::Vector3 up = (ib.billboard ? pass.view.up : d.rotation * Engine::Vector3::up()) * (0.5f * d.size.y);
                    // uvOffset holds half the size in x and y and the centre in z and w. Half
                    // width 0.25 around 0.25 gives u from 0 to 0.5; negating it for flipX gives
                    // 0.5 to 0, which mirrors the image without moving the corners.
                    float hu = d.flipX ? -d.uvOffset.x : d.uvOffset.x, hv = d.flipY ? -d.uvOffset.y : d.uvOffset.y;
                    // Texture rectangle in engine uv (origin bottom left), turned into the draw list's top-left origin.
                    float u0 = d.uvOffset.z - hu, u1 = d.uvOffset.z + hu, v0 = 1.0f - (d.uvOffset.w - hv), v1 = 1.0f - (d.uvOffset.w + hv);
                    quad[0] = {position - right - up, {u0, v0}, c};
                    quad[1] = {position - right + up, {u0, v1}, c};
                    quad[2] = {position + right + up, {u1, v1}, c};
                    quad[3] = {position + right - up, {u1, v0}, c};
                    const WorldVertex* t0[3] = {&quad[0], &quad[1], &quad[2]};
                    const WorldVertex* t1[3] = {&quad[0], &quad[2], &quad[3]};
                    AddTriangle(pass, targetHeight, t0);
                    AddTriangle(pass, targetHeight, t1);
                }
                Submit(ib.texture, flashPass == 1);
            }
            continue;
        }
        // The bound on k + 2 leaves out an incomplete triangle at the end of the batch.
        for (int k = 0; k + 2 < batch.indexCount; k += 3) {
            const WorldVertex* tri[3] = {&vertices[static_cast<size_t>(indices[static_cast<size_t>(batch.firstIndex + k)])],
                                         &vertices[static_cast<size_t>(indices[static_cast<size_t>(batch.firstIndex + k + 1)])],
                                         &vertices[static_cast<size_t>(indices[static_cast<size_t>(batch.firstIndex + k + 2)])]};
            AddTriangle(pass, targetHeight, tri);
        }
        // Submitting per batch keeps the queue's order and allows one texture per call.
        Submit(batch.texture, false);
        if (batch.hitColor.a > 0.0f) {
            const Engine::Color& h = batch.hitColor;
            for (int k = 0; k + 2 < batch.indexCount; k += 3) {
                WorldVertex flash[3];
                const WorldVertex* tri[3];
                for (int j = 0; j < 3; ++j) {
                    // The vertices are copied because the queue's own are read-only here and only
                    // the colour must differ.
                    flash[j] = vertices[static_cast<size_t>(indices[static_cast<size_t>(batch.firstIndex + k + j)])];
                    flash[j].color = {h.r * h.a, h.g * h.a, h.b * h.a, 1.0f};
                    tri[j] = &flash[j];
                }
                AddTriangle(pass, targetHeight, tri);
            }
            Submit(batch.texture, true);
        }
    }
}

} // namespace Backend
