// The battle frame through the runtime's frame loop: enemies from their table rows chase the hero with their AI,
// their timed states and body contact, the hero's bullets of several move kinds hit them through their triggers
// and the enemy damage path, and experience gems drop, fly to the hero and are collected by the gem job.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "battle/bullets/BulletData.h"
#include "battle/bullets/BulletExtension.h"
#include "battle/bullets/BulletsSetup.h"
#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/effects/Effect.h"
#include "battle/entities/gems/PickableItemManager.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/EnemyData.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyRegistry.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityCounters.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataRowRegistry.h"
#include "data/tables/DataTables.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityInstanceFactory.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "tools/tables/TableTextCompiler.h"

using namespace Kestrune;
using Engine::Vector3;

namespace {

// This one value is both the runtime's fixed step and Time's fixed delta (see the Battle
// constructor), so the two must be changed together. 120 frames make 2 seconds of battle time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHeroRole = 1001, kEnemyRole = 2001;
constexpr int kEnemyLayer = 9, kBulletLayer = 11;
// Bullet rows by move kind: straight, boomerang, circling the hero, sprint.
constexpr int kBulletRows[] = {4101, 4102, 4105, 4109};

// Instances built in code. Roles: a view, a capsule, a body and a sprite. Bullets: the view, the effect and a
// kinematic body on the root, and the trigger under "LocalTrans".
class BenchFactory final : public Framework::EntityInstanceFactory {
public:
    // The asset name decides the build, and the names come from the Entity table in LoadTables:
    // "Bullet_Straight" and the like go to Bullet, "Slime" gets the enemy layer, and "Hero"
    // matches neither test and keeps the layer that Create gave it. A new row in that table needs
    // a name that one of these tests recognises, or it is built like the hero.
    Engine::GameObject* Instantiate(const std::string& asset, std::string&) override {
        Engine::GameObject* root = Engine::GameObject::Create(asset);
        // This returns before the role components are added, so a bullet never carries a
        // BaseRoleExtension or a capsule.
        if (asset.find("Bullet_") != std::string::npos) return Bullet(root);
        if (asset.find("Slime") != std::string::npos) root->setLayer(kEnemyLayer);
        root->AddComponent<BaseRoleExtension>();
        root->AddComponent<Engine::CapsuleCollider>()->setRadius(0.3f);
        root->AddComponent<Engine::Rigidbody>();
        Engine::GameObject* body = Engine::GameObject::Create("Body", &root->transform());
        body->AddComponent<Engine::Render::SpriteRenderer>();
        return root;
    }

private:
    static Engine::GameObject* Bullet(Engine::GameObject* root) {
        root->setLayer(kBulletLayer);
        root->AddComponent<BulletExtension>();
        root->AddComponent<Effect>();
        root->AddComponent<Engine::Rigidbody>()->setIsKinematic(true);
        Engine::GameObject* local = Engine::GameObject::Create("LocalTrans", &root->transform());
        Engine::GameObject* trigger = Engine::GameObject::Create("Trigger", &local->transform());
        trigger->setLayer(kBulletLayer);
        // The scale and the radius multiply: 0.5 * 0.4 gives a trigger of radius 0.2 in the world
        // while the root and "LocalTrans" are unscaled.
        trigger->transform().setLocalScale({0.4f, 0.4f, 0.4f});
        auto* collider = trigger->AddComponent<Engine::SphereCollider>();
        collider->setRadius(0.5f);
        collider->setIsTrigger(true);
        trigger->AddComponent<BulletTrigger>();
        return root;
    }
};

// Present does nothing, so the frame time holds no cost of showing a picture. The screen size is
// fixed, which keeps the camera's aspect the same on every machine.
struct HeadlessBackend final : Engine::Backend {
    bool headless() const override { return true; }
    int screenWidth() const override { return 1280; }
    int screenHeight() const override { return 720; }
    bool PumpEvents() override { return true; }
    void Present() override {}
    std::string name() const override { return "bench"; }
};

// The hero's bullets, kept at their number: each ends by its life time, its pierce count or its move, and a new
// one of the next move kind leaves from a random point of the arena in a random direction.
class Bullets {
public:
    // The live number is derived, not tracked: bullets shown by this object minus the "Bullet"
    // entities counted as hidden, or minus 0 while that counter has no entry. With 5000 shown and
    // 120 hidden, live is 4880 and a count of 5000 adds 120. When live already reaches count the
    // loop adds none. The sum holds only if the counters start from zero together with shown_,
    // which the Battle constructor sees to.
    void Fill(int count, float half, Engine::Random& random) {
        const auto& counts = EntityCounters::All();
        const auto it = counts.find("Bullet");
        const long long live = shown_ - (it == counts.end() ? 0 : it->second.hidden);
        for (long long i = live; i < count; ++i) Show(half, random);
    }

private:
    void Show(float half, Engine::Random& random) {
        // The running total picks the row, so the move kinds take turns: totals 0, 1, 2, 3 give
        // 4101, 4102, 4105, 4109, and 4 starts again at 4101. The mix stays even however many
        // bullets are replaced in a frame.
        const int row = kBulletRows[shown_ % std::size(kBulletRows)];
        auto* data = Framework::ReferencePool::Acquire<BulletData>();
        const int entityId = EntityExpand::GenerateSerialId();
        data->InitData(entityId, EntityType::Bullet, row, row, nullptr);
        data->m_LancherEntityId = BattleHero::Id(); // fired by the hero, outside a weapon
        data->ResetData();
        // The serial id is new for each bullet, so no two bullets share a group. This and the aim
        // and position below are set after ResetData, so these are the values that reach
        // ShowEntity.
        data->groupId = entityId;
        data->fireAngle = random.Range(0.0f, 360.0f);
        // The yaw runs against the fire angle: 0 gives 90, 30 gives 60 and 90 gives 0. Both must
        // describe the same direction, so change them together.
        data->m_Rotation = Engine::Quaternion::Euler(0.0f, 90.0f - data->fireAngle, 0.0f);
        data->m_Position = {random.Range(-half, half), 0.0f, random.Range(-half, half)};
        EntityExpand::ShowEntity(data);
        ++shown_;
    }
    // Counts every bullet ever shown and never goes down. Fill subtracts the hidden ones from it
    // and Show takes the next row from it.
    long long shown_ = 0;
};

// Owns the whole battle and lends its parts to the global Game pointers and the engine's current
// world. Two live objects would overwrite each other's globals, so one must be destroyed before
// the next is built.
class Battle {
public:
    // The order matters. The engine's shared state is cleared before the runtime is made, the Game
    // pointers and tables are ready before a record is filled from them, and the entity groups and
    // types are registered before the first entity is shown. A gem target above MAX_LIVE is
    // lowered to MAX_LIVE.
    Battle(int enemies, int bullets, int gems) : gems_(std::min(gems, GemStore::MAX_LIVE)) {
        Engine::World::Reset();
        Engine::PhysicsWorld::Reset();
        Engine::Render::RenderSystem::Reset();
        Engine::Time::Reset();
        runtime_ = std::make_unique<Engine::Runtime>(backend_, Engine::RuntimeOptions{.fixedStep = kFrame});
        Engine::Time::setFixedDeltaTime(kFrame);
        Engine::PhysicsWorld::Current().setCellSize(2.0f);
        Game::Event = &events_;
        Game::DataTable = &tables_;
        Game::Entity = &entities_;
        Game::Configs = &configs_;
        // The bullet rows name this config through their HittedConfigId of 1, so the two ids must
        // stay equal.
        hit_.Id = 1;
        hit_.ColorData.Duration = 0.2f;
        hit_.Init();
        configs_.AddScriptableConfig(&hit_);
        LoadTables();
        for (const std::string& group : EntityUtility::BattleGroupNames())
            entities_.AddEntityGroup(group, 60.0f, 64, 60.0f, 0);
        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<RoleEntity>());
        EntityUtility::RegisterEntityType(EntityType::Enemy, Framework::EntityLogicType::Of<EnemyEntity>());
        InstallBullets();
        // Fill needs this before its first call. If 500 hidden bullets of an earlier battle were
        // still counted, live would come out as 0 - 500 = -500 and 500 bullets too many would be
        // shown.
        EntityCounters::Reset();
        EnemyRegistry::Instance().Clear();
        EntityExpand::ResetSerialId();
        // Events are updated before entities in each frame. The hook captures this, and the
        // runtime that holds it belongs to the same object.
        runtime_->AddFrameHook([this](float dt, float real) {
            events_.Update(dt, real);
            entities_.Update(dt, real);
        });
        // The side grows with the square root of the crowd, so the density stays the same at each
        // size: 10000 enemies give 100 * 0.9 = 90, an arena of 180 by 180, or 3.24 square units
        // per enemy. 2000 enemies give about 40.2 and the same density. It must be set before
        // enemies, bullets or gems are placed.
        half_ = std::sqrt(static_cast<float>(enemies)) * 0.9f;
        Engine::GameObject* eye = Engine::GameObject::Create("Camera");
        eye->transform().setPosition({0, 50, 0});
        eye->transform().setLocalEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<Engine::Render::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = half_;

