#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Sprite.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

std::vector<std::string> g_visibility;

struct VisibilityProbe : Component, VisibilityListener {
    void OnBecameVisible() override { g_visibility.push_back(gameObject()->name() + " visible"); }
    void OnBecameInvisible() override { g_visibility.push_back(gameObject()->name() + " invisible"); }
};

struct RenderQueueTest : ::testing::Test {
    Camera* camera = nullptr;
    std::shared_ptr<Material> atlasA = Instanced(1);
    std::shared_ptr<Material> atlasB = Instanced(2);

    static std::shared_ptr<Material> Instanced(int texture) {
        auto m = Material::Create("Sprites/Default");
        m->setMainTexture({texture});
        m->enableInstancing = true;
        return m;
    }
    void SetUp() override {
        Screen::SetSize(540, 960);
        g_visibility.clear();
        GameObject* go = GameObject::Create("cam");
        go->transform().setPosition({0, 10, -10});
        go->transform().setEulerAngles({45, 0, 0});
        camera = go->AddComponent<Camera>();
    }
    void TearDown() override {
        World::Reset();
        RenderSystem::Reset();
    }
    SpriteRenderer* Sprite(const char* name, Vector3 at, std::shared_ptr<Material> m, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform().setPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->setSharedMaterial(std::move(m));
        r->sortingOrder = order;
        return r;
    }
    const RenderQueue& Build() {
        RenderSystem::BuildFrame(1.0f / 60, 1.0f / 60);
        return RenderSystem::frame().passes.front().queue;
    }
};

} // namespace

TEST_F(RenderQueueTest, InstancedSpritesBatchOncePerTexture) {
    // Interleaved in depth and creation order; sprites of an instanced material group by texture.
    for (int i = 0; i < 6; ++i) Sprite("s", {static_cast<float>(i) - 3, 0, static_cast<float>(i % 3)}, i % 2 ? atlasA : atlasB);
    const RenderQueue& q = Build();
    EXPECT_EQ(q.counts().items, 6);
    ASSERT_EQ(q.counts().batches, 2);
    EXPECT_EQ(q.batches()[0].items, 3);
    EXPECT_EQ(q.batches()[1].items, 3);
    EXPECT_NE(q.batches()[0].texture, q.batches()[1].texture);
}

TEST_F(RenderQueueTest, LayersAndOrderComeFirstThenFarBeforeNear) {
    auto plainA = Material::Create("Sprites/Default");
    plainA->setMainTexture({1});
    auto plainB = Material::Create("Sprites/Default");
    plainB->setMainTexture({2});
    Sprite("near", {0, 0, 0}, plainA);
    Sprite("far", {0, 0, 8}, plainB);
    Sprite("mid", {0, 0, 4}, plainA);
    Sprite("top", {0, 0, 8}, plainA, 5); // a higher order draws last, however far
    const RenderQueue& q = Build();
    // Drawn far(B), mid(A), near(A), then top(A) for its higher order: neighbours of one texture share a batch.
    ASSERT_EQ(q.counts().batches, 2);
    EXPECT_EQ(q.batches()[0].texture, 2);
    EXPECT_EQ(q.batches()[1].items, 3);

    // A flashing sprite does not share its neighbours' batch: it splits the run of A in three.
    MaterialPropertyBlock hit;
    hit.SetInt("_State", 1);
    hit.SetColor("_HitColor", Color::red());
    GameObject::Find("near")->GetComponent<SpriteRenderer>()->SetPropertyBlock(hit);
    EXPECT_EQ(Build().counts().batches, 4);
}

