#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/RenderQueue.h"

namespace Engine::Render {

class Material;
class Renderer;
class RenderTexture;
struct Mesh;

// One camera's part of a frame: where it draws and what.
struct CameraPass {
    CameraView view;
    Color background;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    std::shared_ptr<RenderTexture> target; // null: the screen
    RenderQueue queue;
};

// The drawn frame, built once after LateUpdate and read by the backend when it presents.
struct RenderFrame {
    std::vector<CameraPass> passes; // in camera depth order
    int passCount = 0;              // passes in use (the vector keeps its buffers between frames)
    DrawCounts counts;              // summed over the passes
};

// The world's renderers and cameras, and the frame they make. Renderers and cameras register while enabled.
class RenderSystem {
public:
    static void AddRenderer(Renderer* renderer);
    static void RemoveRenderer(Renderer* renderer);
    static void AddCamera(Camera* camera);
    static void RemoveCamera(Camera* camera);
    static const std::vector<Camera*>& cameras();
    static const std::vector<Renderer*>& renderers();

    // Queues an instanced batch for this frame's cameras (gems, damage numbers, sprite crowds).
    static void DrawInstanced(InstancedBatch batch);
    // The same for a batch that its owner keeps, drawn without a copy as it is when the frame is built (once
    // however often it is queued): it must stay unchanged until the next frame is built, and an owner that goes
    // before this frame is built withdraws it.
    static void DrawInstancedInPlace(const InstancedBatch& batch);
    static void WithdrawInstanced(const InstancedBatch& batch);
    // Queues one mesh for this frame's cameras at a pose, without a scene object (after-images).
    static void DrawMesh(std::shared_ptr<const Mesh> mesh, Vector3 position, Quaternion rotation, Vector3 scale,
                         std::shared_ptr<const Material> material, int layer = 0);

    // Called for each camera before its renderers are drawn (sprites turning toward that camera).
    using CameraHook = std::function<void(Camera& camera)>;
    static int AddBeginCameraRendering(CameraHook hook);
    static void RemoveBeginCameraRendering(int id);

    // Advances particles and trails, culls, fills and sorts each camera's queue, fires visibility changes.
    static void BuildFrame(float deltaTime, float unscaledDeltaTime);
    static const RenderFrame& frame();
    // Frames built so far and their summed counts (the null backend reports them).
    static int64_t framesBuilt();
    static DrawCounts totals();
    // Forgets renderers, cameras and the frame (tests, world reset).
    static void Reset();
};

} // namespace Engine::Render