        auto* heroRecord = Framework::ReferencePool::Acquire<RoleData>();
        heroRecord->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, kHeroRole, true);
        // The hero's id must be known before the first bullet is filled, because each bullet
        // copies it as its launcher. It is read from the record, so InitData has to come first.
        BattleHero::Set(heroRecord->m_EntityId);
        EntityExpand::ShowEntity(heroRecord);
        for (int i = 0; i < enemies; ++i) ShowEnemy();
        gemManager_ = PickableItemManager::Instance();
        // The argument also stores the target that Frame passes to Fill later.
        bullets_.Fill(bullets_count_ = bullets, half_, random_);
        runtime_->Step(); // the instances are made
    }
    // Teardown goes from users to what they use. Loads still pending are cancelled first, then the
    // loaded entities are hidden and the entity component is shut down, and only then events and
    // tables. The Game pointers are cleared after all that, so code that reaches for them while
    // entities are being hidden still finds live components.
    ~Battle() {
        EntityExpand::CancelLoadingEntities();
        for (Framework::Entity* e : entities_.GetAllLoadedEntities()) EntityUtility::HideEntity(e);
        entities_.Shutdown();
        events_.Shutdown();
        tables_.Shutdown();
        Engine::World::Reset();
        Engine::PhysicsWorld::Reset();
        Engine::Render::RenderSystem::Reset();
        UninstallBullets();
        EntityUtility::ClearEntityTypes();
        EnemyRegistry::Instance().Clear();
        BattleHero::Set(0);
        Game::Event = nullptr;
        Game::DataTable = nullptr;
        Game::Entity = nullptr;
        Game::Configs = nullptr;
        Engine::Time::Reset();
        Engine::Time::SetClock(nullptr);
    }

    // One battle frame: top up the gems, now and then pull them in, top up the bullets, then step
    // the runtime. The top-ups come before the step, so what ended in the last frame is replaced
    // before this one is simulated.
    void Frame() {
        // Keep the gem store at its target: the drops of the frame, at most a queue's worth.
        const int missing = std::min(gems_ - gemManager_->ExpItemCount() - queued_, GemStore::MAX_SPAWN_PER_FRAME);
        // The difference can be negative when the store holds more than its target; the loop then
        // adds none, and the count stored below is held at 0.
        for (int i = 0; i < missing; ++i)
            gemManager_->CreatePickableExp({random_.Range(-half_, half_), 0.0f, random_.Range(-half_, half_)}, 1,
                                           PickableItemManager::kItem5020);
        queued_ = std::max(0, missing);
        // Every 90th frame is one pull per 1.5 seconds at 60 frames a second. The gems collected
        // after it make room for the new drops of the following frames.
        if (Engine::Time::frameCount() % 90 == 0) gemManager_->SuckToHero();
        bullets_.Fill(bullets_count_, half_, random_);
        runtime_->Step();
        queued_ = 0;
    }
    // Damage dealt to the enemies so far.
    double dealt() const { return DamageCounters::Get().dealt; }
    int liveEnemies() const { return EnemyRegistry::Instance().Count(); }
    int liveGems() const { return gemManager_->ExpItemCount(); }