TEST(RenderQueueOrder, ItemsDrawInKeyThenFarThenSubmissionOrder) {
    // Layers, orders, queues and batched textures over far and near, negative and tied distances, in a mixed
    // submission order: the draw order is that of a stable sort by the key, then far before near. With a few
    // kinds of key, and with hundreds.
    for (const int orders : {3, 400}) {
        struct Case {
            SortKey key;
            int texture;
            float distance;
        };
        const float distances[] = {0.5f, 3.0f, 3.0f, -2.0f, 1000.0f, 1e-3f, -7.25f, 65.5f, 1e6f};
        uint32_t state = 12345;
        auto next = [&state](uint32_t n) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        std::vector<Case> cases;
        for (int i = 0; i < 600; ++i)
            cases.push_back({{static_cast<int>(next(3)) - 1, static_cast<int>(next(static_cast<uint32_t>(orders))),
                              next(4) ? 2000 : 3000, next(2) == 0},
                             static_cast<int>(next(3)) + 1,
                             distances[next(std::size(distances))] + static_cast<float>(next(3)) * 0.25f});
        RenderQueue queue;
        queue.SetViewer({0, 0, 0}, Vector3::forward());
        for (size_t i = 0; i < cases.size(); ++i) {
            const Vector3 corners[4] = {};
            // A flash colour of its own keeps each item in its own batch: the batches list the draw order.
            queue.AddQuadItem(DrawKind::Sprite, cases[i].key, cases[i].texture, {0, 0, cases[i].distance},
                              Color(static_cast<float>(i), 0, 0, 1), corners, {0, 0}, {1, 1}, Color::white());
        }
        queue.Finish();

        std::vector<size_t> expected(cases.size());
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
        auto rank = [&](size_t i) {
            const Case& c = cases[i];
            return std::tuple(c.key.sortingLayer, c.key.sortingOrder, c.key.queue, c.key.batchByTexture,
                              c.key.batchByTexture ? c.texture : 0, -c.distance);
        };
        std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
        ASSERT_EQ(queue.batches().size(), cases.size());
        std::vector<size_t> drawn;
        for (const DrawBatch& b : queue.batches())
            drawn.push_back(static_cast<size_t>(queue.indices()[static_cast<size_t>(b.firstIndex)] / 4));
        EXPECT_EQ(drawn, expected) << orders << " orders";
    }
}

TEST(RenderQueueOrder, ItemsAtAFewDistancesDrawByQueueThenFarThenSubmissionOrder) {
    // Two queues over distances a last bit apart (sprites under a top-down view), submitted out of order: the
    // draw order is that of a stable sort. With 4, 32 and 34 kinds of queue and distance.
    for (const int distances : {2, 16, 17}) {
        std::vector<std::pair<int, float>> cases; // queue, distance
        for (int i = 0; i < 600; ++i) {
            float d = 50.0f;
            for (int k = 0; k < (i * 7) % distances; ++k) d = std::nextafter(d, 100.0f);
            cases.emplace_back((i / distances) % 4 == 1 ? 3000 : 2000, d);
        }
        RenderQueue queue;
        queue.SetViewer({0, 0, 0}, Vector3::forward());
        for (size_t i = 0; i < cases.size(); ++i) {
            const Vector3 corners[4] = {};
            queue.AddQuadItem(DrawKind::Sprite, SortKey{0, 0, cases[i].first, false}, 1, {0, 0, cases[i].second},
                              Color(static_cast<float>(i), 0, 0, 1), corners, {0, 0}, {1, 1}, Color::white());
        }
        queue.Finish();

        std::vector<size_t> expected(cases.size());
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = i;
        std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
            return std::pair(cases[a].first, -cases[a].second) < std::pair(cases[b].first, -cases[b].second);
        });
        ASSERT_EQ(queue.batches().size(), cases.size());
        std::vector<size_t> drawn;
        for (const DrawBatch& b : queue.batches())
            drawn.push_back(static_cast<size_t>(queue.indices()[static_cast<size_t>(b.firstIndex)] / 4));
        EXPECT_EQ(drawn, expected) << distances << " distances";
    }
}

