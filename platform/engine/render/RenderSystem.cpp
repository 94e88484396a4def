#include "platform/engine/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine::Render {

namespace {

struct State {
    std::vector<Renderer*> renderers; // in order of enabling
    std::vector<Camera*> cameras;
    std::vector<InstancedBatch> pendingInstanced;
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

bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

} // namespace

void RenderSystem::AddRenderer(Renderer* renderer) {
    if (std::find(S().renderers.begin(), S().renderers.end(), renderer) == S().renderers.end()) S().renderers.push_back(renderer);
}
void RenderSystem::RemoveRenderer(Renderer* renderer) { EraseOne(S().renderers, renderer); }
void RenderSystem::AddCamera(Camera* camera) {
    if (std::find(S().cameras.begin(), S().cameras.end(), camera) == S().cameras.end()) S().cameras.push_back(camera);
}
void RenderSystem::RemoveCamera(Camera* camera) {
    EraseOne(S().cameras, camera);
    for (Camera* c : S().cameras) std::erase(c->cameraStack, camera);
}
const std::vector<Camera*>& RenderSystem::cameras() { return S().cameras; }
const std::vector<Renderer*>& RenderSystem::renderers() { return S().renderers; }

void RenderSystem::DrawInstanced(InstancedBatch batch) { S().pendingInstanced.push_back(std::move(batch)); }

void RenderSystem::BuildFrame(float deltaTime, float unscaledDeltaTime) {
    State& s = S();
    for (Renderer* r : s.renderers) r->Simulate(deltaTime, unscaledDeltaTime);
    for (Renderer* r : s.renderers) r->seenThisFrame_ = false;

    std::vector<Camera*> cams = Camera::allCameras();
    s.frame.counts = {};
    s.frame.passCount = 0;
    if (s.frame.passes.size() < cams.size()) s.frame.passes.resize(cams.size());
    for (Camera* cam : cams) {
        CameraPass& pass = s.frame.passes[static_cast<size_t>(s.frame.passCount++)];
        pass.view = cam->view();
        pass.background = cam->backgroundColor;
        pass.clearFlags = cam->clearFlags;
        pass.target = cam->targetTexture();
        pass.queue.Clear();
        pass.queue.SetViewer(pass.view.position, pass.view.forward);
        int culled = 0;
        for (Renderer* r : s.renderers) {
            if (!InMask(cam->cullingMask, r->gameObject()->layer())) continue;
            BoundingSphere b = r->bounds();
            if (!pass.view.SphereVisible(b.centre, b.radius)) {
                ++culled;
                continue;
            }
            r->seenThisFrame_ = true;
            r->Emit(pass.queue, pass.view);
        }
        for (const InstancedBatch& batch : s.pendingInstanced)
            if (InMask(cam->cullingMask, batch.layer)) pass.queue.AddInstanced(batch);
        pass.queue.AddCulled(culled);
        pass.queue.Finish();
        s.frame.counts += pass.queue.counts();
    }
    s.pendingInstanced.clear();
    // Visibility callbacks may enable or disable renderers: walk a copy.
    std::vector<Renderer*> all = s.renderers;
    for (Renderer* r : all) r->SetVisible(r->seenThisFrame_);
    ++s.framesBuilt;
    s.totals += s.frame.counts;
}

const RenderFrame& RenderSystem::frame() { return S().frame; }
int64_t RenderSystem::framesBuilt() { return S().framesBuilt; }
DrawCounts RenderSystem::totals() { return S().totals; }

void RenderSystem::Reset() { S() = State{}; }

} // namespace Engine::Render
