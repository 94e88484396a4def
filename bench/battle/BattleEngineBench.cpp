// A battle frame through the runtime's frame loop (scene core, physics, render queue): enemies with solid
// colliders chase a point, bullets with trigger colliders fly straight, pickups stand still and are drawn as one
// instanced batch, and pooled objects wait switched off.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"

using namespace Engine;

namespace {

// The ignore rules in Arena are set per pair of these layers, so an object needs its layer set to
// take part in the intended pairs.
constexpr int kEnemyLayer = 9, kPickupLayer = 10, kBulletLayer = 11;
constexpr float kFrame = 1.0f / 60.0f;

// The point the enemies chase: the hero running round a circle.
Vector3 g_target;

struct Chaser final : Component {
    float speed = 3.0f;
    void Update() override {
        Vector3 p = transform()->position();
        Vector3 d = g_target - p;
        float m = d.magnitude();
        // Dividing by the distance normalises the direction and sets the step at once: at speed 3
        // and 1/60 s an enemy moves 0.05 units, however far the target is. The threshold avoids
        // dividing by zero on the target.
        if (m > 1e-3f) transform()->setPosition(p + d * (speed * Time::deltaTime() / m));
    }
};

// Flies with its body's velocity and wraps round the arena.
struct Bullet final : Component {
    float half = 50.0f;
    int hits = 0;
    void Update() override {
        Vector3 p = transform()->position();
        // Bullets fly only towards +x, so one edge is enough to check; wrapping keeps their number
        // in the arena steady.
        if (p.x > half) transform()->setPosition({-half, p.y, p.z});
    }
    void OnTriggerEnter(Collider*) override { ++hits; }
};

// Submits the pickups' quads each frame, as the game's batch owners do.
struct PickupBatch final : Component {
    // Filled once by Arena::Pickup. Pickups never move, so the copies stay right.
    std::vector<Vector3> positions;
    void LateUpdate() override {
        Render::InstancedBatch batch;
        batch.texture = 1;
        batch.layer = kPickupLayer;
        batch.billboard = true;
        batch.instances.reserve(positions.size());
        for (Vector3 p : positions) batch.instances.push_back({.position = p});
        // The batch gives its instance vector away, which is why a new one is built and reserved
        // each frame.
        Render::RenderSystem::DrawInstanced(std::move(batch));
    }
};

// Opens no window and presents nothing, so the timings hold no display work.
struct HeadlessBackend final : Backend {
    bool headless() const override { return true; }
    int screenWidth() const override { return 1280; }
    int screenHeight() const override { return 720; }
    bool PumpEvents() override { return true; }
    void Present() override {}
    std::string name() const override { return "bench"; }
};

// Builds one scene on the engine's global world, physics, renderer and clock, so two arenas must
// not exist at the same time.
struct Arena {
    float half = 0;
    Random random{42};
    // Declared before the runtime that refers to it: members are destroyed in reverse order, so
    // the backend outlives the runtime.
    HeadlessBackend backend;
    std::unique_ptr<Runtime> runtime;
    PickupBatch* pickups = nullptr;

