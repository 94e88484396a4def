/*
 * Checks the preview scenes in which a show hero performs skills apart from the battle. Init makes
 * the controller the shared instance, CreateScenes asks for two scenes built from one prefab, and
 * Show and Close switch their cameras on and off. The scenes load over time, so tests that need
 * them call Frames first. Each call for the next texture moves on to the other scene, and
 * StartShowSkill and StopShowSkill control a delayed start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Game.h"
#include "battle/bullets/BulletEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/progression/preview/SkillShowController.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderComponents.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

namespace fs = std::filesystem;

// Two preview scenes made from a scene template under a resource root of the test's own; the show heroes
// are the fixture's hero role.
class SkillShowControllerTest : public EntitiesFixture {
protected:
    SkillShowControllerTest() {
        // The test's name is part of the path, so tests running side by side do not share or
        // delete each other's files.
        root_ = fs::temp_directory_path() /
                ("skill-show-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root_ / "Assets/Res/Element");
        // The stream is a temporary that closes at the end of the statement, so the prefab is
        // complete before anything loads it. Its two spawn points set the limit used by the enemy
        // test.
        std::ofstream(root_ / "Assets/Res/Element/SkillShow.prefab") << R"({"name": "SkillShow", "children": [
            {"name": "HeroShow", "position": [1, 0, 2]},
            {"name": "Spawn", "children": [{"name": "P0", "position": [0, 0, 5]}, {"name": "P1"}]},
            {"name": "Camera", "components": [{"type": "Camera"}]}]})";
        Engine::Resources::SetRoot(root_);
        Engine::Render::RegisterRenderComponents();
        Game::Resource = &resources;
        EntityUtility::RegisterEntityType(EntityType::ShowRole, Framework::EntityLogicType::Of<RoleEntity>());
        // Init finds the instance already set when called again, so each test begins with none.
        SkillShowController::Instance = nullptr;
    }
    ~SkillShowControllerTest() override {
        // The controller shuts down while the resource component and the files are still there.
        // The steps below take those away.
        controller.Shutdown();
        SkillShowController::Instance = nullptr;
        Engine::Tweening::TweenManager::KillAll();
        Game::Resource = nullptr;
        Engine::Resources::Reset();
        fs::remove_all(root_);
    }
    void CreateScenes() {
        controller.Init();
        controller.CreateScenes();
        // Set after the items exist but before any frame runs, so the heroes that appear during
        // loading are the fixture's role 1001.
        for (auto& item : controller.SkillShowItemList) item->m_Def_HeroID = 1001;
    }
    // One frame is 0.1 s for entities, resources and tweens alike, so Frames(7) lets 0.7 s pass.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame(0.1f);
            resources.Update(0.1f, 0.1f);
            Engine::Tweening::TweenManager::Update(0.1f, 0.1f);
        }
    }

    fs::path root_;
    SkillShowController controller;
};

TEST_F(SkillShowControllerTest, WithoutScenesNothingIsHandedOutAndBulletsKeepTheMainCamera) {
    controller.Init();
    controller.Init();  // a second pass finds the instance set
    EXPECT_EQ(SkillShowController::Instance, &controller);
    int pos = -1;
    EXPECT_EQ(controller.GetRenderTextureNext({0, 0, 64, 32}, 1001, pos), nullptr);
    // The turn moves on to 1 even when there is no scene to give a texture.
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(controller.GetRenderTexture({0, 0, 64, 32}), nullptr);

    InstallSkillShowCameras();
    auto* bullet = Engine::GameObject::Create("Bullet")->AddComponent<BulletEntity>();
    EXPECT_FALSE(BulletEntity::previewCamera(*bullet).has_value());  // not shown: the main camera serves
    controller.Show();
    ASSERT_TRUE(BulletEntity::previewCamera(*bullet).has_value());
    // An empty optional leaves the bullet to the main camera. A filled one holding null says that
    // previews are on but no preview camera belongs to this bullet.
    EXPECT_EQ(*BulletEntity::previewCamera(*bullet), nullptr);  // shown, but no show hero fired it
    controller.Close();
    // The camera hook is static on BulletEntity and would otherwise stay in place for later tests.
    UninstallSkillShowCameras();
}

TEST_F(SkillShowControllerTest, ScenesStandFarAwayWithTheirShowHeroAndTakeTurnsForTextures) {
    CreateScenes();
    controller.CreateScenes();  // made once
    ASSERT_EQ(controller.SkillShowItemList.size(), 2u);
    Frames(3);
    for (int id = 0; id < 2; ++id) {
        SkillShowItem& item = *controller.SkillShowItemList[static_cast<size_t>(id)];
        ASSERT_NE(item.SkillShowRoot(), nullptr) << id;
        EXPECT_EQ(item.SkillShowRoot()->gameObject()->name(), "SkillShow_" + std::to_string(id));
        // The scenes stand at z 20000 and 30000, away from the battle and from each other.
        EXPECT_FLOAT_EQ(item.SkillShowRoot()->position().z, 20000.0f + 10000.0f * static_cast<float>(id));
        ASSERT_NE(item.ShowHero(), nullptr) << id;
        EXPECT_EQ(item.ShowHero()->transform()->position(), item.HeroRoot()->position());
        EXPECT_FALSE(item.CurrentCamera()->gameObject()->activeSelf());
    }
    EXPECT_NE(controller.SkillShowItemList[0]->m_Show_EntityID, controller.SkillShowItemList[1]->m_Show_EntityID);

    controller.Show();
    EXPECT_TRUE(controller.SkillShowItemList[1]->CurrentCamera()->gameObject()->activeSelf());
    int pos = -1;
    // The turn starts with scene 1, then 0, then 1 again. The fractional size is cut down, 320.7
    // by 200.2 becoming 320 by 200.
    const auto first = controller.GetRenderTextureNext({0, 0, 320.7f, 200.2f}, 1001, pos);
    EXPECT_EQ(pos, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 320);
    EXPECT_EQ(first->height(), 200);
    EXPECT_EQ(first->depthBits(), 32);
    EXPECT_EQ(controller.SkillShowItemList[1]->CurrentCamera()->targetTexture(), first);
    const auto second = controller.GetRenderTextureNext({0, 0, 64, 64}, 1001, pos);
    EXPECT_EQ(pos, 0);
    EXPECT_NE(second, first);
    // Back at scene 1, the smaller 8 by 8 request does not replace the texture made at first.
    EXPECT_EQ(controller.GetRenderTextureNext({0, 0, 8, 8}, 1001, pos), first);  // a camera keeps its texture
    controller.Close();
    EXPECT_FALSE(controller.SkillShowItemList[0]->CurrentCamera()->gameObject()->activeSelf());
}

TEST_F(SkillShowControllerTest, AStopBeforeTheDelayCancelsTheStartAndPreviewEnemiesGoWithTheFight) {
    CreateScenes();
    // Before the scene has loaded: the start waits half a second, and a stop only cancels it.
    controller.StartShowSkill(1001);
    SkillShowItem& item = *controller.SkillShowItemList[0];
    EXPECT_TRUE(item.StartPending());
    controller.StopShowSkill();
    EXPECT_FALSE(item.StartPending());
    controller.StartShowSkill(1001);
    // 0.7 s covers the half-second delay, and the scene loads meanwhile. Nothing stopped this
    // start, so it is no longer pending because it ran.
    Frames(7);
    EXPECT_FALSE(item.StartPending());

    TestRole* enemy = ShowRole(2001, EntityType::Enemy, {0, 0, 3});
    ASSERT_NE(enemy, nullptr);
    // 424242 belongs to no entity. It still counts towards the number of enemies, and two ids fit
    // the two spawn points.
    item.m_Show_EnemyIDList = {enemy->Id(), 424242};
    item.ResetShowPos();  // two enemies (one gone), two spawn points
    EXPECT_EQ(enemy->transform()->position(), item.SpawnRoot()->GetChild(0)->position());
    controller.ClearAll();
    EXPECT_TRUE(item.m_Show_EnemyIDList.empty());
    // The enemy may already have lost its data or may merely be dead. Either counts as removed.
    EXPECT_TRUE(!enemy->RoleData() || enemy->RoleData()->IsDie());
    // Clearing the preview's enemies must not pay out drops as a kill in the battle would.
    EXPECT_EQ(credits.drops, 0);
    item.m_Show_EnemyIDList = {1, 2, 3};
    // Three ids exceed the two spawn points. The length of the list decides this, whether or not
    // the ids belong to living enemies.
    item.ResetShowPos();  // more enemies than points: the list is emptied
    EXPECT_TRUE(item.m_Show_EnemyIDList.empty());
}

} // namespace
} // namespace Kestrune::Testing
