#include "platform/engine/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/Prefetch.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine::Render {

namespace {

struct PendingMesh {
    std::shared_ptr<const Mesh> mesh;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    std::shared_ptr<const Material> material;
    int layer = 0;
};

struct State {
    std::vector<Renderer*> renderers; // in order of enabling
    std::vector<GameObject*> objects; // each renderer's object, by the same index: walked without reaching the renderer
    std::vector<Renderer*> simulated; // the renderers that advance state between frames, in order of enabling
    std::vector<Renderer*> seen; // marked seen by cameras before the last; every mark is cleared when the frame ends
    // Seen by this frame's cameras otherwise than before, with whether seen, in renderer order.
    std::vector<std::pair<Renderer*, bool>> changing;
    std::vector<Camera*> cameras;
    std::vector<InstancedBatch> pendingInstanced; // copies of this frame's submissions
    std::vector<const InstancedBatch*> pendingOrder; // every submission in order: kept in place, or null for the next copy
    std::vector<InstancedBatch> frameInstanced; // the copies the built frame's queues point at
    std::vector<const InstancedBatch*> frameBatches; // the built frame's submissions in order
    std::vector<PendingMesh> pendingMeshes;
    std::vector<std::pair<int, RenderSystem::CameraHook>> cameraHooks;
    int nextHook = 0;
    RenderFrame frame;
    int64_t framesBuilt = 0;
    DrawCounts totals;
};

State& S() {
    static State state;
    return state;
}

template <typename T>
void EraseOne(std::vector<T*>& list, T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

// How far ahead the culling walk fetches. Of each renderer it reads its first line (kind, flags, material, sort
// order) and the lines from its look on (the block's stamp, the look, its kind's first fields), not the block's
// values; of each object the layer, the transform's links and its local values.
constexpr size_t kAhead = 12;
constexpr size_t kLookLines = 2;

// An object's first two lines: objects start on a line.
void PrefetchObject(const GameObject* object) {
    Prefetch(object);
    Prefetch(reinterpret_cast<const char*>(object) + kCacheLine);
}

bool InMask(int mask, int layer) { return static_cast<unsigned>(layer) < 32u && (static_cast<unsigned>(mask) >> layer & 1u) != 0; }

} // namespace

void RenderSystem::AddRenderer(Renderer* renderer) {
    State& s = S();
    if (std::find(s.renderers.begin(), s.renderers.end(), renderer) != s.renderers.end()) return;
    s.renderers.push_back(renderer);
    s.objects.push_back(renderer->gameObject());
    if (renderer->simulates_) s.simulated.push_back(renderer);
}
void RenderSystem::RemoveRenderer(Renderer* renderer) {
    State& s = S();
    auto it = std::find(s.renderers.begin(), s.renderers.end(), renderer);
    if (it == s.renderers.end()) return;
    s.objects.erase(s.objects.begin() + (it - s.renderers.begin()));
    s.renderers.erase(it);
    if (renderer->simulates_) EraseOne(s.simulated, renderer);
}
void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(S().cameras.begin(), S().cameras.end(), camera) == S().cameras.end()) S().cameras.push_back(camera);
}
void RenderSystem::RemoveCamera(Camera* camera) {
    EraseOne(S().cameras, camera);
    for (Camera* c : S().cameras) std::erase(c->cameraStack, camera);
}
const std::vector<Camera*>& RenderSystem::cameras() { return S().cameras; }
const std::vector<Renderer*>& RenderSystem::renderers() { return S().renderers; }

void RenderSystem::DrawInstanced(InstancedBatch batch) {
    S().pendingInstanced.push_back(std::move(batch));
    S().pendingOrder.push_back(nullptr);
}
void RenderSystem::DrawInstancedInPlace(const InstancedBatch& batch) {
    // Drawn as it is when the frame is built: a second submission would draw the same again.
    if (std::find(S().pendingOrder.begin(), S().pendingOrder.end(), &batch) == S().pendingOrder.end())
        S().pendingOrder.push_back(&batch);
}
void RenderSystem::WithdrawInstanced(const InstancedBatch& batch) { std::erase(S().pendingOrder, &batch); }

void RenderSystem::DrawMesh(std::shared_ptr<const Mesh> mesh, Vector3 position, Quaternion rotation, Vector3 scale,
                            std::shared_ptr<const Material> material, int layer) {
    if (mesh) S().pendingMeshes.push_back({std::move(mesh), position, rotation, scale, std::move(material), layer});
}

int RenderSystem::AddBeginCameraRendering(CameraHook hook) {
    int id = ++S().nextHook;
    S().cameraHooks.emplace_back(id, std::move(hook));
    return id;
}

void RenderSystem::RemoveBeginCameraRendering(int id) {
    std::erase_if(S().cameraHooks, [id](const auto& h) { return h.first == id; });
}

