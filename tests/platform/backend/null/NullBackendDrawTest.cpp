#include <gtest/gtest.h>

#include "platform/backend/null/NullBackend.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

// Submits one instanced batch of `count` quads every frame, as a gem or damage-number owner does.
struct Crowd : Component {
    int count = 0;
    void LateUpdate() override {
        InstancedBatch batch;
        batch.texture = 3;
        batch.billboard = true;
        batch.instances.resize(static_cast<size_t>(count));
        RenderSystem::DrawInstanced(std::move(batch));
    }
};

struct NullBackendDrawTest : ::testing::Test {
    void TearDown() override {
        World::Reset();
        RenderSystem::Reset();
        Time::Reset();
    }
};

} // namespace

TEST_F(NullBackendDrawTest, CountsWhatEachFrameDrawsThroughTheRuntime) {
    Backend::NullBackend backend(540, 960);
    Screen::SetSize(540, 960);
    Runtime runtime(backend, {1.0f / 60, 0});

    GameObject* cam = GameObject::Create("cam");
    cam->transform().setPosition({0, 20, -20});
    cam->transform().setEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>();
    auto shared = Material::Create("Sprites/Default");
    shared->setMainTexture({1});
    shared->enableInstancing = true;
    for (int i = 0; i < 4; ++i) {
        GameObject* enemy = GameObject::Create("enemy");
        enemy->transform().setPosition({static_cast<float>(i), 0, 0});
        enemy->AddComponent<SpriteRenderer>()->setSharedMaterial(shared);
    }
    GameObject* ground = GameObject::Create("ground");
    ground->AddComponent<MeshFilter>()->mesh = Mesh::Primitive("Plane");
    ground->AddComponent<MeshRenderer>();
    GameObject::Create("gems")->AddComponent<Crowd>()->count = 250;

    ASSERT_TRUE(runtime.Step());
    const DrawCounts& frame = backend.lastFrameDraws();
    EXPECT_EQ(frame.items, 5);     // four sprites and the ground
    EXPECT_EQ(frame.batches, 3);   // the ground, one batch for the sprites' texture, the instanced gems
    EXPECT_EQ(frame.instances, 250);

    // Hidden objects draw nothing; the counts are per frame, the totals add up.
    ground->SetActive(false);
    ASSERT_TRUE(runtime.Step());
    EXPECT_EQ(backend.lastFrameDraws().items, 4);
    EXPECT_EQ(backend.totalDraws().items, 9);
    EXPECT_EQ(backend.totalDraws().instances, 500);
    EXPECT_EQ(backend.framesWithDraws(), 2);

    // Without a camera nothing is drawn.
    cam->SetActive(false);
    ASSERT_TRUE(runtime.Step());
    EXPECT_EQ(backend.lastFrameDraws().items, 0);
    EXPECT_EQ(backend.framesWithDraws(), 2);
}