    explicit Arena(int live) {
        // Clears what an earlier benchmark left in the globals before the runtime is created on
        // them.
        World::Reset();
        PhysicsWorld::Reset();
        Render::RenderSystem::Reset();
        Time::Reset();
        runtime = std::make_unique<Runtime>(backend, RuntimeOptions{.fixedStep = kFrame});
        Time::setFixedDeltaTime(kFrame); // one physics step per frame
        // Keeps the crowding equal at every scale: the side is 1.8 times the square root of the
        // count, which gives each live object 3.24 square units. For 17,000 objects half is about
        // 117.
        half = std::sqrt(static_cast<float>(live)) * 0.9f;
        PhysicsWorld& physics = PhysicsWorld::Current();
        physics.setCellSize(2.0f);
        // Of the pairs among the three layers, only enemy with enemy and enemy with bullet are
        // left to collide.
        physics.IgnoreLayerCollision(kEnemyLayer, kPickupLayer);
        physics.IgnoreLayerCollision(kPickupLayer, kPickupLayer);
        physics.IgnoreLayerCollision(kPickupLayer, kBulletLayer);
        physics.IgnoreLayerCollision(kBulletLayer, kBulletLayer);
        // A camera looking down on the whole arena.
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().setPosition({0, 50, 0});
        eye->transform().setLocalEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<Render::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = half;
        pickups = GameObject::Create("Pickups")->AddComponent<PickupBatch>();
    }
    ~Arena() {
        // Runs while the runtime still exists, since members are destroyed after this body. The
        // component behind `pickups` belongs to the world and must not be used afterwards.
        World::Reset();
        PhysicsWorld::Reset();
        Render::RenderSystem::Reset();
        Time::Reset();
        Time::SetClock(nullptr);
    }
    Vector3 Anywhere() { return {random.Range(-half, half), 0, random.Range(-half, half)}; }

    GameObject* Enemy(Transform* parent) {
        GameObject* o = GameObject::Create("Enemy", parent);
        o->setLayer(kEnemyLayer);
        o->transform().setPosition(Anywhere());
        o->AddComponent<Chaser>();
        auto* c = o->AddComponent<CapsuleCollider>();
        c->setRadius(0.3f);
        o->AddComponent<Rigidbody>();
        return o;
    }
    GameObject* BulletObject(Transform* parent) {
        GameObject* o = GameObject::Create("Bullet", parent);
        o->setLayer(kBulletLayer);
        o->transform().setPosition(Anywhere());
        o->AddComponent<Bullet>()->half = half;
        o->AddComponent<SphereCollider>()->setRadius(0.2f);
        // As a trigger the bullet reports overlaps, which Bullet counts, without pushing enemies
        // aside.
        o->GetComponent<SphereCollider>()->setIsTrigger(true);
        auto* body = o->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        // At 1/60 s per step this is 0.2 units, the same as the collider's radius.
        body->setVelocity({12, 0, 0});
        return o;
    }
    void Pickup() {
        GameObject* o = GameObject::Create("Pickup");
        o->setLayer(kPickupLayer);
        o->transform().setPosition(Anywhere());
        // The pickup has no drawing component of its own; it is seen only through the shared
        // batch.
        pickups->positions.push_back(o->transform().position());
        auto* c = o->AddComponent<SphereCollider>();
        c->setRadius(0.25f);
        c->setIsTrigger(true);
    }

    void Frame() const {
        float angle = static_cast<float>(Time::time()) * 0.4f;
        // Set before the step so that the enemies chase this frame's point. At 0.4 radians per
        // second a lap takes about 15.7 seconds.
        g_target = {std::cos(angle) * half * 0.5f, 0, std::sin(angle) * half * 0.5f};
        runtime->Step();
    }
};

void BM_EngineFrame(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0)), bullets = static_cast<int>(state.range(1));
    int pickups = static_cast<int>(state.range(2)), hidden = static_cast<int>(state.range(3));
    // Hidden objects are left out of the size, so adding them does not thin out the live crowd.
    Arena arena(enemies + bullets + pickups);
    for (int i = 0; i < enemies; ++i) arena.Enemy(nullptr);
    for (int i = 0; i < bullets; ++i) arena.BulletObject(nullptr);
    for (int i = 0; i < pickups; ++i) arena.Pickup();
    // Pools as they hold objects between waves: half enemies, half bullets, switched off.
    GameObject* pool = GameObject::Create("Pool");
    for (int i = 0; i < hidden; ++i) {
        GameObject* o = i % 2 ? arena.BulletObject(&pool->transform()) : arena.Enemy(&pool->transform());
        // Switched off only after its components are in place, so the pool holds complete objects.
        o->SetActive(false);
    }
    // Four simulated seconds, run outside the timed loop.
    for (int i = 0; i < 240; ++i) arena.Frame(); // the crowd gathers behind the hero
    for (auto _ : state) arena.Frame();
    // These counters describe the last frame run, not an average over the iterations.
    const PhysicsStats& stats = PhysicsWorld::Current().stats();
    state.counters["colliders"] = stats.colliders;
    state.counters["candidatePairs"] = stats.candidatePairs;
    state.counters["contacts"] = stats.contacts;
    const Render::DrawCounts draws = Render::RenderSystem::frame().counts;
    state.counters["batches"] = draws.batches;
    state.counters["instances"] = draws.instances;
}
// The first two rows differ only in their 5,000 hidden objects, so comparing them shows what a
// switched-off pool costs.
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"enemies", "bullets", "pickups", "hidden"})
    ->Args({2000, 5000, 10000, 0})
    ->Args({2000, 5000, 10000, 5000})
    ->Args({10000, 20000, 50000, 0})
    ->Unit(benchmark::kMillisecond);