void RenderSystem::BuildFrame(float deltaTime, float unscaledDeltaTime) {
    State& s = S();
    // The submissions of this frame move where the queues can point at them until the next frame is built.
    s.frameInstanced.swap(s.pendingInstanced);
    s.pendingInstanced.clear();
    s.frameBatches.clear();
    size_t copy = 0;
    for (const InstancedBatch* batch : s.pendingOrder) s.frameBatches.push_back(batch ? batch : &s.frameInstanced[copy++]);
    s.pendingOrder.clear();
    for (Renderer* r : s.simulated) r->Simulate(deltaTime, unscaledDeltaTime);

    std::vector<Camera*> cams = Camera::allCameras();
    s.frame.counts = {};
    s.frame.passCount = 0;
    if (s.frame.passes.size() < cams.size()) s.frame.passes.resize(cams.size());
    // Whether each renderer is seen is settled by the last camera: it notes the ones whose visibility changes and
    // clears the mark while it reads the renderer.
    auto settle = [&s](Renderer* r, bool seen) {
        if (seen != r->visible_) s.changing.emplace_back(r, seen);
        if (r->seenThisFrame_) r->seenThisFrame_ = false;
    };
    for (Camera* cam : cams) {
        const bool lastCamera = cam == cams.back();
        // Hooks may remove themselves while they run.
        auto hooks = s.cameraHooks;
        for (auto& [id, hook] : hooks) hook(*cam);
        CameraPass& pass = s.frame.passes[static_cast<size_t>(s.frame.passCount++)];
        pass.view = cam->view();
        pass.background = cam->backgroundColor;
        pass.clearFlags = cam->clearFlags;
        pass.target = cam->targetTexture();
        pass.queue.Clear();
        pass.queue.SetViewer(pass.view.position, pass.view.forward);
        const SphereCuller culler(pass.view);
        int culled = 0;
        // The lists stay as they are while the walk runs (visibility callbacks, which may change them, run after).
        const size_t count = s.renderers.size();
        Renderer* const* renderers = s.renderers.data();
        GameObject* const* objects = s.objects.data();
        const int cullingMask = cam->cullingMask;
        const auto visit = [&](size_t i) __attribute__((always_inline)) {
            Renderer* r = renderers[i];
            bool drawn = false;
            if (InMask(cullingMask, objects[i]->layer())) {
                drawn = r->Draw(culler, pass.queue, pass.view);
                if (!drawn) ++culled;
            }
            if (lastCamera) {
                settle(r, drawn || r->seenThisFrame_);
            } else if (drawn && !r->seenThisFrame_) {
                r->seenThisFrame_ = true;
                s.seen.push_back(r);
            }
        };
        // A moved parent's pose is read with its child's.
        const auto prefetchParent = [&](size_t i) {
            if (const Transform* parent = objects[i]->transform().parent()) parent->PrefetchPose();
        };
        size_t i = 0;
        // Renderers and their objects lie apart in memory: fetch them well ahead, from the packed lists, while
        // there are renderers that far ahead, then only the parents still ahead.
        for (; i + kAhead < count; ++i) {
            const Renderer* ahead = renderers[i + kAhead];
            Prefetch(ahead);
            for (size_t line = 0; line < kLookLines; ++line)
                Prefetch(reinterpret_cast<const char*>(&ahead->look_) + kCacheLine * line);
            PrefetchObject(objects[i + kAhead]);
            prefetchParent(i + kAhead / 2);
            visit(i);
        }
        for (; i < count; ++i) {
            if (i + kAhead / 2 < count) prefetchParent(i + kAhead / 2);
            visit(i);
        }
        for (const PendingMesh& m : s.pendingMeshes)
            if (InMask(cam->cullingMask, m.layer))
                EmitMesh(pass.queue, pass.view, *m.mesh, Pose{m.position, m.rotation, m.scale}, m.material.get(), nullptr,
                         SortKey{0, 0, m.material ? m.material->renderQueue() : 2000, false});
        for (const InstancedBatch* batch : s.frameBatches)
            if (InMask(cam->cullingMask, batch->layer)) pass.queue.AddInstanced(batch);
        pass.queue.AddCulled(culled);
        pass.queue.Finish();
        s.frame.counts += pass.queue.counts();
    }
    s.pendingMeshes.clear();
    if (cams.empty())
        for (Renderer* r : s.renderers) settle(r, false);
    // Visibility callbacks may enable or disable renderers: the list of changes is walked, not the renderers.
    for (auto [r, seen] : s.changing)
        if (seen != r->visible_) r->SetVisible(seen);
    s.changing.clear();
    for (Renderer* r : s.seen) r->seenThisFrame_ = false;
    s.seen.clear();
    ++s.framesBuilt;
    s.totals += s.frame.counts;
}

const RenderFrame& RenderSystem::frame() { return S().frame; }
int64_t RenderSystem::framesBuilt() { return S().framesBuilt; }
DrawCounts RenderSystem::totals() { return S().totals; }

void RenderSystem::Reset() { S() = State{}; }

} // namespace Engine::Render
