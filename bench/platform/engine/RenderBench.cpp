/*
 * Times how the render system builds a frame from a camera, sprites, a ground plane and an
 * instanced batch. The scene is made once before the loop, while the batch is submitted again in
 * each iteration. The two arguments scale sprites and instances separately. World and render
 * system are both global, so both are reset at the end.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;
using namespace Engine::Render;

// One render frame of a battle view: sprites of four atlases spread over the visible ground, a ground plane,
// and one instanced batch (gems); culling, emission, sorting and batching.
static void BM_RenderFrame(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    const int instances = static_cast<int>(state.range(1));
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("cam");
    // With a pitch of 50 degrees the view axis drops 69 units over 69 / tan 50, about 57.9 along
    // z, so from z = -58 it meets the ground near the origin, the middle of the sprite field.
    cam->transform().setPosition({0, 69, -58});
    cam->transform().setEulerAngles({50, 0, 0});
    cam->AddComponent<Camera>()->fieldOfView = 15.0f;
    std::shared_ptr<Material> atlases[4];
    for (int i = 0; i < 4; ++i) {
        atlases[i] = Material::Create("Sprites/Default");
        atlases[i]->setMainTexture({i + 1});
        atlases[i]->enableInstancing = true;
    }
    // The fixed seed gives the same positions in every run, which keeps timings comparable.
    Random random(7);
    for (int i = 0; i < sprites; ++i) {
        GameObject* go = GameObject::Create("enemy");
        go->transform().setPosition({random.Range(-8.0f, 8.0f), 0, random.Range(-12.0f, 12.0f)});
        // Atlases alternate in creation order, so neighbours never share a material; 500 sprites
        // give 125 per atlas.
        go->AddComponent<SpriteRenderer>()->setSharedMaterial(atlases[i % 4]);
    }
    GameObject* ground = GameObject::Create("ground");
    ground->transform().setLocalScale({4, 1, 4});
    ground->AddComponent<MeshFilter>()->mesh = Mesh::Primitive("Plane");
    ground->AddComponent<MeshRenderer>();
    InstancedBatch gems;
    gems.texture = 9;
    gems.billboard = true;
    for (int i = 0; i < instances; ++i) gems.instances.push_back({{random.Range(-8.0f, 8.0f), 0.2f, random.Range(-12.0f, 12.0f)}});

    for (auto _ : state) {
        RenderSystem::DrawInstanced(gems);
        RenderSystem::BuildFrame(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(RenderSystem::frame().counts);
    }
    state.counters["batches"] = RenderSystem::frame().counts.batches;
    World::Reset();
    RenderSystem::Reset();
}
// The last two pairs isolate one load each: sprites without gems, then gems without sprites.
BENCHMARK(BM_RenderFrame)->ArgNames({"sprites", "instances"})->Args({500, 2000})->Args({2000, 10000})->Args({2000, 0})->Args({0, 10000})->Unit(benchmark::kMicrosecond);