// Physics alone on the same scene: candidate pairs and reported contacts per second.
void BM_PhysicsStep(benchmark::State& state) {
    int enemies = static_cast<int>(state.range(0)), bullets = static_cast<int>(state.range(1));
    Arena arena(enemies + bullets);
    for (int i = 0; i < enemies; ++i) arena.Enemy(nullptr);
    for (int i = 0; i < bullets; ++i) arena.BulletObject(nullptr);
    for (int i = 0; i < 240; ++i) arena.Frame();
    double pairs = 0, contacts = 0;
    for (auto _ : state) {
        // Frame is not called here, so the chased point stays where the warm-up left it.
        PhysicsWorld::Current().Step(kFrame);
        pairs += PhysicsWorld::Current().stats().candidatePairs;
        contacts += PhysicsWorld::Current().stats().contacts;
    }
    // Totals are summed over the iterations because kIsRate divides them by the measured time.
    state.counters["pairs/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
    state.counters["contacts/s"] = benchmark::Counter(contacts, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PhysicsStep)->ArgNames({"enemies", "bullets"})->Args({2000, 5000})->Args({10000, 20000})->Unit(benchmark::kMicrosecond);

struct Marker final : Component {
    int value = 0;
    // A description without "value" gives 0.
    void ApplyProperties(const nlohmann::json& p) override { value = p.value("value", 0); }
};

// 2,000 objects of a five-object template from the parsed form, as a wave burst out of an empty pool.
void BM_TemplateBurst(benchmark::State& state) {
    // The description names component types by string, so they are registered before it is parsed
    // or created.
    ComponentRegistry::Register<Marker>("Marker");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    // The JSON library turns a braced list of string-keyed pairs into an object and other lists
    // into arrays; the extra braces around the Marker make "components" an array of one.
    nlohmann::json child = {{"name", "Part"}, {"position", {0, 1, 0}}, {"components", {{{"type", "Marker"}, {"value", 2}}}}};
    nlohmann::json description = {
        {"name", "Enemy"},
        {"layer", kEnemyLayer},
        {"components", {{{"type", "Marker"}, {"value", 1}}, {{"type", "SphereCollider"}, {"radius", 0.3}}}},
        {"children", {child, child, child, {{"name", "Shadow"}, {"children", {child}}}}}};
    auto parsed = ObjectTemplate::Parse(description, nullptr);
    Arena arena(2000);
    std::vector<GameObject*> made;
    // Room for a whole burst, and clear() keeps it, so no reallocation falls inside the timed
    // part.
    made.reserve(2000);
    for (auto _ : state) {
        for (int i = 0; i < 2000; ++i) made.push_back(parsed->Create(nullptr, nullptr));
        // Destruction and cleanup stay out of the measurement, and the next burst does not start
        // on top of this one's objects.
        state.PauseTiming();
        for (GameObject* o : made) GameObject::Destroy(o);
        World::Current().LateUpdateAndCleanup();
        made.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateBurst)->Unit(benchmark::kMillisecond);

} // namespace