// One-quad items and items built by hand (six indices of their own order, a quad and a triangle) share the
// vertex and index lists: every item's indices come out absolute, in submission order.
TEST(RenderQueueOrder, QuadItemsAndBuiltItemsIndexTheirOwnVertices) {
    const Vector3 corners[4] = {};
    RenderQueue queue;
    for (int frame = 0; frame < 2; ++frame) { // and again after a clear
        queue.Clear();
        queue.AddQuadItem(DrawKind::Sprite, {}, 1, {}, Color::clear(), corners, {0, 0}, {1, 1}, Color::white());
        queue.BeginItem(DrawKind::Mesh, {}, 2, {});
        for (int v = 0; v < 4; ++v) queue.AddVertex({});
        queue.AddTriangle(3, 2, 1);
        queue.AddTriangle(1, 0, 3);
        queue.AddQuadItem(DrawKind::Sprite, {}, 1, {}, Color::clear(), corners, {0, 0}, {1, 1}, Color::white());
        queue.BeginItem(DrawKind::Mesh, {}, 3, {});
        queue.AddQuad(corners, {0, 0}, {1, 1}, Color::white());
        for (int v = 0; v < 3; ++v) queue.AddVertex({});
        queue.AddTriangle(4, 5, 6);
        queue.Finish();
        const std::vector<int> expected = {0, 1, 2, 0, 2, 3, 7, 6, 5, 5, 4, 7, 8, 9, 10, 8, 10, 11,
                                           12, 13, 14, 12, 14, 15, 16, 17, 18};
        EXPECT_EQ(std::vector<int>(queue.indices().begin(), queue.indices().end()), expected) << frame;
        EXPECT_EQ(queue.vertices().size(), 19u);
    }
}

TEST_F(RenderQueueTest, CullingCountsSkippedRenderersAndReportsVisibilityChanges) {
    SpriteRenderer* inView = Sprite("inView", {0, 0, 0}, atlasA);
    SpriteRenderer* behind = Sprite("behind", {0, 0, -40}, atlasA);
    inView->gameObject()->AddComponent<VisibilityProbe>();
    behind->gameObject()->AddComponent<VisibilityProbe>();
    const RenderQueue& q = Build();
    EXPECT_EQ(q.counts().items, 1);
    EXPECT_EQ(q.counts().culled, 1);
    EXPECT_EQ(RenderSystem::frame().counts.items, 1);
    EXPECT_TRUE(inView->isVisible());
    EXPECT_FALSE(behind->isVisible());
    EXPECT_EQ(g_visibility, (std::vector<std::string>{"inView visible"}));

    Build(); // nothing changes: nothing reported
    EXPECT_EQ(g_visibility.size(), 1u);

    inView->gameObject()->transform().setPosition({0, 0, -40});
    behind->gameObject()->transform().setPosition({0, 0, 0});
    Build();
    EXPECT_EQ(g_visibility, (std::vector<std::string>{"inView visible", "inView invisible", "behind visible"}));

    // Layers outside the culling mask are not drawn.
    camera->cullingMask = ~(1 << 6);
    behind->gameObject()->setLayer(6);
    EXPECT_EQ(Build().counts().items, 0);

    // A renderer leaving the list ahead of others leaves each of them its own object's layer.
    SpriteRenderer* later = Sprite("later", {0, 0, 0}, atlasA);
    inView->setEnabled(false);
    EXPECT_EQ(Build().counts().items, 1);
    EXPECT_TRUE(later->isVisible());
    EXPECT_FALSE(behind->isVisible());
}

// Seen by the first of two cameras only, a renderer is visible, and stops being so when neither sees it.
TEST_F(RenderQueueTest, ARendererSeenByAnEarlierCameraOnlyIsVisibleUntilNoCameraSeesIt) {
    GameObject* away = GameObject::Create("away");
    away->transform().setPosition({0, 0, -5});
    away->transform().setEulerAngles({0, 180, 0});
    away->AddComponent<Camera>()->depth = 1;
    SpriteRenderer* probe = Sprite("probe", {0, 0, 0}, atlasA);
    probe->gameObject()->AddComponent<VisibilityProbe>();
    const struct {
        Vector3 at;
        bool visible;
        size_t reports;
    } frames[] = {{{0, 0, 0}, true, 1}, {{0, 0, 0}, true, 1}, {{100, 0, 0}, false, 2}, {{0, 0, 0}, true, 3}};
    for (const auto& f : frames) {
        probe->gameObject()->transform().setPosition(f.at);
        RenderSystem::BuildFrame(0.0f, 0.0f);
        EXPECT_EQ(probe->isVisible(), f.visible);
        EXPECT_EQ(g_visibility.size(), f.reports);
    }
    EXPECT_EQ(g_visibility.back(), "probe visible");
}