private:
    // Turns tab-separated rows into a loaded table: the schema's header line is put on top, the
    // text is compiled to bytes, and the bytes are loaded under the row type found by class prefix
    // and name. The name must be one the schema knows, since the result is used without a test,
    // and the cells must stand in schema order.
    void Table(std::string_view name, const std::string& rows) {
        const TableSchema* schema = FindTableSchema(name);
        const std::string text = TableTextHeader(*schema) + "\n" + rows;
        std::vector<uint8_t> file;
        CompileTableText(*schema, text, file);
        tables_.CreateDataTable(*FindDataRowType(std::string(kDataRowClassPrefix) + std::string(name)), "", file);
    }
    // Rows with the named cells; the rest empty or 0.
    void Rows(std::string_view table, const std::vector<std::map<std::string, std::string>>& rows) {
        // Cells are written in schema order, whatever the order of the map. The lookup goes from
        // column to cell, so a key that matches no column is dropped without a message; check the
        // spelling when a value seems to have no effect.
        const TableSchema* schema = FindTableSchema(table);
        std::string text;
        for (const auto& row : rows) {
            for (size_t i = 0; i < schema->columns.size(); ++i) {
                const ColumnSchema& c = schema->columns[i];
                auto it = row.find(std::string(c.name));
                std::string cell = it != row.end() ? it->second : "";
                const std::string_view type = ColumnTypeName(c.type);
                // Numbers and bools need a readable text, so their empty cells become "0" and
                // "false". Strings and arrays stay empty.
                if (cell.empty() && (type == "int" || type == "float")) cell = "0";
                if (cell.empty() && type == "bool") cell = "false";
                text += (i ? "\t" : "") + cell;
            }
            text += "\n";
        }
        Table(table, text);
    }
    void LoadTables() {
        // The ids here are the links of the other tables: the Role rows point to 1 and 2 by
        // EntityId, and the bullet ids repeat kBulletRows.
        Table("Entity", "1\tHero\t1\t\n2\tSlime\t1\t\n4101\tBullet_Straight\t1\t\n4102\tBullet_Boomerang\t1\t\n"
                        "4105\tBullet_Circle\t1\t\n4109\tBullet_Sprint\t1\t\n");
        auto bullet = [](int id, int kind, std::string params) {
            return std::map<std::string, std::string>{{"Id", std::to_string(id)}, {"BulletNumber", "1"},
                                                      {"BulletType", std::to_string(kind)}, {"BulletTypeParam", params},
                                                      {"BulletAtk", "1"}, {"BulletSpeed", "12"}, {"CrossValue", "2"},
                                                      {"AliveTime", "2"}, {"TypeCoefficient", "1;1"},
                                                      {"HittedConfigId", "1"}};
        };
        Rows("Bullet", {bullet(4101, 1, ""), bullet(4102, 2, "1;20;2;16;0;720;1"), bullet(4105, 5, "1;1.2;3;240"),
                        bullet(4109, 9, "6;0;0.1;12;10")});
        Table("Effect", "50001\t1\t2\tfalse\tfalse\t-1\t\t0\n");
        Table("GameParam", "1009\t1.5\t\n9000\t\t0\n9002\t\t2.5\n");
        // The hit points keep the crowd at its size during a run. If a hit took the hero's Atk of
        // 20, an enemy would last 1000000000 / 20 = 50 million hits.
        Rows("Role", {{{"Id", "1001"}, {"EntityId", "1"}, {"Hp", "1000000000"}, {"Atk", "20"}, {"Speed", "5"}},
               {{"Id", "2001"}, {"EntityId", "2"}, {"Hp", "1000000000"}, {"Atk", "1"}, {"Speed", "3"},
                {"DamageFrequency", "1"}}});
        Table("StageRole", "20010\t2001\t0\t\t1000000000\t1\n");
        Table("Wave", "1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t0\t0\t0\t0\t\t0\t0\t0\t0\n");
        Table("RoleSpawn", "1\t2001\t0\t0\t\t0\ttrue\t0\t0\t\t0\t0\t0\t\t\t0\n");
    }
    void ShowEnemy() {
        auto* record = Framework::ReferencePool::Acquire<EnemyData>();
        // The stage role id is the role id with a 0 added: 2001 * 10 = 20010, the id of the single
        // StageRole row. It is set before InitData, and the wave and spawn rows, both id 1, are
        // set before AfterInitData.
        record->stageRoleID = kEnemyRole * 10;
        record->InitData(EntityExpand::GenerateSerialId(), EntityType::Enemy, kEnemyRole);
        record->m_WaveTable = tables_.GetDataTable<DataTable_Wave>()->GetDataRow(1);
        record->m_RoleSpwanTable = tables_.GetDataTable<DataTable_RoleSpawn>()->GetDataRow(1);
        record->AfterInitData();
        record->m_Position = {random_.Range(-half_, half_), 0.0f, random_.Range(-half_, half_)};
        EntityExpand::ShowEntity(record);
    }

    // Members are built in this order and destroyed in reverse. tables_ and entities_ take
    // events_, and configs_ takes resources_, so each must stay below what it is given.
    HeadlessBackend backend_;
    std::unique_ptr<Engine::Runtime> runtime_;
    Framework::EventComponent events_;
    Framework::DataTableComponent tables_{events_};
    Framework::EntityComponent entities_{&events_, std::make_unique<BenchFactory>()};
    Framework::ResourceComponent resources_;
    ScriptableAssetManager configs_{resources_};
    SAConfig_Hitted hit_;
    // The fixed seed makes enemies, bullets and gems draw the same sequence in each run. All three
    // share it, so an extra draw anywhere shifts every later position.
    Engine::Random random_{42};
    Bullets bullets_;
    int bullets_count_ = 0;
    PickableItemManager* gemManager_ = nullptr;
    float half_ = 10.0f;
    int gems_ = 0;
    int queued_ = 0;
};

// The library may call this several times while it settles the iteration count, and each call
// builds and warms up a battle of its own outside the timed loop.
void BM_BattleFrame(benchmark::State& state) {
    Engine::JobSystem::Configure(0); // one core: the gem job runs inline
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    for (int i = 0; i < 120; ++i) battle.Frame(); // the crowd gathers and the gem store fills
    // Read after the warm-up, so the damage counter covers the measured frames alone.
    const double dealtBefore = battle.dealt();
    for (auto _ : state) battle.Frame();
    state.counters["enemies"] = battle.liveEnemies();
    state.counters["gemsLive"] = battle.liveGems();
    // The lower bound of 1 keeps the division defined when no iteration has run.
    state.counters["damage/frame"] =
        (battle.dealt() - dealtBefore) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_BattleFrame)
    ->ArgNames({"enemies", "bullets", "gems"})
    ->Args({2000, 5000, 10000})
    ->Args({10000, 20000, 50000})
    ->Unit(benchmark::kMillisecond);

} // namespace
