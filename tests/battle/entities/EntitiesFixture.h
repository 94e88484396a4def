/*
 * Sets up a small battle in memory for entity tests and publishes its managers through the static
 * Game pointers while the fixture lives. Show hands a record to EntityExpand and runs a frame if
 * the entity is still loading; CodeFactory builds the instance from parts of the asset name, and
 * Frame then moves time, events, entities and the world on together. The recording components and
 * TestRole note the calls they get, so that tests can check them. Much of the state involved is
 * static, so the constructor sets it, the destructor puts it back, and two fixtures must not be
 * alive at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/effects/Effect.h"
#include "battle/entities/effects/EffectEntity.h"
#include "battle/entities/pickups/PickableExtension.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/DirectionalSprite.h"
#include "battle/entities/roles/EnemyExtension.h"
#include "battle/entities/roles/RoleExtension.h"
#include "battle/entities/roles/SnakeBody.h"
#include "battle/entities/roles/SnakeExtension.h"
#include "battle/entities/roles/SummonsEntity.h"
#include "battle/entities/roles/RoleStates.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/BillboardView.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataRowRegistry.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityInstanceFactory.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "tests/support/TestTables.h"

namespace Kestrune::Testing {

// Instances built in code: roles with a view (enemy "Slime" with a damage range, "Hero" with the hero view and
// its weapon arrow), a capsule and a sprite body with a "Head" node; effects with a player and a particle
// system, "Tree" effects with a nested child effect that is not stopped by its parent.
// A skill component that records what the roles ask of it.
class RecordingSkills final : public Engine::Component, public IRoleSkills {
public:
    // Only the skill id is kept. Since RemoveSkill does nothing, the list is a log of requests and
    // not the set of skills held at the moment.
    void AddSkill(int skillId, int) override { added.push_back(skillId); }
    void RemoveSkill(int, int) override {}
    void InitSkill() override { ++inits; }
    // Holds the last request only, unlike the counters, so switching on and off again between two
    // checks leaves no trace.
    void ActiveSkillSystem(bool on) override { active = on; }
    void ClearScreen() override { ++screenClears; }
    void ClearAllSkill() override { ++allClears; }
    // Keeps each skill id together with its event ids in call order; the middle argument is
    // dropped.
    void AddSkillEvent(int skillId, int, const std::vector<int>& eventIds) override {
        events.emplace_back(skillId, eventIds);
    }
    void UpdateSkillGroup(int groupId, const std::vector<int>&, const std::vector<int>&, int) override {
        groups.push_back(groupId);
    }
    // This and GetBaseAttack answer from plain fields, so a test sets lastWeaponType or baseAttack
    // to choose what the role reads.
    int LastAddWeaponType() const override { return lastWeaponType; }
    float GetBaseAttack() const override { return baseAttack; }

    std::vector<int> added, groups;
    std::vector<std::pair<int, std::vector<int>>> events;
    int inits = 0, screenClears = 0, allClears = 0, lastWeaponType = 0;
    float baseAttack = 0.0f;
    bool active = false;
};

// The sprite animator and billboard of a pickup's view, recording what they are asked.
class RecordingSprite final : public Engine::Component, public IDirectionalSprite {
public:
    void LookAlong(Engine::Vector3) override {}
    // Repeated states are appended too, so a test can tell an animation asked for twice from one
    // asked for once.
    void ChangeAnimation(int state) override { animations.push_back(state); }
    std::vector<int> animations;
};
class RecordingBillboard final : public Engine::Component, public IBillboard {
public:
    void OnWillRenderShowObject() override { ++refreshes; }
    int refreshes = 0;
};

// Picks what to build by searching the asset name, in a fixed order: the effect folder, the pickup
// folder, then role names. A name that holds several of the words takes the first branch that
// matches, so the order of the tests matters when a new asset name is added.
class CodeFactory final : public Framework::EntityInstanceFactory {
public:
    // Objects of other folders, built by the tests that need them; none (or nullptr) builds the ones below.
    inline static std::function<Engine::GameObject*(const std::string& asset)> extra;

    Engine::GameObject* Instantiate(const std::string& asset, std::string&) override {
        // Asked before anything is created, so an asset that a test builds itself leaves no empty
        // default object behind in the world.
        if (extra)
            if (Engine::GameObject* built = extra(asset)) return built;
        Engine::GameObject* root = Engine::GameObject::Create(asset);
        if (asset.find("/Effect/") != std::string::npos) {
            root->AddComponent<Effect>();
            root->AddComponent<Engine::Render::ParticleSystem>()->main.startSpeed = 2.0f;
            if (asset.find("Tree") != std::string::npos) {
                Engine::GameObject* child = Engine::GameObject::Create("Sub", &root->transform());
                child->AddComponent<Effect>()->setStopByParent(false);
                // The speed differs from the root's 2, so a test can tell which of the two
                // particle systems it is looking at.
                child->AddComponent<Engine::Render::ParticleSystem>()->main.startSpeed = 5.0f;
            }
            return root;
        }
        // Pickups return early like effects, and so get none of the role parts added further down,
        // such as the capsule and the body.
        if (asset.find("/Pickable/") != std::string::npos) {
            root->AddComponent<PickableExtension>();
            root->AddComponent<Engine::SphereCollider>()->setIsTrigger(true);
            root->AddComponent<Engine::Rigidbody>()->setIsKinematic(true);
            Engine::GameObject::Create("Ground", &root->transform());
            Engine::GameObject* sprite = Engine::GameObject::Create("ManagedSprite", &root->transform());
            sprite->AddComponent<RecordingSprite>();
            sprite->AddComponent<RecordingBillboard>();
            return root;
        }
        if (asset.find("Slime") != std::string::npos) {
            root->AddComponent<EnemyExtension>();
            Engine::GameObject* range = Engine::GameObject::Create("DamageRange", &root->transform());
            auto* sphere = range->AddComponent<Engine::SphereCollider>();
            // Wider than the body capsule of 0.5 added below, so at the same centre and scale the
            // damage range reaches 0.2 past the body.
            sphere->setRadius(0.7f);
            sphere->setIsTrigger(true);
        } else if (asset.find("Hero") != std::string::npos || asset.find("Follower") != std::string::npos) {
            root->AddComponent<RoleExtension>();
            root->AddComponent<RecordingSkills>();
            root->AddComponent<SnakeBody>();
            // Followers share the branch above but stop here; the snake extension, the link line
            // and the weapon arrow belong to the hero alone.
            if (asset.find("Hero") != std::string::npos) {
                root->AddComponent<SnakeExtension>();
                Engine::GameObject::Create("Link", &root->transform())->AddComponent<Engine::Render::LineRenderer>();
                Engine::GameObject::Create("WeaponArrow", &root->transform());
            }
        } else if (asset.find("Summon") != std::string::npos) {
            root->AddComponent<SummonsExtension>();
            root->AddComponent<RecordingSkills>();
        } else {
            // "Boss" and "SkinnedBoss" match none of the names above and end up with this plain
            // extension.
            root->AddComponent<BaseRoleExtension>();
        }
        // From here on the steps are shared by the role branches: whatever extension was chosen,
        // the root gets a capsule and a rigidbody.
        root->AddComponent<Engine::CapsuleCollider>()->setRadius(0.5f);
        root->AddComponent<Engine::Rigidbody>();
        Engine::GameObject* body = Engine::GameObject::Create("Body", &root->transform());
        // A separate test from the role names, so it can combine with any of them. A skinned body
        // gets a mesh with a material and no shadow sprite.
        if (asset.find("Skinned") != std::string::npos) {
            auto* mesh = body->AddComponent<Engine::Render::SkinnedMeshRenderer>();
            mesh->setSharedMaterial(Engine::Render::Material::Create("SE/Character/Boss"));
        } else {
            body->AddComponent<Engine::Render::SpriteRenderer>();
            Engine::GameObject::Create("ShadowSprite", &root->transform())->AddComponent<Engine::Render::SpriteRenderer>();
        }
        // A child of the body and not of the root, so it follows when the body is moved, turned or
        // scaled.
        Engine::GameObject::Create("Head", &body->transform());
        return root;
    }
};

// Kill credit and drops of a test role.
struct Credits {
    // The fixture owns one of these and the roles reach it through TestRole::credits, so the
    // numbers add up over the roles of a test and can be read after a role is gone.
    int heroKills = 0, selfKills = 0, drops = 0;
};

// The static switches act on all test roles at once, while wantsBlink and the records below belong
// to one role. Statics outlive a test, which is why the fixture sets them again in its
// constructor.
class TestRole : public BaseRoleEntity {
public:
    inline static Credits* credits = nullptr;
    inline static bool bossPart = false;
    inline static bool leavesScreen = false;
    bool IsBossPart() const override { return bossPart; }
    // The null check here and in the two kill callbacks matters once the fixture has cleared the
    // pointer: a late call then counts nothing.
    void OnDrop(Framework::EntityLogic*) override { if (credits) ++credits->drops; }
    void BeHeroKilled() override { if (credits) ++credits->heroKills; }
    void BeSelfKilled() override { if (credits) ++credits->selfKills; }

    int aliveUpdates = 0;
    bool wantsBlink = false;
    std::vector<float> blinkAlphas;

protected:
    bool CheckLeaveScreenFar() const override { return leavesScreen; }
    void OnAliveUpdate(float, float) override { ++aliveUpdates; }
    bool NeedTimeDieTip() const override { return wantsBlink; }
    // Stores the alpha found at each call, so the whole course of the blink can be compared and
    // not just its end.
    void UpdateEndLifeTip() override { blinkAlphas.push_back(EntityData()->m_dieTipCurrentAlpha); }
};

// A hit with config 1, entered as the damage path does.
inline void Hit(BaseRoleEntity& role) {
    BaseRoleHittedState* state = nullptr;
    // A failed ASSERT_TRUE returns from Hit alone: the null state is not touched, but the calling
    // test goes on.
    ASSERT_TRUE(role.EnterState<BaseRoleHittedState>(state, false, false));
    state->Data = Framework::ReferencePool::Acquire<HittedStateData>();
    // Matches hit.Id in the fixture's constructor. The data has to be filled before Enter, which
    // is why entering the state and calling Enter are separate steps here.
    state->Data->HittedConfigId = 1;
    state->Enter(true);
}

// The tables, hit config, entity manager and groups of a battle, in the Game registry; frames of a fixed step.
class EntitiesFixture : public ::testing::Test {
protected:
    // `gameParams`: the GameParam rows (stagger 1009, blink 7200, born tip 9000).
    explicit EntitiesFixture(std::string_view gameParams = "1009\t1.5\t\n7200\t\t2;0.2;0.3\n9000\t\t2\n") {
        // The clock is static, so without this a test would start at the time the previous one
        // left.
        Engine::Time::Reset();
        // Only lines of level Error are collected. The sink captures this fixture, so the
        // destructor has to replace it before the fixture goes away.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
        Game::Event = &events;
        Game::DataTable = &tables;
        Game::Entity = &entities;
        Game::Configs = &configs;
        hit.Id = 1;
        hit.ColorData.Duration = 0.2f;
        hit.ScaleData.Duration = 0.2f;
        hit.ScaleData.curve = Engine::AnimationCurve({{0, 1}, {1, 0.5f}});
        hit.MoveData.Duration = 0.2f;
        // Both keys hold the same value, so the curve reads 0.4 wherever it is sampled between
        // them and expected offsets do not depend on the exact frame time. Z and the rotation work
        // the same way, while the scale curve falls from 1 to 0.5.
        hit.MoveData.X = Engine::AnimationCurve({{0, 0.4f}, {1, 0.4f}});
        hit.MoveData.Z = Engine::AnimationCurve({{0, 0.2f}, {1, 0.2f}});
        hit.RotData.Duration = 0.2f;
        hit.RotData.curve = Engine::AnimationCurve({{0, 10}, {1, 10}});
        hit.Init();
        configs.AddScriptableConfig(&hit);
        for (const std::string& group : EntityUtility::BattleGroupNames()) entities.AddEntityGroup(group, 60, 16, 60, 0);
        // Default logic for the role types. A derived fixture's constructor runs after this one
        // and can register its own types over these, as a test of real enemies needs.
        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<TestRole>());
        EntityUtility::RegisterEntityType(EntityType::Enemy, Framework::EntityLogicType::Of<TestRole>());
        EntityUtility::RegisterEntityType(EntityType::Boss, Framework::EntityLogicType::Of<TestRole>());
        EntityUtility::RegisterEntityType(EntityType::ShowRole, Framework::EntityLogicType::Of<TestRole>());
        EntityUtility::RegisterEntityType(EntityType::Effect, Framework::EntityLogicType::Of<EffectEntity>());
        // Serial ids and the settings reset below are static too. Since gameParams can differ
        // between fixtures, they are cleared before the tables of this one are filled.
        EntityExpand::ResetSerialId();
        BaseEntity::ResetTimeDieTipConfig();
        BaseRoleBornState::ResetConfig();
        BaseRoleData::ClearSpeedTable();
        TestRole::credits = &credits;
        TestRole::bossPart = false;
        TestRole::leavesScreen = false;
        // Entities: 1 the hero, 2 an enemy, 3 a boss; effects 50001 plain, 50002 on the body (deleted with its
        // owner), 50003 on the body (kept), 50004 a tree, 50005 on five nodes.
        Table("Entity", "1\tHero\t1\t\n2\tSlime\t1\t1.5\n3\tBoss\t1\t2;2;2\n4\tSkinnedBoss\t1\t\n50001\tSpark\t0\t\n50002\tAura\t0\t\n"
                        "50003\tGlow\t0\t\n50004\tTree\t0\t\n50005\tNodes\t0\t\n5\tSummon\t1\t\n6\tFollower\t1\t\n");
        Table("Effect", "50001\t1\t2\tfalse\tfalse\t-1\t\t0\n50002\t1\t-1\ttrue\tfalse\t-1\t\t1\n"
                        "50003\t2\t-1\ttrue\tfalse\t-1\t\t0\n50004\t1\t-1\tfalse\tfalse\t-1\t\t0\n"
                        "50005\t1\t-1\tfalse\tfalse\t2\tA;B;C;D;E\t0\n");
        // Text passed by a derived fixture replaces the default rows as a whole, so it has to
        // repeat any default row its test still needs.
        Table("GameParam", gameParams);
        // Roles: 1001 the hero, 2001 an enemy born in 3 s, 3001 a boss dying in 4 s, 2100 a crate of 3 hits.
        Roles({{{"Id", "1001"}, {"EntityId", "1"}, {"Hp", "200"}, {"Atk", "20"}, {"Speed", "5"}},
               {{"Id", "2001"}, {"EntityId", "2"}, {"Hp", "30"}, {"Atk", "5"}, {"Speed", "3;10|2"}, {"DamageFrequency", "1"},
                {"HasHurtEffect", "true"}, {"BornAnim", "Born"}, {"BornDuration", "3"}, {"DeathEffect", "50001"},
                {"DeathSound", "7;0"}},
               {{"Id", "3001"}, {"EntityId", "3"}, {"Hp", "3000"}, {"Speed", "2"}, {"DeathTime", "4"},
                {"HasHurtEffect", "true"}},
               {{"Id", "2100"}, {"EntityId", "2"}, {"Hp", "1"}, {"CanHittedCount", "3"}, {"Speed", "0"}},
               {{"Id", "2200"}, {"EntityId", "2"}, {"Hp", "30"}, {"RoleTag", "10001"}, {"Speed", "0"}},
               {{"Id", "3002"}, {"EntityId", "4"}, {"Hp", "3000"}, {"Speed", "2"}, {"DeathTime", "4"}},
               // Enemies with skills: 2301 walks and casts 12 then its follow-up 61; 2302 casts on its death
               // (31) and on its last child's (32); 2303 is its child.
               {{"Id", "2301"}, {"EntityId", "2"}, {"Hp", "30"}, {"Atk", "5"}, {"Speed", "1"}, {"BeginSkill", "12;61"}},
               {{"Id", "2302"}, {"EntityId", "2"}, {"Hp", "30"}, {"Speed", "0"}, {"BeginSkill", "31;32"}},
               {{"Id", "2303"}, {"EntityId", "2"}, {"Hp", "30"}, {"Speed", "0"}},
               {{"Id", "2304"}, {"EntityId", "2"}, {"Hp", "30"}, {"Speed", "1"}},
               // Summons 4001 starts skill groups 7 and 8, 4002 none; 801 is a follower body.
               {{"Id", "4001"}, {"EntityId", "5"}, {"Hp", "10"}, {"BeginSkill", "7;8"}},
               {{"Id", "4002"}, {"EntityId", "5"}, {"Hp", "10"}},
               {{"Id", "801"}, {"EntityId", "6"}, {"Hp", "50"}, {"Speed", "2"}}});
        // Stage stats: role id x 10.
        Table("StageRole", "20010\t2001\t0\t\t100\t10\n30010\t3001\t0\t\t1000\t20\n30020\t3002\t0\t\t1000\t20\n"
                           "23010\t2301\t0\t\t100\t10\n23020\t2302\t0\t\t100\t10\n23030\t2303\t0\t\t100\t10\n");
    }
    ~EntitiesFixture() override {
        // Loads are cancelled first, so that no entity appears while the loaded ones are being
        // hidden. Hiding and shutting down come before the Game pointers are cleared, because
        // entity code that runs on the way out may still use them.
        EntityExpand::CancelLoadingEntities();
        for (Framework::Entity* e : entities.GetAllLoadedEntities()) EntityUtility::HideEntity(e);
        entities.Shutdown();
        events.Shutdown();
        tables.Shutdown();
        // Comes after the entity manager's shutdown, so the manager is done with its instances
        // before the world that holds them is reset.
        Engine::World::Reset();
        EntityUtility::ClearEntityTypes();
        BattleHero::Set(0);
        // Tests may put closures over their own locals into static hooks like this one; left in
        // place, the next test would call into variables that no longer exist.
        CodeFactory::extra = nullptr;
        BaseRoleDieState::playSound = nullptr;
        BaseRoleEntity::leaveScreen = LeaveScreenConfig{};
        IRoleStates::factory = nullptr;
        TestRole::credits = nullptr;
        // Cleared last of the managers' uses: the members these point to are destroyed as soon as
        // this body ends.
        Game::Event = nullptr;
        Game::DataTable = nullptr;
        Game::Entity = nullptr;
        Game::Configs = nullptr;
        Engine::Log::SetSink({});
    }

    // A table from rows in table text.
    void Table(std::string_view name, std::string_view rows) {
        // The fatal check sits in a void method because gtest does not allow it directly in a
        // constructor. It returns from Table only, so the constructor carries on with the next
        // table, but gtest then skips the test body.
        ASSERT_EQ(AddTestTable(tables, name, rows), "");
    }
    // Role rows by column name; unnamed columns stay empty or 0.
    void Roles(const std::vector<std::map<std::string, std::string>>& rows) { Table("Role", RowsByColumn("Role", rows)); }

    // The clock moves first, so the updates that follow read the new time; events go before
    // entities, and the world's components come last and see what the entities did in this frame.
    // At the default step ten frames make one second, so role 2001 with its 3 s birth needs about
    // 30.
    void Frame(float dt = 0.1f) {
        Engine::Time::BeginFrame(dt);
        events.Update(dt, dt);
        entities.Update(dt, dt);
        Engine::World::Current().Update();
    }
    // Shows a record and runs the frame that makes its instance; the logic of the shown entity.
    template <typename T = TestRole>
    T* Show(BaseEntityData* record) {
        // Read now, so that the record is not touched again after it has been handed to
        // ShowEntity.
        const int id = record->m_EntityId;
        EntityExpand::ShowEntity(record);
        // A step of zero lets a pending load finish without using up any birth, death or effect
        // time.
        if (entities.IsLoadingEntity(id)) Frame(0.0f);
        return EntityUtility::GetEntityLogic<T>(id);
    }
    TestRole* ShowRole(int roleId, EntityType type = EntityType::Enemy, Engine::Vector3 at = {}) {
        auto* record = Framework::ReferencePool::Acquire<BaseRoleData>();
        // Follows the key rule of the StageRole table: role 2001 looks for row 20010.
        record->stageRoleID = roleId * 10;
        record->InitData(EntityExpand::GenerateSerialId(), type, roleId);
        // Written after InitData, so nothing done there can overwrite the requested place.
        record->m_Position = at;
        return Show(record);
    }
    bool Shown(int id) const { return entities.HasEntity(id); }

    // The order of these members counts. The tables and the entity manager are built on the
    // events, and the configs on the resources; destruction runs in reverse, so what others refer
    // to goes after them.
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    Framework::EntityComponent entities{&events, std::make_unique<CodeFactory>()};
    Framework::ResourceComponent resources;
    ScriptableAssetManager configs{resources};
    SAConfig_Hitted hit;
    Credits credits;
    // Filled by the log sink. A logged error does not fail a test by itself; the test has to look
    // here.
    std::vector<std::string> errors;
};

} // namespace Kestrune::Testing