// A sprite emitted outside the built frame draws where it stands then, not where the frame culled it, whether the
// frame drew it or culled it.
TEST_F(RenderQueueTest, ASpriteEmittedOnItsOwnDrawsItsCurrentPose) {
    for (const float builtAt : {0.0f, 100.0f}) {
        SpriteRenderer* r = Sprite("moved", {builtAt, 0, 0}, atlasA);
        EXPECT_EQ(Build().counts().items, builtAt == 0.0f ? 1 : 0);
        r->gameObject()->transform().setPosition({1, 0, 0});
        RenderQueue q;
        r->Emit(q, camera->view());
        ASSERT_EQ(q.vertices().size(), 4u);
        EXPECT_FLOAT_EQ(q.vertices()[0].position.x, 0.5f) << builtAt; // the left edge of a unit picture at x = 1
        r->setEnabled(false);
    }
}

TEST_F(RenderQueueTest, InstancedBatchesAreOneSubmissionEachAndLastOneFrame) {
    InstancedBatch gems;
    gems.texture = 7;
    gems.billboard = true;
    for (int i = 0; i < 500; ++i) gems.instances.push_back({{static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20)}});
    RenderSystem::DrawInstanced(gems);
    InstancedBatch hidden = gems;
    hidden.layer = 5;
    camera->cullingMask = ~(1 << 5);
    RenderSystem::DrawInstanced(hidden);
    const RenderQueue& q = Build();
    EXPECT_EQ(q.counts().batches, 1);
    EXPECT_EQ(q.counts().instances, 500);
    EXPECT_EQ(Build().counts().instances, 0); // submitted again each frame by its owner
}

// Sprites of one texture on either side of an instanced batch of that texture, in draw order: the batch parts
// them, so the near sprite starts a batch of its own instead of joining the far one's (also in a frame whose
// batches reuse the room of the last).
TEST_F(RenderQueueTest, AnInstancedBatchBetweenSpritesOfItsTextureSplitsTheirBatch) {
    auto plain = Material::Create("Sprites/Default");
    plain->setMainTexture({3});
    Sprite("far", {0, 0, 8}, plain);
    Sprite("near", {0, 0, 0}, plain);
    InstancedBatch between;
    between.key.queue = plain->renderQueue();
    between.texture = 3;
    between.instances.push_back({{0, 0, 4}});
    for (int frame = 0; frame < 2; ++frame) {
        RenderSystem::DrawInstanced(between);
        const RenderQueue& q = Build();
        ASSERT_EQ(q.counts().batches, 3);
        EXPECT_EQ(q.batches()[1].instancedBatch, 0);
        EXPECT_EQ(q.batches()[2].items, 1);
        EXPECT_EQ(q.batches()[2].firstIndex, 6);
    }
}

// A batch with a position stream sorts by the stream's first position, not by its instance's own.
TEST_F(RenderQueueTest, InstancedBatchesSortFarFirstByTheirPositionStreams) {
    InstancedBatch plain, streamed;
    plain.instances.push_back({{0, 0, 5}});
    streamed.instances.push_back({{0, 0, 1}});
    streamed.positions.push_back({0, 0, 10});
    RenderQueue q;
    q.SetViewer({0, 0, 0}, Vector3::forward());
    q.AddInstanced(&plain);
    q.AddInstanced(&streamed);
    q.Finish();
    ASSERT_EQ(q.batches().size(), 2u);
    EXPECT_EQ(q.batches()[0].instancedBatch, 1);
    EXPECT_EQ(streamed.PositionOf(0), (Vector3{0, 0, 10}));
    EXPECT_EQ(plain.PositionOf(0), (Vector3{0, 0, 5}));
}

TEST_F(RenderQueueTest, BatchesDrawnInPlaceShowTheirStateWhenTheFrameIsBuilt) {
    InstancedBatch kept;
    kept.texture = 7;
    kept.instances.resize(3);
    InstancedBatch copied = kept;
    copied.texture = 8;
    copied.key.queue = 1000; // drawn first, submitted second: the copies and the kept ones sort together
    RenderSystem::DrawInstancedInPlace(kept);
    RenderSystem::DrawInstanced(copied);
    RenderSystem::DrawInstancedInPlace(kept); // once however often it is queued
    kept.instances.resize(5);
    const RenderQueue& q = Build();
    ASSERT_EQ(q.counts().batches, 2);
    EXPECT_EQ(q.batches()[0].texture, 8);
    EXPECT_EQ(q.counts().instances, 3 + 5);

    // Withdrawn before the frame is built (its owner went): not drawn, and not read.
    RenderSystem::DrawInstancedInPlace(kept);
    RenderSystem::WithdrawInstanced(kept);
    EXPECT_EQ(Build().counts().batches, 0);
}

