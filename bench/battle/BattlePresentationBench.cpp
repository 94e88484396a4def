// The battle's instanced drawing: the damage-number batch of 1,000 live numbers, the sprite batches of 20,000
// sprite quads built through the render queue, and the quads per millisecond that the SDL software renderer
// draws from one instanced batch (needs a display, e.g. xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "battle/presentation/rendering/InstancedSpriteHelper.h"
#include "battle/presentation/rendering/MeshTextManager.h"
#include "battle/presentation/rendering/PlovySpriteRenderer.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlWorldRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Sprite.h"

using namespace Engine;

namespace {

// The camera stands at z = -10, in front of the quads at z = 0. Its object lives in the current
// World, so callers reset the World before this call and must not use the pointer after a later
// reset.
Render::Camera* MakeCamera(float orthographicSize) {
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().setPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Render::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = orthographicSize;
    return camera;
}

// 1,000 live numbers of up to four cells: one update that advances them all, then their batches.
void BM_DamageNumberBatch(benchmark::State& state) {
    // The values are 37, 74, 111 and so on, so the numbers differ in their digits and length; the
    // 28th, 1036, is the first with four. They are added in portions of MaxSpawnPerFrame with an
    // update after each portion, until the live count reaches the limit.
    Kestrune::MeshTextManager numbers;
    int value = 1;
    while (numbers.liveCount() < Kestrune::MeshTextManager::MaxArraySize) {
        for (int i = 0; i < Kestrune::MeshTextManager::MaxSpawnPerFrame; ++i) numbers.Add(value++ * 37, {0, 0, 0}, "");
        numbers.Update(0.0f);
    }
    size_t quads = 0;
    for (auto _ : state) {
        // A time step of 0 lets the update do its pass without the numbers growing older, so the
        // same count stays live in every iteration.
        numbers.Update(0.0f);
        // Cleared in each iteration, so the counter reports the quads of one pass and not their
        // sum.
        quads = 0;
        for (const auto& batch : numbers.BuildBatches()) quads += batch.instances.size();
        benchmark::DoNotOptimize(quads);
    }
    state.counters["numbers"] = numbers.liveCount();
    state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_DamageNumberBatch)->Unit(benchmark::kMicrosecond);

// 20,000 visible sprite quads of four textures emitted into their per-texture batches of one camera's queue,
// and the queue sorted.
void BM_SpriteBatch(benchmark::State& state) {
    World::Reset();
    Render::RenderSystem::Reset();
    Time::Reset();
    Kestrune::InstancedSpriteHelper::Instance().Reset();
    const Render::CameraView view = MakeCamera(80.0f)->view();
    const int textures[4] = {UI::Textures::ForPlaceholder("A"), UI::Textures::ForPlaceholder("B"),
                             UI::Textures::ForPlaceholder("C"), UI::Textures::ForPlaceholder("D")};
    std::vector<Kestrune::PlovySpriteRenderer*> sprites;
    for (int i = 0; i < 20000; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        // The sprites form a grid of 200 columns and 100 rows, x from -50 to 49.5 and y from -25
        // to 24.5. Sprite 201 is in column 1 of row 1, at (-49.5, -24.5).
        go->transform().setPosition({static_cast<float>(i % 200) * 0.5f - 50.0f, static_cast<float>(i / 200) * 0.5f - 25.0f, 0});
        auto* sprite = go->AddComponent<Kestrune::PlovySpriteRenderer>();
        // Neighbours in the list have different textures, so the batch changes with each Emit, and
        // each texture ends with 5000 sprites.
        sprite->texture = textures[i % 4];
        sprites.push_back(sprite);
    }
    Render::RenderQueue queue;
    for (auto _ : state) {
        // Each iteration is a new frame for Time. The queue is emptied before the sprites emit and
        // finished after the last one; the counts below are those of the last iteration.
        Time::BeginFrame(1.0f / 60.0f);
        queue.Clear();
        for (Kestrune::PlovySpriteRenderer* sprite : sprites) sprite->Emit(queue, view);
        queue.Finish();
        benchmark::DoNotOptimize(queue.counts());
    }
    state.counters["instances"] = queue.counts().instances;
    state.counters["batches"] = queue.counts().batches;
    // The reset ends the sprites' world, so the raw pointers in the list must not be used from
    // here on.
    World::Reset();
    Render::RenderSystem::Reset();
    Kestrune::InstancedSpriteHelper::Instance().Reset();
}
BENCHMARK(BM_SpriteBatch)->Unit(benchmark::kMicrosecond);

// Quads of one instanced batch drawn by the SDL software renderer into a 540x960 window.
void BM_SdlQuadThroughput(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. SkipWithError does not leave the function, so the return is
    // needed.
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    std::string error;
    auto window = Backend::SdlBackend::Open(540, 960, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    World::Reset();
    Render::RenderSystem::Reset();
    Render::Camera* camera = MakeCamera(10.0f);
    const int quads = static_cast<int>(state.range(0));
    Render::InstancedBatch batch;
    batch.billboard = true;
    for (int i = 0; i < quads; ++i) {
        Render::InstanceData d;
        // The grid has 50 * 80 = 4000 places and then starts again: quad 4000 lies on quad 0 at
        // (-5, -8). With 20000 quads each place is drawn five times, and quads of 0.3 at steps of
        // 0.2 also overlap their neighbours.
        d.position = {static_cast<float>(i % 50) * 0.2f - 5.0f, static_cast<float>(i / 50 % 80) * 0.2f - 8.0f, 0};
        d.size = {0.3f, 0.3f};
        batch.instances.push_back(d);
    }
    Render::RenderFrame frame;
    frame.passes.resize(1);
    frame.passCount = 1;
    Render::CameraPass& pass = frame.passes[0];
    pass.view = camera->view();
    pass.queue.Clear();
    pass.queue.AddInstanced(&batch);
    pass.queue.Finish();
    // A 64x64 texture, as the sprite sheets give.
    SDL_Texture* texture = SDL_CreateTexture(window->renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
    std::vector<uint32_t> pixels(64 * 64, 0xFFC08040u);
    // The pitch is in bytes: 64 pixels of 4 bytes make 256 per row.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 64 * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    batch.texture = 1;
    // The lookup ignores the id and returns the one texture, so the id set above only has to be
    // accepted by the renderer.
    Backend::SdlWorldRenderer renderer(window->renderer(), [texture](int) { return texture; });
    double drawnMs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        renderer.Draw(frame);
        // SDL may queue draw commands, so the flush belongs inside the measured span; without it
        // the time could leave out the drawing itself.
        SDL_RenderFlush(window->renderer());
        drawnMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // For example, 10 iterations of 20000 quads in 400 ms give 500 quads per ms.
    state.counters["quads_per_ms"] = static_cast<double>(quads) * static_cast<double>(state.iterations()) / drawnMs;
    // The texture belongs to the window's renderer, so it is destroyed while the window is still
    // open.
    SDL_DestroyTexture(texture);
    World::Reset();
    Render::RenderSystem::Reset();
}
BENCHMARK(BM_SdlQuadThroughput)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
