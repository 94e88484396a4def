/*
 * Lays the two ground warnings, a cone and a line, over a small physics scene and measures the
 * meshes that result. Both tests take the same path: an item is created and dressed, Init picks
 * its shape and size, m_followPos and LogicUpdate place it, and Drop fits the decal's mesh to the
 * ground. The vertices are then taken to world space and compared with the radius, width and
 * length given to Init. The world, the physics, the dressing hook and the drop counts are shared
 * static state, so the fixture sets them up afresh for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/bullets/enemy_skills/DirectorManager.h"
#include "battle/presentation/rendering/GroundWarningLook.h"
#include "battle/presentation/rendering/TerrainDecal.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {
namespace {

// The battle's ground: a block collider on the ground layer with its top at 0, and an enemy standing on it.
class GroundWarningLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::PhysicsWorld::Reset();
        Engine::GameObject* ground = Engine::GameObject::Create("Ground");
        // The cone test rests on the two layers being kept apart: the enemy's box has its top at
        // 0.5 + 0.5 = 1, so a drop that hit it would leave some vertices far above the rest.
        ground->setLayer(Engine::LayerMask::NameToLayer("Ground"));
        ground->transform().setPosition({0, -0.05f, 0});
        ground->AddComponent<Engine::BoxCollider>()->setSize({100, 0.1f, 100});
        Engine::GameObject* enemy = Engine::GameObject::Create("Enemy");
        enemy->setLayer(Engine::LayerMask::NameToLayer("Enemy"));
        enemy->transform().setPosition({1, 0.5f, 1});
        enemy->AddComponent<Engine::BoxCollider>()->setSize({1, 1, 1});
        // Has to be set before an item is created: the tests expect the cone and line objects on
        // the item as soon as CreateDirectorItem returns.
        DirectorManager::dressItem = DressGroundWarning;
        warnings = Engine::GameObject::Create("DirectorManager")->AddComponent<DirectorManager>();
        TerrainDecal::ResetCounts();
    }
    void TearDown() override {
        // The hook is static and would otherwise carry over into tests that run later.
        DirectorManager::dressItem = nullptr;
        Engine::World::Reset();
        Engine::PhysicsWorld::Reset();
    }
    static TerrainDecal& Decal(Engine::GameObject* shown) { return *shown->GetComponent<TerrainDecal>(); }
    DirectorManager* warnings = nullptr;
};

TEST_F(GroundWarningLookTest, TheConeLiesOnTheGroundLayerAndShowsItsFill) {
    DirectorItem* item = warnings->CreateDirectorItem();
    ASSERT_TRUE(item->m_ShowCone && item->m_ShowLine);
    item->Init(1, 4.15f, 0.0f, false, 5.0f);
    EXPECT_TRUE(item->m_ShowCone->activeSelf());
    EXPECT_FALSE(item->m_ShowLine->activeSelf());
    item->m_followPos = {0, 0, 0};
    // A full fill of 1 reaches the material as 0.99, which the last check of this test pins down.
    item->m_fillPercentage = 1.0f;
    item->LogicUpdate(0.0f);

    TerrainDecal& cone = Decal(item->m_ShowCone);
    cone.Drop();
    float farthest = 0.0f;
    for (const Engine::Vector3& v : cone.renderMesh()->vertices) {
        const Engine::Vector3 w = item->m_ShowCone->transform().TransformPoint(v);
        EXPECT_NEAR(w.y, 0.2f, 1e-4f) << "on the ground, also under the enemy: " << w.x << ", " << w.z;
        farthest = std::max(farthest, std::sqrt(w.x * w.x + w.z * w.z));
    }
    EXPECT_NEAR(farthest, 4.15f, 1e-3f) << "the cone reaches its radius";
    EXPECT_EQ(TerrainDecal::groundedDrops(), 1);
    const auto* renderer = item->m_ShowCone->GetComponent<Engine::Render::MeshRenderer>();
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Fill"), 0.99f);
}

TEST_F(GroundWarningLookTest, TheLineRunsAheadOfTheWarningForItsLength) {
    DirectorItem* item = warnings->CreateDirectorItem();
    item->Init(2, 3.14f, 34.0f, false, 5.0f);
    EXPECT_FALSE(item->m_ShowCone->activeSelf());
    ASSERT_TRUE(item->m_ShowLine->activeSelf());
    item->m_followPos = {2, 0, 0};
    item->LogicUpdate(0.0f);
    TerrainDecal& line = Decal(item->m_ShowLine);
    line.Drop();
    // The start values lie beyond any vertex, so the first one replaces them. Half the width is
    // measured from the followed x of 2, which makes it 3.14 / 2 = 1.57.
    float nearZ = 1e9f, farZ = -1e9f, halfWidth = 0.0f;
    for (const Engine::Vector3& v : line.renderMesh()->vertices) {
        const Engine::Vector3 w = item->m_ShowLine->transform().TransformPoint(v);
        nearZ = std::min(nearZ, w.z);
        farZ = std::max(farZ, w.z);
        halfWidth = std::max(halfWidth, std::fabs(w.x - 2.0f));
    }
    EXPECT_NEAR(nearZ, 0.0f, 1e-3f);
    EXPECT_NEAR(farZ, 34.0f, 1e-3f);
    EXPECT_NEAR(halfWidth, 1.57f, 1e-3f);
}

} // namespace
} // namespace Kestrune