TEST_F(RenderQueueTest, EveryKindOfRendererEmitsGeometry) {
    GameObject* box = GameObject::Create("box");
    box->AddComponent<MeshFilter>()->mesh = Mesh::Primitive("Cube");
    box->AddComponent<MeshRenderer>();
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}});
    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    GameObject::Create("decal")->AddComponent<DecalRenderer>();
    auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    sparks->main.playOnAwake = false;
    sparks->Emit(5);

    Build();
    trail->gameObject()->transform().setPosition({1, 0, 0});
    const RenderQueue& q = Build();
    std::vector<DrawKind> kinds;
    for (const DrawItem& item : q.items()) kinds.push_back(item.kind);
    auto has = [&](DrawKind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    EXPECT_TRUE(has(DrawKind::Mesh));
    EXPECT_TRUE(has(DrawKind::Line));
    EXPECT_TRUE(has(DrawKind::Trail));
    EXPECT_TRUE(has(DrawKind::Decal));
    EXPECT_TRUE(has(DrawKind::Particles));
    // A cube seen from above the front shows at most three faces (back faces are dropped).
    for (const DrawItem& item : q.items()) {
        if (item.kind == DrawKind::Mesh) {
            EXPECT_LE(item.indexCount, 3 * 2 * 3);
        }
    }
}

TEST_F(RenderQueueTest, CameraHooksRunBeforeEachCameraAndMeshesDrawForOneFrame) {
    GameObject* second = GameObject::Create("preview");
    second->transform().setPosition({0, 0, -5});
    second->AddComponent<Camera>()->depth = 1;
    std::vector<Camera*> seen;
    int hook = RenderSystem::AddBeginCameraRendering([&](Camera& c) { seen.push_back(&c); });
    RenderSystem::DrawMesh(Mesh::Primitive("Cube"), {0, 0, 0}, Quaternion::identity(), Vector3::one(), nullptr);
    RenderSystem::BuildFrame(0.0f, 0.0f);
    EXPECT_EQ(seen, (std::vector<Camera*>{camera, second->GetComponent<Camera>()}));
    EXPECT_EQ(RenderSystem::frame().passCount, 2);
    EXPECT_EQ(RenderSystem::frame().counts.items, 2); // the mesh, once per camera

    RenderSystem::RemoveBeginCameraRendering(hook);
    RenderSystem::BuildFrame(0.0f, 0.0f);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(RenderSystem::frame().counts.items, 0);
}

TEST_F(RenderQueueTest, SpriteFramesDrawTheirRectangleAtTheirSize) {
    auto frame = std::make_shared<UI::Sprite>();
    frame->texture = 4;
    frame->rect = {64, 0, 64, 32};
    frame->textureSize = {256, 128};
    frame->pivot = {32, 0};
    frame->pixelsPerUnit = 32;
    GameObject* go = GameObject::Create("frame");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->alignment = SpriteAlignment::Transform;
    r->sprite = frame;
    const RenderQueue& q = Build();
    ASSERT_EQ(q.counts().items, 1);
    EXPECT_EQ(q.items()[0].texture, 4);
    const auto& v = q.vertices();
    // Bottom left, top left, top right, bottom right: 2 x 1 units standing on the pivot.
    EXPECT_FLOAT_EQ(v[0].position.x, -1.0f);
    EXPECT_FLOAT_EQ(v[2].position.x, 1.0f);
    EXPECT_FLOAT_EQ(v[1].position.y, 1.0f);
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f); // the rect's bottom row is the texture's bottom
    EXPECT_FLOAT_EQ(v[1].uv.y, 0.75f);
    r->flipX = true;
    EXPECT_FLOAT_EQ(Build().vertices()[0].uv.x, 0.5f);
}
